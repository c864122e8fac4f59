/*
 * Serves 16-bit words from a look-ahead buffer that is filled in 8192-byte chunks and keeps
 * consumed words until Release. Peek fills and reads it, Next and Skip advance an index into it,
 * and Release turns that index back into a file position.
 */
#include "WordStream.h"

#include "ByteReader.h"

namespace {
const size_t kChunkWords = 4096;
}

WordStream::WordStream(FILE* file) : file_(file), start_(ftell(file)) {}

bool WordStream::Fill(size_t words) {
  uint8_t bytes[kChunkWords * 2];
  while (ahead_.size() < words && !end_) {
    size_t got = fread(bytes, 1, sizeof bytes, file_);
    ByteReader chunk(bytes, got);
    for (size_t i = 0; i + 1 < got; i += 2) ahead_.push_back(chunk.U16(i));
    if (got < sizeof bytes) end_ = true;
  }
  return ahead_.size() >= words;
}

bool WordStream::Next(uint16_t* word) {
  if (!Peek(0, word)) return false;
  ++next_;
  return true;
}

bool WordStream::Peek(size_t i, uint16_t* word) {
  if (!Fill(next_ + i + 1)) return false;
  *word = ahead_[next_ + i];
  return true;
}

void WordStream::Skip(size_t n) {
  Fill(next_ + n);
  next_ += n;
  if (next_ > ahead_.size()) next_ = ahead_.size();
}

void WordStream::Release() {
  if (start_ < 0) return;
  // Three words consumed from a start at byte 100 put the file at 106, however far the chunks read
  // beyond that.
  start_ += static_cast<long>(next_ * 2);
  fseek(file_, start_, SEEK_SET);
  ahead_.clear();
  next_ = 0;
  end_ = false;
}

bool WordStream::PeekOperand(void* source, size_t i, uint16_t* word) {
  // Operand i is the word after the command word already consumed.
  return static_cast<WordStream*>(source)->Peek(i, word);
}
