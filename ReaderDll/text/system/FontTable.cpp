/*
 * Copies the system's installed font faces into one static table with two enumeration passes
 * through the same callback: the first only counts, the second fills an array of that size. A
 * rebuild frees the old array first, so indexes and pointers into the table do not outlive it.
 */
#include "FontTable.h"

#include <new>

#if defined(__i386__)
static_assert(sizeof(LOGFONTA) == 60, "logical-font record");
#endif

namespace {

struct Pass {
  LOGFONTA* out;  // null while counting
  int capacity;
  int count;
};

int CALLBACK OnFace(const LOGFONTA* face, const TEXTMETRICA*, DWORD, LPARAM param) {
  Pass* pass = reinterpret_cast<Pass*>(param);
  if (pass->out) {
    // Returning 0 ends the enumeration, so faces added since the counting pass cannot overrun the
    // array.
    if (pass->count >= pass->capacity) return 0;
    pass->out[pass->count] = *face;
  }
  ++pass->count;
  return 1;
}

}  // namespace

InstalledFonts& InstalledFontTable() {
  static InstalledFonts table;
  return table;
}

void BuildInstalledFontTable() {
  FreeInstalledFontTable();
  HWND desktop = GetDesktopWindow();
  HDC dc = GetDC(desktop);
  if (!dc) return;
  LOGFONTA all = {};
  all.lfCharSet = DEFAULT_CHARSET;
  Pass count = {nullptr, 0, 0};
  EnumFontFamiliesExA(dc, &all, reinterpret_cast<FONTENUMPROCA>(OnFace),
                      reinterpret_cast<LPARAM>(&count), 0);
  if (count.count > 0) {
    Pass copy = {new (std::nothrow) LOGFONTA[count.count], count.count, 0};
    if (copy.out) {
      EnumFontFamiliesExA(dc, &all, reinterpret_cast<FONTENUMPROCA>(OnFace),
                          reinterpret_cast<LPARAM>(&copy), 0);
      InstalledFontTable().fonts = copy.out;
      // The number copied, as the second pass may meet fewer faces.
      InstalledFontTable().count = copy.count;
    }
  }
  ReleaseDC(desktop, dc);
}

void FreeInstalledFontTable() {
  delete[] InstalledFontTable().fonts;
  InstalledFontTable() = InstalledFonts();
}
