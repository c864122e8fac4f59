// The charstring interpreter and the rasteriser on decrypted programs: the
// input holds a count of subroutines, each as a length byte and its bytes,
// then the glyph's program, which also stands for the accent and base
// glyphs that seac names.
#include "CharString.h"
#include "FuzzInput.h"
#include "Rasterizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  t1::Type1Font font;
  const int subrs = in.Byte() % 8;
  for (int i = 0; i < subrs; ++i) {
    size_t n = in.Byte();
    if (n > in.size()) n = in.size();
    font.subrs.emplace_back(in.data(), in.data() + n);
    for (size_t k = 0; k < n; ++k) in.Byte();
  }
  const t1::Bytes program(in.data(), in.data() + in.size());
  for (const char* name : {"A", "a", "acute", "grave", "dieresis", "C", "cedilla", "O"})
    font.charStrings[name] = program;
  font.encoding[static_cast<unsigned char>('A')] = "A";
  t1::GlyphProgram glyph;
  if (!t1::RunCharString(font, program, false, &glyph)) return 0;
  for (double scale : {0.012, 0.3}) {
    t1::Affine m;
    m.xx = m.yy = scale;
    m.xy = scale / 4;
    t1::Bitmap bitmap;
    if (t1::RenderOutline(glyph.outline, m, &bitmap) == t1::RenderResult::kInked) {
      FUZZ_CHECK(bitmap.width > 0 && bitmap.height > 0 && bitmap.width <= t1::kMaxGlyphPixels);
      FUZZ_CHECK(bitmap.rows.size() == size_t(bitmap.height) * ((bitmap.width + 7) / 8));
    }
  }
  return 0;
}
