#include "FontProgram.h"

#include "ByteReader.h"
#include "PsLexer.h"

namespace t1 {
namespace {

const uint8_t kSegmentMark = 0x80;
const uint8_t kAsciiSegment = 1;
const uint8_t kBinarySegment = 2;

bool IsHexDigit(uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(uint8_t c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// PFB: ASCII segments up to the first binary segment form the cleartext,
// the run of binary segments after it the encrypted part. *isPfb is false
// when the data does not start with a segment header.
bool ReadSegments(const uint8_t* data, size_t size, Bytes* clear, Bytes* cipher, bool* isPfb) {
  *isPfb = size >= 6 && data[0] == kSegmentMark && data[1] == kAsciiSegment;
  if (!*isPfb) return true;
  size_t pos = 0;
  while (pos + 6 <= size && data[pos] == kSegmentMark) {
    uint8_t type = data[pos + 1];
    if (type != kAsciiSegment && type != kBinarySegment) break;
    uint32_t length = ByteReader(data, size).U32(pos + 2);
    pos += 6;
    if (length > size - pos) return false;
    Bytes* target = type == kBinarySegment ? cipher : clear;
    if (type == kAsciiSegment && !cipher->empty()) break;  // the trailer
    target->insert(target->end(), data + pos, data + pos + length);
    pos += length;
  }
  return true;
}

// The encrypted bytes after the "eexec" at clearSize: hexadecimal digits
// (white space between them skipped) when the first four are hex digits,
// else every remaining byte.
Bytes ReadCipher(const uint8_t* data, size_t size, size_t clearSize) {
  size_t pos = clearSize;
  while (pos < size && IsSpace(data[pos])) ++pos;
  bool hex = size - pos >= 4;
  for (size_t i = 0; hex && i < 4; ++i) hex = IsHexDigit(data[pos + i]);
  if (!hex) return Bytes(data + pos, data + size);
  Bytes cipher;
  cipher.reserve((size - pos) / 2);
  int high = -1;
  for (; pos < size; ++pos) {
    uint8_t c = data[pos];
    if (IsSpace(c)) continue;
    if (!IsHexDigit(c)) break;
    if (high < 0) {
      high = HexValue(c);
    } else {
      cipher.push_back(static_cast<uint8_t>(high << 4 | HexValue(c)));
      high = -1;
    }
  }
  return cipher;
}

// Length of the cleartext up to and including the word "eexec", or 0.
size_t FindEexec(const uint8_t* data, size_t size) {
  PsLexer lexer(data, size);
  for (Token token = lexer.Next(); token.kind != Token::kEnd; token = lexer.Next()) {
    if (token.IsWord("eexec")) return lexer.Position();
  }
  return 0;
}

}  // namespace

bool SplitFontProgram(const uint8_t* data, size_t size, FontProgram* program) {
  Bytes clear, cipher;
  bool isPfb = false;
  if (!ReadSegments(data, size, &clear, &cipher, &isPfb)) return false;
  if (isPfb && cipher.empty()) {
    // ASCII segments only: read them as one PFA text.
    Bytes text;
    text.swap(clear);
    return SplitFontProgram(text.data(), text.size(), program);
  }
  if (!isPfb) {
    size_t clearSize = FindEexec(data, size);
    if (clearSize == 0) return false;
    clear.assign(data, data + clearSize);
    cipher = ReadCipher(data, size, clearSize);
  }
  if (cipher.size() <= 4) return false;
  program->clear.swap(clear);
  program->privates = Decrypt(cipher.data(), cipher.size(), kEexecKey, 4);
  return true;
}

}  // namespace t1
