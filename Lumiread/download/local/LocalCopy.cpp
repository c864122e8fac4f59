/*
 * Wraps one file handle for positioned transfers and lets the same file serve as a RangeSource.
 * Create or Open comes before any transfer, and both first close what was open.
 * INVALID_HANDLE_VALUE marks the closed state, which Close restores, so closing twice does no
 * harm.
 */
#include "LocalCopy.h"

#include <algorithm>

namespace {

// A positioned transfer: the offset travels in the OVERLAPPED record.
OVERLAPPED At(uint64_t offset) {
  // Offset 0x100000010 splits into Offset 0x10 and OffsetHigh 1. The handle is opened without
  // FILE_FLAG_OVERLAPPED, so the calls still finish before they return.
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

}  // namespace

bool LocalCopy::Create(const char* path, uint64_t length) {
  Close();
  file_ = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file_ == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(length);
  if (!::SetFilePointerEx(file_, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(file_)) {
    // Saved because the cleanup calls can change it. The handle is closed first, since it does not
    // share deletion.
    DWORD error = ::GetLastError();
    Close();
    ::DeleteFileA(path);
    ::SetLastError(error);
    return false;
  }
  return true;
}

bool LocalCopy::Open(const char* path) {
  Close();
  file_ = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  return file_ != INVALID_HANDLE_VALUE;
}

void LocalCopy::Close() {
  if (file_ != INVALID_HANDLE_VALUE) ::CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
}

uint64_t LocalCopy::Length() const {
  LARGE_INTEGER size = {};
  if (file_ == INVALID_HANDLE_VALUE || !::GetFileSizeEx(file_, &size)) return 0;
  return static_cast<uint64_t>(size.QuadPart);
}

bool LocalCopy::WriteAt(uint64_t offset, const void* data, DWORD size) {
  OVERLAPPED at = At(offset);
  DWORD done = 0;
  return ::WriteFile(file_, data, size, &done, &at) && done == size;
}

bool LocalCopy::ReadAt(uint64_t offset, void* data, DWORD size) {
  OVERLAPPED at = At(offset);
  DWORD done = 0;
  // A read across the end of the file can succeed with fewer bytes, so the count is compared too.
  return ::ReadFile(file_, data, size, &done, &at) && done == size;
}

bool LocalCopy::Flush() { return ::FlushFileBuffers(file_) != 0; }

bool LocalSource::Copy(uint64_t offset, uint64_t length, void* keep) {
  if (!wqb::InsideFile(offset, length, copy_.Length())) return false;
  auto* out = static_cast<unsigned char*>(keep);
  // With a null keep only the range check above applies: the bytes are already in this file.
  while (out && length > 0) {
    // ReadAt takes a DWORD, so long ranges go in steps of 1 MiB.
    DWORD chunk = static_cast<DWORD>(std::min<uint64_t>(length, 1 << 20));
    if (!copy_.ReadAt(offset, out, chunk)) return false;
    offset += chunk;
    out += chunk;
    length -= chunk;
  }
  return true;
}
