// The values of the server's answer headers that the downloader relies
// on, without Windows types: the document's length and where a partial
// answer starts.
#pragma once

#include <stdint.h>

#include <string>

namespace download {

// A Content-Length value: digits only, as a 64-bit number. False for
// anything else (empty, a sign, spaces, more than 64 bits).
bool ParseDecimal(const std::string& text, uint64_t* value);

// True when a Content-Range value ("bytes FIRST-LAST/TOTAL") starts at
// byte `position` of a document of `length` bytes; TOTAL may be "*".
bool RangeStartsAt(const std::string& contentRange, uint64_t position, uint64_t length);

}  // namespace download
