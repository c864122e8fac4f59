/*
 * Derives page numbers from file names and decides whether a page entry may be loaded, using no
 * state.
 */
#include "ZdyLayout.h"

#include <cctype>
#include <cstdlib>

namespace zdy {

uint16_t PageNumberOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find('.');
  std::string text = dot == std::string::npos ? "" : name.substr(dot + 1);
  long number;
  if (text.size() > 2) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
      // atol stops at the first non-digit, so "001.BMP" gives 1.
      number = std::atol(text.c_str());
    } else {
      // "B12" gives 100 * 66 + 12 - 5500 = 1112.
      number = 100L * static_cast<unsigned char>(text[0]) + std::atol(text.c_str() + 1) - 5500;
    }
  } else {
    number = std::atol(text.c_str()) + 10000;
  }
  return static_cast<uint16_t>(number);
}

bool RecordLoadable(const PageEntry& entry, uint64_t fileLength) {
  // The sum is made in 64 bits so that it cannot wrap.
  return entry.size > 0 && entry.size <= kMaxRecordBytes && entry.offset <= kMaxRecordOffset &&
         static_cast<uint64_t>(entry.offset) + entry.size <= fileLength;
}

}  // namespace zdy
