// Error codes of the reader (0 = no error; the first error wins) and their
// fixed English texts.
#pragma once

#include <stdio.h>

void SetErrorIfNone(int code, int* slot);
void SetLibraryError(int code);
int GetLibraryError();
// "Not this error msg!" for codes outside 0..25.
const char* GetErrorText(int code);
// Length of an open file, -1 (library error 9) when it cannot seek.
long GetFileLength(FILE* file);
