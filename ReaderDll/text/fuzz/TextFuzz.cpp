// PDF text as pages are drawn and selected: each page's fonts read from
// their dictionaries, descriptors, descendants and embedded programs (the
// programs go to the Type 1 rasteriser as they would through their
// temporary files), then every text command laid out with its font, in
// one- and two-byte form and by its Latin font's names, and selected in
// both modes.
#include <string.h>

#include <string>

#include "ContentDocument.h"
#include "CopiedText.h"
#include "FontEncoding.h"
#include "FontLoader.h"
#include "FuzzInput.h"
#include "PageFonts.h"
#include "TextLayout.h"
#include "t1lib.h"

namespace {

const int kPagesWalked = 4;
const int kCommandsWalked = 20000;

// Programs kept in memory; a Type 1 program is written where the
// rasteriser reads it and loaded there.
class Programs : public FontPrograms {
 public:
  int IsInstalled(const char* name) override { return strcmp(name, "SimSun") == 0; }
  int AddTrueType(const char*, const unsigned char* data, size_t length) override {
    return data != nullptr || length == 0;
  }
  int AddType1(const char*, const unsigned char* data, size_t length, char (&path)[260]) override {
    FuzzFile file(".pfb", data, length);
    FUZZ_CHECK(T1_InitLib(0) != nullptr);
    const int id = T1_AddFont(file.path());
    if (id >= 0 && T1_LoadFont(id) == 0) T1_SetChar(id, 'a', 12, nullptr);
    T1_CloseLib();
    strcpy(path, "font.pfb");
    return 1;
  }
};

void CheckLayout(const TextLayout& layout) {
  for (const Glyph& g : layout.glyphs) {
    FUZZ_CHECK(g.offset >= 0 && (g.length == 1 || g.length == 2));
    FUZZ_CHECK(size_t(g.offset) + size_t(g.length) <= layout.text.size());
    FUZZ_CHECK(g.copyOffset >= 0 && g.copyLength >= 0);
    FUZZ_CHECK(size_t(g.copyOffset) + size_t(g.copyLength) <= layout.copied.size());
  }
}

// Copied text holds no control byte but the line breaks it puts in.
void CheckCopied(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r') FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
    if (c == '\n') FUZZ_CHECK(i > 0 && text[i - 1] == '\r');
    FUZZ_CHECK(c >= 0x20 || c == '\r' || c == '\n');
  }
}

void WalkText(ContentDocument& doc, PageFonts& fonts) {
  for (int n = 0; n < kCommandsWalked; ++n) {
    const CommandKind kind = doc.GetNextCommand();
    if (kind == CommandKind::kNone) return;
    if (kind != CommandKind::kText) continue;
    // Single bytes, two-byte GB text (vertical), and a Latin font's named
    // codes.
    for (int form : {0, 1, 2}) {
      const bool doubleByte = form == 1;
      LayoutParams params;
      params.font = fonts.Find(doc.CurrentFont());
      if (form == 2 && !(params.font && ReadsNamedCodes(*params.font, false))) continue;
      if (form == 2) params.codeNames = &params.font->codeNames;
      params.doubleByte = doubleByte;
      params.direction = doubleByte ? 2 : 1;
      params.hem = params.vem = doc.FontSize() * 20;
      params.charSpacing = doc.Text().charSpacing * 20;
      params.wordSpacing = doc.Text().wordSpacing * 20;
      TextLayout layout;
      if (form == 2 && !doc.Text().isArray)
        LayoutRun(params, doc.TextStringWithControls().data(),
                  static_cast<int>(doc.TextStringWithControls().size()), false, &layout);
      else
        LayoutRun(params, doc.TextString(), doc.Text().length, doc.Text().isArray, &layout);
      CheckLayout(layout);
      for (int mode : {0, 1}) {
        Selection s;
        s.right = s.bottom = 4000;
        s.mode = mode;
        SelectGlyphs(s, 100, 200, params.vem, &layout);
        CopiedText copied;
        copied.Add(layout, 100, 200);
        FUZZ_CHECK(copied.Text().size() <= kSelectionLimit);
        CheckCopied(copied.Text());
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzFile file(".pdf", data, size);
  ContentDocument doc;
  if (!doc.Open(file.path())) return 0;
  Programs programs;
  PageFonts fonts;
  for (int n = 1; n <= doc.GetPageCount() && n <= kPagesWalked; ++n) {
    if (!doc.GetPage(n)) continue;
    fonts.Update(doc, doc.Fonts(), programs);
    for (const pvx::ResourceEntry& e : doc.Fonts()) {
      if (const FontRecord* f = fonts.Find(&e)) {
        for (int code = 0; code < 256; ++code) CodeWidth(*f, static_cast<unsigned char>(code));
      }
    }
    WalkText(doc, fonts);
  }
  return 0;
}
