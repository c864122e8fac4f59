/*
 * Turns a document font, its text matrix and its size into a GDI logical font. MapFontName starts
 * from a default record for the display code, takes over the installed-table entry whose name
 * matches, then overrides style, height and direction. The table must be built beforehand: while
 * it is empty, each lookup fails and the default face is used.
 */
#include "LogicalFont.h"

#include <math.h>
#include <string.h>

#include <string>

#include "FontTable.h"

namespace {

const char kSong[] = "\xCB\xCE\xCC\xE5";              // 宋体 in GB
const char kBig5Ming[] = "\xB2\xD3\xA9\xFA\xC5\xE9";  // 細明體 in Big5

std::string WithoutSpaces(const char* s) {
  std::string out;
  for (; *s; ++s)
    if (*s != ' ') out += *s;
  return out;
}

void SetFace(LOGFONTA* lf, const char* face, bool vertical) {
  snprintf(lf->lfFaceName, sizeof lf->lfFaceName, vertical ? "@%s" : "%s", face);
}

LOGFONTA DefaultFont(int big5) {
  LOGFONTA lf = {};
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = big5 ? CHINESEBIG5_CHARSET : GB2312_CHARSET;
  lf.lfOutPrecision = OUT_STROKE_PRECIS;
  lf.lfClipPrecision = CLIP_CHARACTER_PRECIS;
  lf.lfQuality = PROOF_QUALITY;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
  SetFace(&lf, big5 ? kBig5Ming : kSong, false);
  return lf;
}

int Cut(float v) { return static_cast<int>(v); }

}  // namespace

bool IsChineseCharSet(int charSet) {
  return charSet == GB2312_CHARSET || charSet == CHINESEBIG5_CHARSET;
}

int FindInstalledFont(const char* name) {
  const std::string want = WithoutSpaces(name);
  if (want.empty()) return -1;
  const InstalledFonts& table = InstalledFontTable();
  for (int i = 0; i < table.count; ++i)
    if (WithoutSpaces(table.fonts[i].lfFaceName) == want) return i;
  return -1;
}

FontChoice MapFontName(const FontRecord* font, const Matrix& m, float size, int big5) {
  FontChoice c;
  c.direction = 1;
  c.vem = (fabsf(m.b) + fabsf(m.d)) * size * 20;
  c.hem = (fabsf(m.a) + fabsf(m.c)) * size * 20;
  c.font = DefaultFont(big5);
  if (font) {
    int found = FindInstalledFont(font->baseFont);
    if (found >= 0) {
      c.font = InstalledFontTable().fonts[found];
      c.chineseFace = IsChineseCharSet(c.font.lfCharSet);
    }
    // A Type 1 font gets the default face name even when its own is installed, though other fields
    // of the matched record stay.
    if (font->type1 || found < 0)
      SetFace(&c.font, big5 ? kBig5Ming : kSong, strchr(font->baseFont, '@') != nullptr);
    // Big5 text is never drawn in a GB character set.
    if (big5 && c.font.lfCharSet == GB2312_CHARSET) c.font.lfCharSet = CHINESEBIG5_CHARSET;
    c.font.lfItalic = font->italic ? 1 : 0;
    c.font.lfWeight = font->bold ? 600 : FW_NORMAL;
    c.font.lfQuality = DRAFT_QUALITY;
  }
  c.font.lfWidth = 0;
  c.font.lfEscapement = c.font.lfOrientation = 0;
  // Negative heights: the font size is the em, whatever the face's
  // character cell (most faces' cells are taller than their em).
  size_t n = font ? strlen(font->encoding) : 0;
  if (n > 0 && font->encoding[n - 1] == 'V') {
    // Tenths of a degree: 2700 is 270 degrees, text running down the page.
    c.font.lfEscapement = 2700;
    c.direction = 2;
    c.font.lfHeight = -Cut((fabsf(m.a) + fabsf(m.c)) * size) * 20;
  } else {
    // Cut to whole points before scaling: size 10.5 under an identity matrix gives -200, while vem
    // stays 210.
    c.font.lfHeight = -Cut((fabsf(m.b) + fabsf(m.d)) * size) * 20;
  }
  // A matrix with negative c also makes the text vertical, whatever the encoding; the height
  // chosen above is kept.
  if (m.c < 0) {
    c.font.lfEscapement = 2700;
    c.direction = 2;
  }
  return c;
}
