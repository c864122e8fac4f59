// Abstract stream decoder: one filter step of a stream's filter chain.
// A decoder reads its source decoder (a MemorySource at the bottom) and
// never owns it.
#pragma once

#include <vector>

class FilterDecoder {
 public:
  virtual ~FilterDecoder() {}

  // Reset, then GetChar until -1 into buffer (heap, size bytes, allocated by
  // the caller with new[]); grows it by 3 MiB whenever the count reaches
  // size - 1 (the old buffer is freed, the caller owns the new one).
  // Returns the byte count, or -1 when a larger buffer cannot be had.
  // Output stops at OutputLimit() bytes (a decompression bomb must not
  // exhaust the process).
  virtual int ReadAll(unsigned char*& buffer, int size);
  virtual void Reset() = 0;
  virtual int GetChar() = 0;               // 0..255, -1 at the end
  virtual int LookChar() = 0;              // the same without consuming
  virtual int GetRawChar() { return -1; }  // own output before any predictor
  // Up to size - 1 bytes up to a line end (CR, LF or CR LF, not stored),
  // NUL-terminated; NULL when no byte is left.
  virtual char* GetLine(char* buffer, int size);
  virtual bool IsBinary(bool last) = 0;
  virtual FilterDecoder* GetBaseStream() = 0;

  // Process-wide cap on the bytes ReadAll stores (256 MiB by default).
  static int OutputLimit();
  static void SetOutputLimit(int bytes);

 protected:
  // Replaces buffer (count bytes used) by a zero-filled one 3 MiB larger;
  // false when it cannot.
  static bool GrowBuffer(unsigned char*& buffer, int& size, int count);
  // Everything the source has left as one range, for decoders that read
  // their input in bulk: a memory source's own bytes, or at most `limit`
  // bytes of another source read into `copy`. Returns the count.
  static int TakeInput(FilterDecoder* source, std::vector<unsigned char>& copy, int limit,
                       const unsigned char** data);
};

// A step above another decoder, its source, which it reads and does not own.
class ChainedDecoder : public FilterDecoder {
 public:
  explicit ChainedDecoder(FilterDecoder* source) : source_(source) {}
  FilterDecoder* GetBaseStream() override { return source_->GetBaseStream(); }

 protected:
  FilterDecoder* source_;
};

// The bottom of every chain: bytes of a buffer it does not own.
class MemorySource : public FilterDecoder {
 public:
  MemorySource(const unsigned char* start, int length) { Set(start, length); }
  void Set(const unsigned char* start, int length);
  void Reset() override;
  int GetChar() override;
  int LookChar() override;
  bool IsBinary(bool last) override { return last; }
  FilterDecoder* GetBaseStream() override { return this; }
  virtual int Unused() { return 0; }
  // The bytes not read yet, all consumed at once; returns their count.
  int TakeRest(const unsigned char** data);

 private:
  int length_ = 0;
  const unsigned char* start_ = nullptr;
  const unsigned char* current_ = nullptr;
  const unsigned char* end_ = nullptr;
};
