/*
 * Runs a loaded page through the text walk, then area and point extraction, marking, picture and
 * context queries, and checks the results that can overrun or come back unterminated. The walk
 * comes first because it supplies the rest: it sets the font state the face checks read, and its
 * first codes become the string to mark. The page must be loaded beforehand, since the walk holds
 * raw pointers into its buffer.
 */
#include "PageChecks.h"

#include <string.h>

#include <string>

#include "FontFaces.h"
#include "FuzzInput.h"
#include "TypesetPages.h"

namespace wqb::fuzz {
namespace {

// The font faces a character of the current font state would be drawn in.
void CheckFaces(const FontState& f) {
  for (int codePage : {936, 950, 1252}) {
    FUZZ_CHECK(ChineseFace(codePage, ChineseFaceIndex(f.fontNumber)) != nullptr);
  }
  FUZZ_CHECK(SymbolFace(f.symbolFace) != nullptr);
}

// A character's codes as drawing and copying turn them: special codes
// mapped to a symbol glyph and to plain text.
void CheckCode(TypesetPages& page, const char code[3]) {
  if (!page.IsSpecialCode(code)) return;
  // Each call rewrites its argument in place, so both start from a fresh copy of the code.
  char glyph[3] = {code[0], code[1], 0};
  page.MapSpecialCode(glyph);
  FUZZ_CHECK(strlen(glyph) <= 2);
  char text[3] = {code[0], code[1], 0};
  page.SpecialCodeToText(text);
  FUZZ_CHECK(strlen(text) <= 2);
  CheckFaces(page.State().font);
}

// Text of a selection: within the buffer and NUL-terminated.
void CheckText(const char* buffer, int length, int got) {
  FUZZ_CHECK(got >= 0 && got < length);
  // Equality also rules out a NUL inside the text, not only a missing one at its end.
  FUZZ_CHECK(buffer[got] == 0 && strlen(buffer) == size_t(got));
}

}  // namespace

void ExercisePage(TypesetPages& page, uint8_t choice) {
  const uint16_t* begin = page.GetPageBuffer();
  const uint16_t* end = begin + page.GetPageWords();
  std::string found;
  char code[3];
  int steps = 0;
  for (const uint16_t* p = page.NextTextElement(begin, code); p;
       p = page.NextTextElement(p, code)) {
    // Every step must consume at least one word, so a walk that stalls or loops fails here instead
    // of hanging.
    FUZZ_CHECK(p > begin && p <= end);
    FUZZ_CHECK(++steps <= page.GetPageWords());
    CheckFaces(page.State().font);
    CheckCode(page, code);
    if (found.size() < 8) found += code;
  }

  char buffer[512];
  // Ranges from 1 to 256; choice 0 gives length 1, which has room for the NUL alone.
  const int length = 1 + choice % sizeof buffer;
  const PageSize size = page.GetPageSize();
  const PageRect all = {-1, -1, size.cx + 1, size.cy + 1};
  CheckText(buffer, length, page.GetText(all, buffer, length));
  const PageRect part = {size.cx / 4, 0, size.cx * 3 / 4, size.cy / 2};
  CheckText(buffer, length, page.GetText(part, buffer, length));
  CheckText(buffer, length,
            page.GetTextInPoints(PagePoint{0, 0}, PagePoint{size.cx, size.cy}, buffer, length));
  CheckText(buffer, length,
            page.GetTextInPoints(PagePoint{size.cx / 2, size.cy / 3},
                                 PagePoint{size.cx, size.cy / 2}, buffer, length));
  page.MarkString(found.c_str());
  page.ClearMarks();

  for (int i = 0; i < page.GetPagePictureCount() && i < 4; ++i) {
    char name[16];
    FUZZ_CHECK(page.GetPagePictureFileName(i, name) && strlen(name) <= 12);
    page.GetPagePictureInfo(i);
  }
  for (int i = 0; i < page.GetBuZiCount(); ++i) {
    char context[TypesetPages::kContextBytes];
    page.GetBuZiAfterChar(i, context);
    FUZZ_CHECK(strlen(context) < sizeof context);
    page.GetBiZiInfo(i);
  }
  page.GetPageSizePoints();
}

}  // namespace wqb::fuzz
