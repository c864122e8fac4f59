// The debug settings file "debug.ini" in the folder of the running
// program, read by more than one library. No Windows types.
#pragma once

#include <stddef.h>
#include <stdio.h>

namespace debugini {

// How a program in a drive's root folder ("C:\viewer.exe") names the file:
// kBare gives "C:debug.ini" (relative to that drive's current folder),
// kSeparated gives "C:\debug.ini".
enum class Root { kBare, kSeparated };

// The file's name for a program path whose folder ends at `cut`, the
// path's last backslash (found by the caller, who knows whether the path
// may hold double-byte characters). A folder text shorter than 4
// characters is a root folder. False when the name does not fit in out.
inline bool FileName(const char* programPath, const char* cut, Root root, char* out,
                     size_t outSize) {
  const int folder = static_cast<int>(cut - programPath);
  const char* separator = folder < 4 && root == Root::kBare ? "" : "\\";
  const int n = snprintf(out, outSize, "%.*s%sdebug.ini", folder, programPath, separator);
  return n >= 0 && static_cast<size_t>(n) < outSize;
}

}  // namespace debugini
