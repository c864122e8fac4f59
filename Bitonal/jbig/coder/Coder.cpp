/*
 * Starts and ends coder runs and moves whole bytes between the registers and the stream. An
 * encoder run goes from StartEncoder through PutByte calls to one FlushEncoder, and only then is
 * EncodedSize meaningful. Bytes are held back until no carry can change them, and a full output
 * only sets a flag that the flush reports.
 */
#include "Coder.h"

#include <cstring>

namespace jbig {

namespace {

void WriteByte(CoderState& s, uint32_t byte) {
  if (!s.firstWritten) {
    s.firstWritten = true;
    return;
  }
  if (s.failed) return;
  if (s.position >= s.capacity) {
    s.failed = true;
    return;
  }
  s.out[s.position++] = static_cast<uint8_t>(byte);
}

void WriteRun(CoderState& s, uint32_t byte) {
  for (; s.sc > 0; --s.sc) WriteByte(s, byte);
}

void ResetContexts(CoderState& s) {
  std::memset(s.st, 0, sizeof s.st);
  std::memset(s.mps, 0, sizeof s.mps);
}

}  // namespace

CoderState& ProcessCoder() {
  static CoderState state;
  return state;
}

void StartEncoder(CoderState& s, uint8_t* area, uint32_t capacity) {
  ResetContexts(s);
  s.out = area;
  s.in = nullptr;
  s.capacity = area ? capacity : 0;
  s.position = 0;
  s.remaining = 0;
  s.sc = 0;
  // Eight bits for the first byte plus three spacer bits; later bytes need only eight shifts.
  s.ct = 11;
  s.a = 0x10000;
  s.c = 0;
  s.buffer = 0;
  s.firstWritten = false;
  s.failed = false;
}

// Bit 8 of t is a carry into the bytes held back. With buffer 0x12, two pending 0xFF and t =
// 0x105, it writes 0x13, 0x00, 0x00 and holds 0x05. A new 0xFF is only counted, since a later
// carry could still ripple through it.
uint32_t PutByte(CoderState& s, uint32_t c) {
  const uint32_t t = c >> 19;
  if (t > 0xFF) {
    WriteByte(s, s.buffer + 1);
    WriteRun(s, 0x00);
    s.buffer = t & 0xFF;
  } else if (t == 0xFF) {
    ++s.sc;
  } else {
    WriteByte(s, s.buffer);
    WriteRun(s, 0xFF);
    s.buffer = t;
  }
  return c & 0x7FFFF;
}

bool FlushEncoder(CoderState& s) {
  // Picks a value inside the final interval that ends in many zero bits. With c = 0x12345 and a =
  // 0x9000, t is 0x10000, below c, so 0x18000 is taken; a is at least 0x8000, which keeps that
  // within the interval.
  const uint32_t t = (s.a - 1 + s.c) & 0xFFFF0000u;
  s.c = t < s.c ? t + 0x8000 : t;
  s.c <<= s.ct;
  if (s.c > 0x7FFFFFF) {
    WriteByte(s, s.buffer + 1);
    WriteRun(s, 0x00);
  } else {
    WriteByte(s, s.buffer);
    WriteRun(s, 0xFF);
  }
  WriteByte(s, (s.c >> 19) & 0xFF);
  WriteByte(s, (s.c >> 11) & 0xFF);
  return !s.failed;
}

uint32_t EncodedSize(const CoderState& s) { return s.failed ? 0 : s.position; }

void StartDecoder(CoderState& s, const uint8_t* stream, uint32_t length) {
  ResetContexts(s);
  s.out = nullptr;
  s.capacity = 0;
  s.in = stream;
  s.remaining = stream ? length : 0;
  s.position = 0;
  s.failed = false;
  // The upper 16 bits are compared with A; the third byte waits below them and lasts for the eight
  // shifts in ct.
  uint32_t c = TakeByte(s) << 24;
  c |= TakeByte(s) << 16;
  c |= TakeByte(s) << 8;
  s.c = c;
  s.ct = 8;
  s.a = 0x10000;
}

}  // namespace jbig
