// The first icon of a program file, read as data (nothing of the file runs).
#pragma once

#include <windows.h>

namespace faultpost {

class ProgramIcon {
 public:
  ProgramIcon() = default;
  ~ProgramIcon();
  ProgramIcon(const ProgramIcon&) = delete;
  ProgramIcon& operator=(const ProgramIcon&) = delete;

  // Loads the image of the file's first icon group that suits the display;
  // NULL when the file cannot be read or has no icon. The icon stays this
  // object's.
  HICON Load(const char* programPath);

 private:
  HMODULE module_ = nullptr;
  HICON icon_ = nullptr;
};

}  // namespace faultpost
