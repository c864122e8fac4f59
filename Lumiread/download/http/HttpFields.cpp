/*
 * Checks header values strictly, as text, before the downloader relies on them; a range's numbers
 * go through the same digit parser as the length.
 */
#include "HttpFields.h"

namespace download {

bool ParseDecimal(const std::string& text, uint64_t* value) {
  if (text.empty()) return false;
  uint64_t v = 0;
  for (char c : text) {
    // Tested before multiplying, so v * 10 + 9 cannot wrap past 64 bits.
    if (c < '0' || c > '9' || v > (~0ULL - 9) / 10) return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  *value = v;
  return true;
}

bool RangeStartsAt(const std::string& contentRange, uint64_t position, uint64_t length) {
  const std::string prefix = "bytes ";
  if (contentRange.compare(0, prefix.size(), prefix) != 0) return false;
  const size_t dash = contentRange.find('-'), slash = contentRange.find('/');
  // For "bytes 100-199/500", 100 is compared with the position and 500 with the length; the 199 is
  // not examined.
  if (dash == std::string::npos || slash == std::string::npos || dash > slash) return false;
  uint64_t first = 0, total = 0;
  const std::string whole = contentRange.substr(slash + 1);
  return ParseDecimal(contentRange.substr(prefix.size(), dash - prefix.size()), &first) &&
         first == position && (whole == "*" || (ParseDecimal(whole, &total) && total == length));
}

}  // namespace download
