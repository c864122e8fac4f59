// Prints the system's code page 936 and 950 conversions as hex rows:
//   "U hh" then 256 cells: the cp936 bytes of U+hh00..U+hhFF (no best fit,
//          only codes that come back to the same character), "-" for none;
//   "B ll" then 157 cells: the UTF-16 unit of Big5 lead ll with trails
//          0x40..0x7E, 0xA1..0xFE under code page 950, "-" for none.
#include <stdio.h>
#include <windows.h>

namespace {

// The cp936 bytes of u in *out (1 or 2 of them), 0 when it has none.
int GbBytes(WCHAR u, char* out) {
  BOOL usedDefault = FALSE;
  int n = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, &u, 1, out, 4, nullptr, &usedDefault);
  if (n < 1 || n > 2 || usedDefault) return 0;
  WCHAR back[2] = {0, 0};
  if (MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, out, n, back, 2) != 1 || back[0] != u) {
    return 0;
  }
  return n;
}

// The unit of one Big5 pair, 0 when code page 950 leaves it undefined.
WCHAR Big5Unit(int lead, int trail, WCHAR defaultChar) {
  const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  WCHAR out[2] = {0, 0};
  int n = MultiByteToWideChar(950, MB_ERR_INVALID_CHARS, bytes, 2, out, 2);
  if (n != 1 || out[0] == defaultChar) return 0;
  return out[0];
}

}  // namespace

int main() {
  for (int high = 0; high < 0x100; ++high) {
    printf("U %02X", high);
    for (int low = 0; low < 0x100; ++low) {
      WCHAR u = static_cast<WCHAR>(high << 8 | low);
      char bytes[4];
      int n = (u >= 0xD800 && u <= 0xDFFF) ? 0 : GbBytes(u, bytes);
      if (n == 0) printf(" -");
      if (n == 1) printf(" %02X", bytes[0] & 0xFF);
      if (n == 2) printf(" %02X%02X", bytes[0] & 0xFF, bytes[1] & 0xFF);
    }
    printf("\n");
  }
  CPINFOEXW info = {};
  WCHAR defaultChar = GetCPInfoExW(950, 0, &info) ? info.UnicodeDefaultChar : L'?';
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    printf("B %02X", lead);
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail > 0x7E && trail < 0xA1) continue;
      WCHAR u = Big5Unit(lead, trail, defaultChar);
      if (u == 0) {
        printf(" -");
      } else {
        printf(" %04X", u);
      }
    }
    printf("\n");
  }
  return 0;
}
