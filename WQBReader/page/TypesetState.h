// The process-wide state every typeset page document shares (OS version,
// display code page, installed-font table): started by the first user and
// ended by the last. The library itself is the first user while it is
// loaded, so that direct users of the page-file API come and go without
// disturbing the open documents.
#pragma once

namespace wqb {

// Starts the state when no user holds it yet; returns 1.
int AcquireTypesetState();
// Ends the state when the last user lets it go.
void ReleaseTypesetState();

}  // namespace wqb
