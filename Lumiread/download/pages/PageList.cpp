/*
 * Finds the run starting at each position and writes it whole or number by number.
 */
#include "PageList.h"

namespace download {

std::string PageList(const std::vector<int>& pages) {
  std::string text;
  for (size_t i = 0; i < pages.size();) {
    size_t last = i;
    while (last + 1 < pages.size() && pages[last + 1] == pages[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(pages[i]);
    if (last >= i + 2) {
      text += "-" + std::to_string(pages[last]);
      i = last + 1;
    } else {
      // A run of two yields one number per turn: 9, then 10.
      ++i;
    }
  }
  return text;
}

}  // namespace download
