// Type 1 font files as the PDF reader hands them to the rasteriser: added,
// loaded, and a few codes measured and rendered at a size and transform
// that the input's last byte chooses, through the font's own encoding or a
// new one.
#include "FuzzInput.h"
#include "t1lib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t choice = size > 0 ? data[size - 1] : 0;
  FuzzFile file(".pfb", data, size);
  FUZZ_CHECK(T1_InitLib(0) != nullptr);
  const int id = T1_AddFont(file.path());
  FUZZ_CHECK(id >= 0);
  if (T1_LoadFont(id) == 0) {
    if (choice & 0x40) {  // codes renamed: a ligature, a letter, names without a glyph
      char fi[] = "fi", a[] = "A", none[] = "none", notdef[] = ".notdef";
      char* names[256] = {};
      names['A'] = fi;
      names['g'] = a;
      names['0'] = none;
      names[choice] = notdef;
      FUZZ_CHECK(T1_ReencodeFont(id, names) == 0);
    }
    const T1_TMATRIX slanted = {1, 0.3, 0, 1};
    for (char code : {'A', 'g', '0', char(choice), char(0xE9)}) {
      T1_GetCharWidth(id, code);
      GLYPH* g = T1_SetChar(id, code, 4 + choice % 40, choice & 0x80 ? &slanted : nullptr);
      if (g && g->bits) {
        const int rows = g->metrics.ascent - g->metrics.descent;
        const int bytes = (g->metrics.rightSideBearing - g->metrics.leftSideBearing + 7) / 8;
        FUZZ_CHECK(rows > 0 && bytes > 0);
        unsigned sum = 0;  // the whole bitmap is there to be read
        for (int i = 0; i < rows * bytes; ++i) sum += g->bits[i];
        FUZZ_CHECK(sum > 0);
      }
    }
  }
  T1_CloseLib();
  return 0;
}
