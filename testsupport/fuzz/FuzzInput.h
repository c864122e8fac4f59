// Helpers of the fuzz targets: parameter bytes at the head of an input,
// and the input as a file for the parsers that read files.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

// Takes parameters from the head of an input; what is left is the data.
// Past the end every parameter reads 0.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : p_(data), left_(size) {}
  uint8_t Byte() {
    if (left_ == 0) return 0;
    --left_;
    return *p_++;
  }
  uint16_t Word() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
  const uint8_t* data() const { return p_; }
  size_t size() const { return left_; }

 private:
  const uint8_t* p_;
  size_t left_;
};

// The input written to a file of this process named with `extension`
// (".wqb"), removed again when the object ends.
class FuzzFile {
 public:
  FuzzFile(const std::string& extension, const uint8_t* data, size_t size) {
    const char* dir = getenv("TMPDIR");
    path_ = std::string(dir && *dir ? dir : "/tmp") + "/lumi-fuzz-" + std::to_string(getpid()) +
            extension;
    FILE* f = fopen(path_.c_str(), "wb");
    if (!f) abort();
    if (size > 0 && fwrite(data, size, 1, f) != 1) abort();
    fclose(f);
  }
  ~FuzzFile() { remove(path_.c_str()); }
  FuzzFile(const FuzzFile&) = delete;
  FuzzFile& operator=(const FuzzFile&) = delete;
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

// Stops the run on a broken invariant: a finding like a crash.
#define FUZZ_CHECK(condition)                                                       \
  do {                                                                              \
    if (!(condition)) {                                                             \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      abort();                                                                      \
    }                                                                               \
  } while (0)
