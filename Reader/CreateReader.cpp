/*
 * Maps a kind to a new, still unopened reader that the caller must delete; kNone and unknown
 * values give NULL.
 */
#include "CreateReader.h"

#include "CPVXReader.h"
#include "CWQBReader.h"
#include "CWQBSEReader.h"

namespace flat {

CReader* CreateReader(ReaderKind kind) {
  switch (kind) {
    case ReaderKind::kWQB:
      return new CWQBReader();
    case ReaderKind::kPVX:
      return new CPVXReader();
    case ReaderKind::kWQBSE:
      return new CWQBSEReader();
    case ReaderKind::kNone:
      break;
  }
  return nullptr;
}

}  // namespace flat
