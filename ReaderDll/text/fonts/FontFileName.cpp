/*
 * Builds a temporary file's name from the cleaned font name and a hash of the program's bytes, so
 * the same name and bytes give the same file name again.
 */
#include "FontFileName.h"

#include <stdint.h>
#include <stdio.h>

namespace {

const size_t kMaxNameChars = 40;

// 64-bit FNV-1a.
uint64_t Hash(const unsigned char* data, size_t length) {
  uint64_t h = 14695981039346656037ULL;
  for (size_t i = 0; i < length; ++i) h = (h ^ data[i]) * 1099511628211ULL;
  return h;
}

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

}  // namespace

std::string FontFileName(const char* fontName, const unsigned char* data, size_t length) {
  std::string name;
  // The limit counts kept characters; dropped ones do not use it up.
  for (const char* p = fontName ? fontName : ""; *p && name.size() < kMaxNameChars; ++p)
    if (IsNameChar(*p)) name += *p;
  if (name.empty()) name = "font";
  char hash[20];
  snprintf(hash, sizeof hash, "-%016llx", static_cast<unsigned long long>(Hash(data, length)));
  return name + hash;
}
