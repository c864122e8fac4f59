// Page numbers as the user reads them in a message.
#pragma once

#include <string>
#include <vector>

namespace download {

// Ascending page numbers as text, runs of three or more joined by a dash:
// {2, 3, 4, 7, 9, 10} gives "2-4, 7, 9, 10".
std::string PageList(const std::vector<int>& pages);

}  // namespace download
