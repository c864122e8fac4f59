// Loader of a layout-description file: the region records of its areas
// and the file names of its pictures. Every count is checked against its
// table before anything is read into it.
#pragma once

#include <string>
#include <vector>

#include "TypesetTypes.h"

namespace wqb {

class CPubLayout {
 public:
  // Loads the file; false (and nothing kept) when it is missing, short or
  // holds a count past its table.
  bool Open(const char* path);
  void Close();
  int GetRegionCount() const { return static_cast<int>(regions_.size()); }
  // Copies every region record into `out` (room for GetRegionCount()).
  void CopyRegions(RegionRecord* out) const;
  // Name of picture i; empty outside.
  std::string GetPictureName(int i) const;

 private:
  std::vector<RegionRecord> regions_;
  std::vector<std::string> pictures_;
};

}  // namespace wqb
