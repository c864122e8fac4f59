// Adobe's StandardEncoding: the glyph name of each code, "" where none.
#pragma once

namespace t1 {

extern const char* const kStandardEncoding[256];

}  // namespace t1
