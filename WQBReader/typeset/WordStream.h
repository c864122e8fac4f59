// 16-bit little-endian words read from a C stream with lookahead. The
// stream is left just behind the last word consumed when the reader is
// released, so the next page starts where this one ended.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <vector>

class WordStream {
 public:
  explicit WordStream(FILE* file);
  ~WordStream() { Release(); }
  WordStream(const WordStream&) = delete;
  WordStream& operator=(const WordStream&) = delete;

  // Consumes the next word; false at the end of the file.
  bool Next(uint16_t* word);
  // Word i after the next one to be consumed, without consuming it.
  bool Peek(size_t i, uint16_t* word);
  // Consumes n words (already peeked).
  void Skip(size_t n);
  // Gives back the last n words consumed.
  void Back(size_t n) { next_ = n < next_ ? next_ - n : 0; }
  // Seeks the file back over the words read ahead and not consumed.
  void Release();

  // Adapter for OperandCount: source is a WordStream*.
  static bool PeekOperand(void* source, size_t i, uint16_t* word);

 private:
  bool Fill(size_t words);

  FILE* file_;
  long start_;  // file position of ahead_[0]
  std::vector<uint16_t> ahead_;
  size_t next_ = 0;   // index in ahead_ of the next word
  bool end_ = false;  // the file has no more whole words
};
