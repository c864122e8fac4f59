// Prints the UTF-16 units that the system's code page 936 conversion gives
// for every pair of bytes 0xA0..0xFF, one row per lead byte, as hex.
#include <stdio.h>
#include <windows.h>

int main() {
  for (int lead = 0xA0; lead <= 0xFF; ++lead) {
    for (int trail = 0xA0; trail <= 0xFF; ++trail) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      WCHAR out[2] = {0, 0};
      int n = MultiByteToWideChar(936, 0, bytes, 2, out, 2);
      printf("%s%04X", trail == 0xA0 ? "" : " ", n > 0 ? out[0] : 0xFFFF);
    }
    printf("\n");
  }
  return 0;
}
