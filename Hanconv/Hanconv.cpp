// The exported entry points: the conversion core behind __stdcall names.
#include "Hanconv.h"

#include <stdint.h>

#include "Convert.h"

static_assert(sizeof(WCHAR) == sizeof(uint16_t), "WCHAR is one UTF-16 unit");

extern "C" {

int WINAPI Hanconv(BYTE* buffer, int length) {
  return hanconv::GbToBig5(buffer, length);
}

int WINAPI Big52Gb(BYTE* buffer, int length) {
  return hanconv::Big5ToGb(buffer, length);
}

int WINAPI Gb2Unicode(const char* character, WCHAR* out) {
  return hanconv::GbToUtf16(character, reinterpret_cast<uint16_t*>(out));
}

}  // extern "C"
