// The state file beside a local copy: an INI file (the copy's path with
// ".log" appended), section "Information", that records which parts are
// complete in the copy: "FileHeader" for the header parts, "Page%d" for
// each page (from 1). A missing value reads 0.
#pragma once

#include "Framework.h"
#include "PageLoop.h"

class StateFile : public download::PageRecord {
 public:
  // The state file of the local copy at `cachePath`.
  void SetCachePath(const char* cachePath);
  const CString& Path() const { return path_; }

  int ReadStateValue(const char* key) const;
  void WriteStateValue(const char* key, int value);
  void DeleteStateFile();

  bool Recorded(int page) override;
  void Record(int page) override;

 private:
  CString path_;
};
