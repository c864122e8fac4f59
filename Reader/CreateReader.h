// Creates the reader object of a kind with new: CWQBReader, CPVXReader or
// CWQBSEReader from their libraries.
#pragma once

#include "CReader.h"
#include "ReaderKind.h"

namespace flat {

CReader* CreateReader(ReaderKind kind);

}  // namespace flat
