// Character output and the drawing of marked characters.
#include <string.h>

#include "WitsS72.h"

#ifdef WQB_WITH_HANCONV
#include "Hanconv.h"
#endif

namespace {

// Glyph classes of the font state.
const int kChinese = 0;
const int kWestern = 2;
const int kSpecial = 3;
const int kSymbol = 4;

// A GBK code outside GB2312, drawn in the face of font number 0.
bool IsGbkExtension(const char* code) {
  // Unsigned copies, because plain char may be signed and 0xB0 would then compare below 0x80.
  // 0xB041 counts as an extension through its second byte, 0xD6D0 does not.
  uint8_t b = code[0], s = code[1];
  return b > 0x80 && (b < 0xA0 || s < 0xA0);
}

}  // namespace

COLORREF CWitsS72::ColorWordToRGB(uint32_t) { return RGB(0, 0, 0); }

void CWitsS72::DrawCharacter(HDC dc, int x, int y, char* code, int colourIsValue) {
  if (docType_ == 0 || docType_ == 1) {
    DrawCharacterBasic(dc, x, y, code, colourIsValue);
  } else {
    DrawCharacterClipped(dc, x, y, code, colourIsValue);
  }
}

void CWitsS72::DrawCharacterBasic(HDC dc, int x, int y, char* code, int colourIsValue) {
  OutputCharacter(dc, x, y, code, colourIsValue, false);
}

void CWitsS72::DrawCharacterClipped(HDC dc, int x, int y, char* code, int colourIsValue) {
  OutputCharacter(dc, x, y, code, colourIsValue, true);
}

// Swaps the axes for vertical text and maps to device units. It uses up yAdjust, so call it once
// per character: an adjustment of 10 moves this character by 15 and the next by nothing.
CWitsS72::CharacterCell CWitsS72::PlaceCharacter(int x, int y) {
  const wqb::FontState& f = state_.font;
  CharacterCell c;
  c.at = f.vertical ? PagePoint{y, x} : PagePoint{x, y};
  c.at.y += state_.yAdjust * 3 / 2;
  state_.yAdjust = 0;
  TypesetPages::MapPagePoint(&c.at);
  c.width = f.width, c.height = f.height;
  ScaleFontSize(&c.width, &c.height);
  // The margin is a full cell on either side of the position, which keeps characters reaching back
  // over the edge.
  c.touches = !(c.at.x + c.width < state_.devLeft || c.at.x - c.width > state_.devRight ||
                c.at.y + c.height < state_.devTop || c.at.y - c.height > state_.devBottom);
  return c;
}

// Selects a font only when the state differs from the last one used, draws, then clears the
// one-character settings. The clearing also runs for characters outside the device area, so their
// settings do not leak into the next one.
void CWitsS72::OutputCharacter(HDC dc, int x, int y, char* code, int colourIsValue, bool clipped) {
  wqb::FontState& f = state_.font;
  CharacterCell cell = PlaceCharacter(x, y);
  PagePoint at = cell.at;
  const int16_t w = cell.width, h = cell.height;
  if (!clipped || cell.touches) {
    bool drawable = true;
    bool extension = IsGbkExtension(code);
    if (f.glyphClass == kSpecial) {
      // No symbol face installed: the glyph is not drawn in a wrong face.
      drawable = SelectSymbolFont(dc, f.fontNumber, w * 9 / 10, h * 9 / 10) != nullptr;
      state_.lastFont = f;
    } else if (memcmp(&f, &state_.lastFont, sizeof f) != 0) {
      if (!clipped || f.glyphClass == kSymbol) {
        SelectChineseFont(dc, 4, w, h);
      } else if (f.glyphClass == kChinese) {
        SelectChineseFont(dc, extension ? 0 : f.fontNumber, w, h);
      } else {
        SelectDefaultFont(dc, f.fontNumber, w, h);
      }
      // For rotated text the selector has added a shift to f, which is stored here but zeroed in f
      // below. The next character therefore differs, is selected again and gets its shift anew.
      state_.lastFont = f;
    }
    if (drawable) {
      at.x += f.xShift;
      at.y += f.yShift;
      SetTextColor(dc, colourIsValue ? state_.colour : ColorWordToRGB(state_.colour));
      int n = static_cast<int>(strlen(code));
#ifdef WQB_WITH_HANCONV
      if (GetDisplayCodePage() == 950 && f.glyphClass != kSpecial) {
        Hanconv(reinterpret_cast<BYTE*>(code), n);
      }
#endif
      int tx = (clipped && f.slant == -900) ? at.x + h : at.x;
      TextOutA(dc, tx, at.y, code, n);
      if (f.emphasis) TextOutA(dc, at.x, at.y + h * 3 / 4, "\xA1\xA4", 2);
      // An extension character may have put face 0 in the device context while lastFont already
      // equals f; without this the next character would skip selection and keep that face.
      if (clipped && extension) SelectChineseFont(dc, f.fontNumber, w, h);
    }
  }
  f.xShift = f.yShift = 0;
  // The selectors treat -9000 as -900, but it lasts for one character only.
  if (f.rotation == -9000) f.rotation = 0;
  if (f.symbolFace != 0) f.symbolFace = f.slant = 0;
}

void CWitsS72::DrawMarks(HDC dc) {
  state_.offsetX = state_.offsetY = 0;
  if (marks_.empty()) return;
  int mode = SetBkMode(dc, OPAQUE);
  COLORREF background = SetBkColor(dc, markBkColor_);
  state_.colour = markColor_;
  for (const wqb::MarkRecord& m : marks_) {
    state_.font = m.font;
    state_.penX = m.x;
    state_.penY = m.y;
    // Works on a copy because the text is rewritten below and the stored mark is needed for the
    // next drawing.
    char text[4];
    memcpy(text, m.text, sizeof text);
    uint8_t lead = text[0];
    if (IsSpecialCode(text)) {
      MapSpecialCode(text);
      state_.font.glyphClass = kSpecial;
    } else if (lead == 0xA1) {
      state_.font.glyphClass = kSymbol;
    } else if (lead == 0xA3) {
      // Turns a two-byte full-width character into its single-byte form: 0xA3C1 becomes 0x41, the
      // letter A.
      text[0] = static_cast<char>(static_cast<uint8_t>(text[1]) - 0x80);
      text[1] = 0;
      state_.font.glyphClass = kWestern;
    } else {
      state_.font.glyphClass = lead < 0xB0 ? kSymbol : kChinese;
    }
    // The 1 makes the mark colour apply as it stands; ColorWordToRGB would turn it black.
    DrawCharacter(dc, m.x, m.y, text, 1);
  }
  SetBkColor(dc, background);
  SetBkMode(dc, mode);
}
