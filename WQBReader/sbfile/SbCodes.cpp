// Code conversions of the family's kinds of file, and the codes drawn as
// one byte of the symbol face.
#include "SbFile.h"

namespace wqb {

namespace {

const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

void CSbFile::ConvertCode(unsigned char code[2]) {
  if (code[0] == 0xA0) code[0] = 0xA3;
}

void CSbRawFile::ConvertCode(unsigned char code[2]) {
  // Latin letters written with lead byte 0xA0 or 0xA9: full-width letters.
  if ((code[0] == 0xA0 || code[0] == 0xA9) && code[1] >= 0x80 && code[1] <= 0xB3) {
    code[1] = static_cast<unsigned char>(kLetters[code[1] - 0x80] + 0x80);
    code[0] = 0xA3;
  }
}

void CSbHeadFile::ConvertCode(unsigned char code[2]) {
  switch (code[0]) {
    case 0xA0:
      code[0] = 0xA3;
      break;
    case 0xAB:
      code[0] = 0xA3;
      if (code[1] == 0xC6) code[1] = 0xA4;
      break;
    case 0xAC:
    case 0xAD:
      code[0] = 0xA1;
      break;
    case 0xAE:
    case 0xAF:
      code[0] = 0xA8;
      break;
    default:
      break;
  }
  if (code[1] < 0xA0) code[1] = static_cast<unsigned char>(code[1] + 0x41);
}

int CSbFile::IsSbSpecialCode(const unsigned char code[2]) {
  const unsigned b = code[0], s = code[1];
  return b == 0xAA || (b == 0xA6 && s == 0xB9) ||
         (b == 0xAB && (s == 0xB5 || s == 0xFD || s == 0xA8));
}

unsigned char CSbFile::MapSbSpecialCode(const unsigned char code[2]) {
  const unsigned b = code[0], s = code[1];
  if (b == 0xAA) {
    // 0xAAA1 onwards: the printable ASCII signs from the space on.
    return s >= 0xA1 && s <= 0xFE ? static_cast<unsigned char>(0x20 + (s - 0xA1)) : 0x20;
  }
  if (b == 0xA6 && s == 0xB9) return 0xB6;
  if (b == 0xAB && s == 0xB5) return 0x40;
  if (b == 0xAB && (s == 0xFD || s == 0xA8)) return 0xD1;
  return 0x20;
}

}  // namespace wqb
