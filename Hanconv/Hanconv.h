// Code-page conversion between GB and Big5, exported by Hanconv.dll with
// the standard calling convention under plain names.
#pragma once

#include <windows.h>

extern "C" {

// Converts `length` bytes of GB text to Big5 in place; returns `length`.
int WINAPI Hanconv(BYTE* buffer, int length);

// Converts `length` bytes of Big5 text to GB in place; returns `length`.
int WINAPI Big52Gb(BYTE* buffer, int length);

// out receives the UTF-16 unit of one GB character and a terminating 0.
int WINAPI Gb2Unicode(const char* character, WCHAR* out);

}  // extern "C"
