#include "FontResources.h"

#include "FontTable.h"
#include "TempFonts.h"
#include "t1lib.h"

namespace {

// No font database or configuration file of the rasteriser's own.
const int kT1Flags = 6;

}  // namespace

int LoadFontResources(int rebuildOnly) {
  BuildInstalledFontTable();
  if (rebuildOnly) return 1;
  return T1_InitLib(kT1Flags) != nullptr;
}

void ReleaseFontResources(int freeOnly) {
  FreeInstalledFontTable();
  if (freeOnly) return;
  DeleteTempTrueTypeFonts();
  T1_CloseLib();  // before its font files go
  DeleteTempType1Fonts();
}

int ReinitType1Library() {
  T1_CloseLib();
  return T1_InitLib(kT1Flags) != nullptr;
}
