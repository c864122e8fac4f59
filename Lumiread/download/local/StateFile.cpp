/*
 * Keeps progress values in an INI file through the Windows profile calls, Recorded and Record
 * sharing the keys that PageKey forms. SetCachePath has to come first, because reading, writing
 * and deleting all go through path_.
 */
#include "StateFile.h"

#include <stdio.h>

namespace {

const char kSection[] = "Information";

CString PageKey(int page) {
  CString key;
  key.Format("Page%d", page);
  return key;
}

}  // namespace

void StateFile::SetCachePath(const char* cachePath) { path_.Format("%s.log", cachePath); }

int StateFile::ReadStateValue(const char* key) const {
  return static_cast<int>(::GetPrivateProfileIntA(kSection, key, 0, path_));
}

void StateFile::WriteStateValue(const char* key, int value) {
  CString text;
  text.Format("%d", value);
  ::WritePrivateProfileStringA(kSection, key, text, path_);
}

void StateFile::DeleteStateFile() { ::DeleteFileA(path_); }

bool StateFile::Recorded(int page) { return ReadStateValue(PageKey(page)) == 1; }

void StateFile::Record(int page) { WriteStateValue(PageKey(page), 1); }
