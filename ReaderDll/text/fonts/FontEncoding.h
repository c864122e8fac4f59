// The glyph names of a simple font's codes, which say what character each
// code is: the font's Encoding (a base encoding's name, or a dictionary of
// a BaseEncoding and Differences; either may be given by reference) over
// the names the font has of its own.
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

#include "FontRecord.h"
#include "GlyphNames.h"

class PdfDocument;

// The encoding a Type 1 font program gives itself in its cleartext part:
// StandardEncoding, or the names of its "dup code /name put" entries (256
// names, "" where none). False when the program names no encoding.
bool ReadType1Encoding(const unsigned char* data, size_t length, std::vector<std::string>* names);

// The 256 names of a base encoding ("" where it has none).
void FillBaseEncoding(pvx::BaseEncoding base, std::vector<std::string>* names);

// Applies an Encoding value [value, end) to names (256): a base encoding's
// name replaces them; a dictionary's BaseEncoding replaces them and its
// Differences rename codes. False, leaving names as they are, when the
// value is neither (another name, such as a CMap's, or no value).
bool ApplyEncoding(PdfDocument& doc, const char* value, const char* end,
                   std::vector<std::string>* names);

// True when the font's codes are read one byte a character by their
// names: a font with names, unless it is a TrueType font drawn by a
// Chinese face (chineseFace: an installed face of a GB or Big5 character
// set) or named in Chinese characters; GB-era tools wrote GB text so.
bool ReadsNamedCodes(const FontRecord& font, bool chineseFace);
