// Which reader class opens a path: decided by the file name's last
// extension alone, compared whole and without regard to case.
#pragma once

namespace flat {

enum class ReaderKind { kNone, kWQB, kPVX, kWQBSE };

ReaderKind ReaderKindForPath(const char* path);

}  // namespace flat
