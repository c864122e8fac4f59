/*
 * Supplies what decoders share: bulk reading, buffer growth, line reading, and the memory source
 * at the bottom of a chain. ReadAll and GetLine work through the virtual Reset, GetChar and
 * LookChar, so a decoder that supplies those gets both. MemorySource moves current_ towards end_,
 * and Reset rewinds it.
 */
#include "FilterDecoder.h"

#include <string.h>

#include <new>

namespace {
const int kGrowStep = 0x300000;         // bytes
int g_outputLimit = 256 * 1024 * 1024;  // bytes
}  // namespace

int FilterDecoder::OutputLimit() { return g_outputLimit; }

void FilterDecoder::SetOutputLimit(int bytes) { g_outputLimit = bytes; }

bool FilterDecoder::GrowBuffer(unsigned char*& buffer, int& size, int count) {
  // Refused before the int size could overflow. On either failure the old buffer is left untouched
  // and still belongs to the caller.
  if (size > 0x7FFFFFFF - kGrowStep) return false;
  unsigned char* bigger = new (std::nothrow) unsigned char[size + kGrowStep]();
  if (!bigger) return false;
  if (count > 0) memcpy(bigger, buffer, count);
  delete[] buffer;
  buffer = bigger;
  size += kGrowStep;
  return true;
}

int FilterDecoder::TakeInput(FilterDecoder* source, std::vector<unsigned char>& copy, int limit,
                             const unsigned char** data) {
  copy.clear();
  // No copy is made here: data points into the memory source's own buffer, and copy stays empty.
  if (MemorySource* memory = dynamic_cast<MemorySource*>(source)) return memory->TakeRest(data);
  for (int c; static_cast<int>(copy.size()) < limit && (c = source->GetChar()) != -1;)
    copy.push_back(static_cast<unsigned char>(c));
  *data = copy.data();
  return static_cast<int>(copy.size());
}

int FilterDecoder::ReadAll(unsigned char*& buffer, int size) {
  Reset();
  int count = 0;
  for (int c; count < g_outputLimit && (c = GetChar()) != -1;) {
    if (count >= size - 1 && !GrowBuffer(buffer, size, count)) return -1;
    buffer[count++] = static_cast<unsigned char>(c);
  }
  return count;
}

char* FilterDecoder::GetLine(char* buffer, int size) {
  if (LookChar() == -1) return nullptr;
  int n = 0;
  for (;;) {
    int c = LookChar();
    if (c == -1) break;
    if (c == '\n') {
      GetChar();
      break;
    }
    if (c == '\r') {
      GetChar();
      if (LookChar() == '\n') GetChar();
      break;
    }
    // Tested after the line ends, so with size 5 the text abcd and its LF are both consumed. The
    // rest of a longer line is left for the next call.
    if (n >= size - 1) break;
    buffer[n++] = static_cast<char>(GetChar());
  }
  if (size > 0) buffer[n] = 0;
  return buffer;
}

void MemorySource::Set(const unsigned char* start, int length) {
  start_ = start;
  length_ = length < 0 ? 0 : length;
  Reset();
}

void MemorySource::Reset() {
  current_ = start_;
  // A null start makes both pointers null, which reads as empty.
  end_ = start_ ? start_ + length_ : start_;
}

int MemorySource::GetChar() { return current_ < end_ ? *current_++ : -1; }

int MemorySource::LookChar() { return current_ < end_ ? *current_ : -1; }

int MemorySource::TakeRest(const unsigned char** data) {
  *data = current_;
  const int n = current_ ? static_cast<int>(end_ - current_) : 0;
  current_ = end_;
  return n;
}
