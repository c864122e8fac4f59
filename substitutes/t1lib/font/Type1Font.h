// A Type 1 font program read into what rendering needs: the font matrix,
// the built-in encoding, and the decrypted Subrs and CharStrings.
#pragma once

#include <map>
#include <string>

#include "Decrypt.h"

namespace t1 {

struct Type1Font {
  // FontMatrix [a b c d e f]: glyph space to text space,
  // x' = a x + c y + e, y' = b x + d y + f.
  double matrix[6] = {0.001, 0, 0, 0.001, 0, 0};
  std::string encoding[256];                 // glyph name of each code, "" when none
  std::vector<Bytes> subrs;                  // decrypted programs; empty where not defined
  std::map<std::string, Bytes> charStrings;  // decrypted, by glyph name

  // The program of the glyph that code names, or nullptr.
  const Bytes* GlyphOfCode(uint8_t code) const;
  // The program a code naming name draws: nullptr for "", .notdef or a
  // name without a glyph.
  const Bytes* GlyphOfName(const std::string& name) const;
  const Bytes* Glyph(const std::string& name) const;
};

// Limits on what a font program may declare.
const long kMaxSubrs = 65536;
const size_t kMaxGlyphs = 65536;
const long kMaxLenIV = 64;

// Reads a whole font file. False when it is not a Type 1 program this
// library can use: no eexec part, no CharStrings, a binary string or PFB
// segment past the end of the data, more than kMaxSubrs Subrs or an index
// outside the declared count, more than kMaxGlyphs glyphs, lenIV outside -1
// to kMaxLenIV, or a font matrix that is not finite and invertible.
bool ParseType1Font(const uint8_t* data, size_t size, Type1Font* font);

}  // namespace t1
