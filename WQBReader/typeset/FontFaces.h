// Face names of the Chinese and symbol fonts by font number and code page.
// Names are stored in the code page's own encoding.
#pragma once

#include "WQBReaderApi.h"

// Table index of a stream font number (0 for numbers the table lacks).
WQBREADER_API int ChineseFaceIndex(int fontNumber);

// The Chinese face for a table index under a display code page (936 GB
// names, 950 Big5 names, any other the Western names); index 0 is each
// table's fallback.
WQBREADER_API const char* ChineseFace(int codePage, int index);

const int kSymbolFaceCount = 22;

// The symbol face of a symbol-face number; entry 0 (the fallback) for
// numbers outside the table.
WQBREADER_API const char* SymbolFace(int number);
