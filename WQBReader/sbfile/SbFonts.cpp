// Faces of the family's characters, found in the installed-font table.
#include <string.h>

#include "FontFaces.h"
#include "SbFile.h"
#include "WitsS72.h"

namespace wqb {

namespace {

const char kSymbolFace[] = "Symbol";
const int kGbCodePage = 936;

}  // namespace

int CSbFile::FindFace(const char* text) {
  if (!text || !*text) return 0;
  // Searches from the end, so the last matching face wins. The result is the index plus 1, which
  // keeps 0 free for no match; callers subtract 1 again.
  for (int i = CWitsS72::InstalledFontCount(); i-- > 0;) {
    const char* name = CWitsS72::InstalledFont(i).lfFaceName;
    if (strchr(name, '@')) continue;  // vertical-writing faces
    if (strstr(name, text)) return i + 1;
  }
  return 0;
}

void CSbFile::MakeFont(HDC dc, const LOGFONTA& base, bool symbol) {
  LOGFONTA font = base;
  // A negative height asks GDI for the character height without internal leading.
  font.lfHeight = -ScaleFontSize(charHeight_);
  // Zero lets GDI pick the face's natural width. Otherwise half the scaled size is given, because
  // lfWidth is the average character width, about half of a full-width character.
  font.lfWidth = charWidth_ == charHeight_ ? 0 : ScaleFontSize(charWidth_) / 2;
  font.lfWeight = weight_;
  font.lfItalic = slant_ ? 1 : 0;
  font.lfQuality = DRAFT_QUALITY;
  font.lfEscapement = font.lfOrientation = 0;
  font.lfCharSet = symbol ? SYMBOL_CHARSET : GB2312_CHARSET;
  HFONT made = CreateFontIndirectA(&font);
  // On failure the previous font stays selected and owned.
  if (!made) return;
  // Selecting the new font first releases the old one from this device context, so that it can be
  // deleted.
  SelectObject(dc, made);
  if (font_) DeleteObject(font_);
  font_ = made;
}

bool CSbFile::SelectChineseFace(HDC dc, const char* face) {
  const int found = FindFace(face);
  if (!found) return false;
  MakeFont(dc, CWitsS72::InstalledFont(found - 1), false);
  return true;
}

bool CSbFile::SelectSymbolFace(HDC dc) {
  const int found = FindFace(kSymbolFace);
  if (!found) return false;
  MakeFont(dc, CWitsS72::InstalledFont(found - 1), true);
  return true;
}

void CSbFile::SelectFontByNumber(HDC dc) {
  // Falls back to the face at index 0; if that is not installed either, the font already selected
  // stays in use.
  if (!SelectChineseFace(dc, ChineseFace(kGbCodePage, ChineseFaceIndex(fontNumber_)))) {
    SelectChineseFace(dc, ChineseFace(kGbCodePage, 0));
  }
}

}  // namespace wqb
