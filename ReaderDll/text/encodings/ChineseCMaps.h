// Strings of Type 0 fonts whose Encoding is one of the predefined Chinese
// CMaps in Unicode or Big5, converted to GB (code page 936) for measuring,
// drawing and copying. No Windows types.
#pragma once

#include <stddef.h>

#include <string>

namespace pvx {

enum class TextEncoding { kBytes, kUcs2, kUtf16, kBig5 };

// The encoding that a font's Encoding value names: the value's text as read
// from the font dictionary, with or without its leading "/" (e.g.
// "/UniGB-UCS2-H"). Names are exact and case-sensitive; any other name
// (the GB CMaps, Identity-H, simple-font encodings, empty, NULL) is kBytes.
TextEncoding EncodingOfCMap(const char* name);

// The bytes of a string in that encoding, converted to GB (code page 936)
// and appended to *out; kBytes appends them unchanged. A character without
// a GB code becomes "?"; half a character at the end is dropped. Reads
// nothing past bytes + length.
void ConvertToGb(TextEncoding encoding, const char* bytes, size_t length, std::string* out);

}  // namespace pvx
