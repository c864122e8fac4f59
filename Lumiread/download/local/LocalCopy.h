// The local copy of a remote document in the cache folder: made at the
// document's full length, its parts written at their remote offsets.
#pragma once

#include <windows.h>

#include <stdint.h>

#include "DocumentParts.h"

class LocalCopy {
 public:
  LocalCopy() = default;
  LocalCopy(const LocalCopy&) = delete;
  LocalCopy& operator=(const LocalCopy&) = delete;
  ~LocalCopy() { Close(); }

  // Makes the file anew, `length` bytes of zeros. Others may read it while
  // it is open, but not write it. False with the system's error left.
  bool Create(const char* path, uint64_t length);
  // Opens an existing file for reading and writing, on the same terms.
  bool Open(const char* path);
  void Close();
  uint64_t Length() const;
  bool WriteAt(uint64_t offset, const void* data, DWORD size);
  bool ReadAt(uint64_t offset, void* data, DWORD size);
  // Puts what was written on the disk.
  bool Flush();

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
};

// Reads the header parts back from the local copy itself.
class LocalSource : public download::RangeSource {
 public:
  explicit LocalSource(LocalCopy& copy) : copy_(copy) {}
  bool Copy(uint64_t offset, uint64_t length, void* keep) override;

 private:
  LocalCopy& copy_;
};
