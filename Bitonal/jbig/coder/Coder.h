// The adaptive arithmetic coder: one state shared by an encoder run or a
// decoder run. The stream has no stuffing, no markers and no header; the
// decoder reads 0 past the given length.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ArithTables.h"

namespace jbig {

constexpr int kContextCount = 4096;

struct CoderState {
  uint32_t a;
  uint32_t c;
  int ct;
  uint32_t sc;         // pending 0xFF bytes (encoder)
  uint32_t buffer;     // byte waiting to be written (encoder)
  bool firstWritten;   // the first byte of an encoder run is dropped
  bool failed;         // encoder run stopped: output full or picture refused
  uint32_t position;   // bytes written, or bytes read
  uint32_t remaining;  // bytes still readable (decoder)
  uint32_t capacity;   // bytes the output area holds (encoder)
  uint8_t* out;        // output area, not owned
  const uint8_t* in;   // stream, not owned
  uint8_t st[kContextCount];
  uint8_t mps[kContextCount];
};

// The one coder state of the process: one run at a time.
CoderState& ProcessCoder();

void StartEncoder(CoderState& s, uint8_t* area, uint32_t capacity);
// Ends the run; false when it failed (nothing usable was written).
bool FlushEncoder(CoderState& s);
// Stream length after FlushEncoder; 0 for a failed run.
uint32_t EncodedSize(const CoderState& s);
// Marks the run failed: the rest of it writes nothing.
inline void FailEncoder(CoderState& s) { s.failed = true; }

void StartDecoder(CoderState& s, const uint8_t* stream, uint32_t length);

// Puts out one byte from C (T.82 BYTEOUT); returns C & 0x7FFFF.
uint32_t PutByte(CoderState& s, uint32_t c);

inline uint32_t TakeByte(CoderState& s) {
  if (s.remaining == 0) return 0;
  --s.remaining;
  return s.in[s.position++];
}

// The coder's registers kept in locals for a stretch of coding; they go
// back into the state when the object ends, so use one object per stretch.
class CoderRegisters {
 public:
  CoderRegisters(const CoderRegisters&) = delete;
  CoderRegisters& operator=(const CoderRegisters&) = delete;

 protected:
  explicit CoderRegisters(CoderState& s) : s_(s), a_(s.a), c_(s.c), ct_(s.ct) {}
  ~CoderRegisters() {
    s_.a = a_;
    s_.c = c_;
    s_.ct = ct_;
  }

  CoderState& s_;
  uint32_t a_;
  uint32_t c_;
  int ct_;
};

// Encodes pixels through the registers.
class ArithEncoder : private CoderRegisters {
 public:
  explicit ArithEncoder(CoderState& s) : CoderRegisters(s) {}

  void Code(int cx, int pixel) {
    const ProbabilityState& p = kStates[s_.st[cx]];
    a_ -= p.lsz;
    if (pixel == s_.mps[cx]) {
      if (a_ >= 0x8000) return;
      if (a_ < p.lsz) {
        c_ += a_;
        a_ = p.lsz;
      }
      s_.st[cx] = p.nmps;
    } else {
      if (a_ >= p.lsz) {
        c_ += a_;
        a_ = p.lsz;
      }
      if (p.swtch) s_.mps[cx] ^= 1;
      s_.st[cx] = p.nlps;
    }
    do {
      a_ <<= 1;
      c_ <<= 1;
      if (--ct_ == 0) {
        c_ = PutByte(s_, c_);
        ct_ = 8;
      }
    } while (a_ < 0x8000);
  }
};

// Decodes pixels through the registers.
class ArithDecoder : private CoderRegisters {
 public:
  explicit ArithDecoder(CoderState& s) : CoderRegisters(s) {}

  // The usual case inline: an MPS that needs no renormalisation.
  [[gnu::always_inline]] int Decode(int cx) {
    const ProbabilityState& p = kStates[s_.st[cx]];
    a_ -= p.lsz;
    if (a_ >= 0x8000 && (c_ >> 16) < a_) return s_.mps[cx];
    return DecodeRest(cx, p);
  }

 private:
  // DECODE after A -= LSZ, when the pixel is not a plain MPS.
  [[gnu::noinline]] int DecodeRest(int cx, const ProbabilityState& p) {
    const int mps = s_.mps[cx];
    int pixel;
    if ((c_ >> 16) < a_) {
      if (a_ < p.lsz) {
        pixel = Lps(cx, p, mps);
      } else {
        pixel = mps;
        s_.st[cx] = p.nmps;
      }
    } else {
      c_ -= a_ << 16;
      if (a_ < p.lsz) {
        pixel = mps;
        s_.st[cx] = p.nmps;
      } else {
        pixel = Lps(cx, p, mps);
      }
      a_ = p.lsz;
    }
    do {
      if (ct_ == 0) {
        c_ += TakeByte(s_) << 8;
        ct_ = 8;
      }
      a_ <<= 1;
      c_ <<= 1;
      --ct_;
    } while (a_ < 0x8000);
    if (ct_ == 0) {
      c_ += TakeByte(s_) << 8;
      ct_ = 8;
    }
    return pixel;
  }

  int Lps(int cx, const ProbabilityState& p, int mps) {
    const int pixel = 1 - mps;
    if (p.swtch) s_.mps[cx] = static_cast<uint8_t>(pixel);
    s_.st[cx] = p.nlps;
    return pixel;
  }
};

}  // namespace jbig
