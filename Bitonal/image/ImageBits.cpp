// Bit-level access for the JBIG coder: lines count from the top (line y is
// memory row height - 1 - y), columns from the left, bit 7 leftmost.
#include <string.h>

#include "Image.h"

namespace {

BYTE* Row(CImage* image, int line) {
  return image->bits + (image->height - 1 - line) * image->bytesPerLine;
}

}  // namespace

// Reads outside the picture give 0, except below the last line, where that line is repeated.
// Column 10 is byte 1, shifted right by 5.
int CImage::GetBit(int line, int column) {
  if (column < 0 || column >= width || line < 0 || height <= 0) return 0;
  if (line >= height) line = height - 1;
  return (Row(this, line)[column >> 3] >> (7 - (column & 7))) & 1;
}

void CImage::SetBit(int line, int column) {
  if (column < 0 || column >= width || line < 0 || line >= height) return;
  Row(this, line)[column >> 3] |= BYTE(0x80 >> (column & 7));
}

void CImage::ClearBit(int line, int column) {
  if (column < 0 || column >= width || line < 0 || line >= height) return;
  Row(this, line)[column >> 3] &= BYTE(~(0x80 >> (column & 7)));
}

void CImage::SetByte(int line, int byteColumn, unsigned char value) {
  if (line < 0 || line >= height || byteColumn < 0 || byteColumn >= bytesPerLine) return;
  Row(this, line)[byteColumn] = value;
}

// Here offset counts bytes in memory order from bits, without the flip of lines; the caller must
// keep it inside the rows.
void CImage::SetBit(unsigned long offset, int n) { bits[offset + n / 8] |= BYTE(0x80 >> (n % 8)); }

int CImage::IsLineTypical(int line) {
  if (line < 1 || line > height - 1) return 0;
  return memcmp(Row(this, line), Row(this, line - 1), bytesPerLine) == 0;
}

void CImage::MakeTypicalLine(int line) {
  if (line < 1 || line > height - 1) return;
  memcpy(Row(this, line), Row(this, line - 1), bytesPerLine);
}

void CImage::LineXor() {
  // Bottom up, so each line still sees the line above as it was.
  for (int line = height - 1; line >= 1; --line) {
    BYTE* row = Row(this, line);
    const BYTE* above = Row(this, line - 1);
    for (int i = 0; i < bytesPerLine; ++i) row[i] ^= above[i];
  }
}

// Packs ten neighbours into a value from 0 to 1023: two to the left in bits 9 and 8, five from the
// line above in bits 7 to 3, three from two lines above in bits 2 to 0.
int CImage::GetCX(int line, int column) {
  int x = column, y = line;
  return GetBit(y, x - 1) << 9 | GetBit(y, x - 2) << 8 | GetBit(y - 1, x + 2) << 7 |
         GetBit(y - 1, x + 1) << 6 | GetBit(y - 1, x) << 5 | GetBit(y - 1, x - 1) << 4 |
         GetBit(y - 1, x - 2) << 3 | GetBit(y - 2, x + 1) << 2 | GetBit(y - 2, x) << 1 |
         GetBit(y - 2, x - 1);
}
