// Creates the reader object of a kind with new: CWQBReader, CPVXReader or
// CWQBSEReader from their libraries.
#pragma once

#include "CReader.h"
#include "ReaderKind.h"

CReader* CreateReader(ReaderKind kind);
