#include "TextDrawer.h"

#include <math.h>

#include <string>
#include <utility>
#include <vector>

#include "FontEncoding.h"
#include "GdiScopes.h"
#include "GlyphBitmap.h"
#include "Hanconv.h"
#include "LogicalFont.h"
#include "NamedCharacters.h"
#include "t1lib.h"

namespace {

const float kLogicalInch = 1440;
const COLORREF kWhite = RGB(255, 255, 255);

int Cut(float v) { return static_cast<int>(v); }

// The rasteriser's id of an embedded Type 1 font, its codes naming the
// glyphs the document's encoding gives them; -1 when it cannot be used
// (the font is then drawn with a system font from now on).
int Type1Id(FontRecord* font) {
  if (!font || !font->type1 || !font->embeddedType1) return -1;
  int id = T1_FindFont(font->type1Path);
  if (id < 0) id = T1_AddFont(font->type1Path);
  if (id < 0 || T1_LoadFont(id) == -1) {
    font->type1 = false;
    return -1;
  }
  // Fonts of one name share a program, not always an encoding.
  if (!font->codeNames.empty()) {
    std::vector<char*> names;
    for (std::string& name : font->codeNames) names.push_back(&name[0]);
    T1_ReencodeFont(id, names.data());
  }
  font->t1Id = id;
  return id;
}

// The characters a Latin font's code is drawn as by a system face (a
// ligature as its letters); empty when its name stands for none.
std::wstring NamedCharacters(const FontRecord& font, unsigned char code) {
  std::u16string chars;
  pvx::NamedCharacters(font.codeNames[code].c_str(), &chars);
  return std::wstring(chars.begin(), chars.end());
}

// A Latin font's character in a system face, its advance (logical units)
// shared among the letters drawn; the code's own byte where the name
// stands for no character.
void DrawNamedCharacter(HDC dc, const FontRecord& font, unsigned char code, float x, float y,
                        float advance) {
  const std::wstring chars = NamedCharacters(font, code);
  if (chars.empty()) {
    const char byte = static_cast<char>(code);
    TextOutA(dc, Cut(x), Cut(y), &byte, 1);
    return;
  }
  std::vector<INT> dx(chars.size());
  const size_t n = chars.size();
  for (size_t i = 0; i < n; ++i) dx[i] = Cut(advance * (i + 1) / n) - Cut(advance * i / n);
  ExtTextOutW(dc, Cut(x), Cut(y), 0, nullptr, chars.data(), static_cast<UINT>(n), dx.data());
}

struct DibHeader {
  BITMAPINFOHEADER header;
  RGBQUAD palette[2];
};

RGBQUAD Quad(COLORREF c) {
  RGBQUAD q = {GetBValue(c), GetGValue(c), GetRValue(c), 0};
  return q;
}

// One glyph of the rasteriser at (x, y) on the baseline, logical units.
void DrawType1Glyph(HDC dc, int id, unsigned char code, const TextCommand& c, float x, float y,
                    COLORREF color, bool opaque) {
  const Matrix& m = c.text->textMatrix;
  T1_TMATRIX transform = {m.a, m.c, -m.b, -m.d};  // y downward: the glyph comes upside down
  GLYPH* glyph = T1_SetChar(id, static_cast<char>(code), c.fontSize, &transform);
  if (!glyph || !glyph->bits) return;
  int width = glyph->metrics.rightSideBearing - glyph->metrics.leftSideBearing;
  int height = glyph->metrics.ascent - glyph->metrics.descent;
  std::vector<unsigned char> rows;
  GlyphRowsToDib(glyph->bits, width, height, &rows);
  if (rows.empty()) return;
  DibHeader dib = {};
  dib.header.biSize = sizeof dib.header;
  dib.header.biWidth = width;
  dib.header.biHeight = height;
  dib.header.biPlanes = 1;
  dib.header.biBitCount = 1;
  dib.header.biSizeImage = static_cast<DWORD>(rows.size());
  int left = Cut(x + glyph->metrics.leftSideBearing * kLogicalInch / c.resolutionX);
  int top = Cut(y + glyph->metrics.descent * kLogicalInch / c.resolutionY);
  int w = Cut(width * kLogicalInch / c.resolutionX);
  int h = Cut(height * kLogicalInch / c.resolutionY);
  BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(&dib);
  if (opaque) {
    dib.palette[0] = Quad(GetBkColor(dc));
    dib.palette[1] = Quad(color);
    StretchDIBits(dc, left, top, w, h, 0, 0, width, height, rows.data(), info, DIB_RGB_COLORS,
                  SRCCOPY);
    return;
  }
  // Inked pixels white, then ANDed with the colour; the rest stays.
  dib.palette[0] = Quad(RGB(0, 0, 0));
  dib.palette[1] = Quad(kWhite);
  StretchDIBits(dc, left, top, w, h, 0, 0, width, height, rows.data(), info, DIB_RGB_COLORS,
                SRCPAINT);
  dib.palette[0] = Quad(kWhite);
  dib.palette[1] = Quad(color);
  StretchDIBits(dc, left, top, w, h, 0, 0, width, height, rows.data(), info, DIB_RGB_COLORS,
                SRCAND);
}

}  // namespace

TextAdvance DrawTextObject(HDC dc, int top, bool draw, const TextCommand& c) {
  TextAdvance advance;
  const TextRecord& t = *c.text;
  // An empty string too: a Latin font's may hold control codes.
  if (!c.string) return advance;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(c.string);
  const int t1 = Type1Id(c.font);
  FontChoice choice = MapFontName(c.font, t.textMatrix, c.fontSize, c.big5);
  const Matrix& m = t.textMatrix;
  float x = t.lineX * 20 + t.advanceX;
  float y = (top - t.lineY) * 20 + t.advanceY;

  gdi::Owned<HFONT> font(CreateFontIndirectA(&choice.font));
  if (!font) return advance;
  gdi::Selected selected(dc, font);
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  // Anisotropic text: the average width follows the ratio of the ems.
  float ratio = 0;
  if (choice.direction == 2 && choice.hem > 0) ratio = choice.vem / choice.hem;
  if (choice.direction == 1 && choice.vem > 0) ratio = choice.hem / choice.vem;
  if (ratio > 0 && fabsf(ratio - 1) > 0.01f) {
    choice.font.lfWidth = Cut(tm.tmAveCharWidth * ratio);
    gdi::Owned<HFONT> scaled(CreateFontIndirectA(&choice.font));
    if (scaled) {
      selected.Change(scaled);
      font = std::move(scaled);
      GetTextMetricsA(dc, &tm);
    }
  }
  if (choice.direction == 2) x -= tm.tmHeight / 2.0f;

  LayoutParams p;
  p.font = c.font;
  // Latin fonts are read one byte a character, whatever face draws them.
  const bool latin = c.font && ReadsNamedCodes(*c.font, choice.chineseFace);
  if (latin) p.codeNames = &c.font->codeNames;
  // Half a two-byte character is never selected.
  const bool selecting = c.selection && !(!latin && t.length == 1 && s[0] > 0x80);
  p.doubleByte = !latin && t1 < 0 && IsChineseCharSet(choice.font.lfCharSet);
  p.direction = choice.direction;
  p.hem = choice.hem;
  p.vem = choice.vem;
  float scale = choice.direction == 2 ? m.b + m.d : m.a + m.c;
  p.charSpacing = scale * t.charSpacing * 20;
  p.wordSpacing = scale * t.wordSpacing * 20;
  if (t1 >= 0) {
    p.ownWidth = [t1](unsigned char code) { return T1_GetCharWidth(t1, static_cast<char>(code)); };
  } else {
    const float hem = choice.hem;
    const FontRecord* named = latin ? c.font : nullptr;
    p.ownWidth = [dc, hem, named](unsigned char code) {
      if (hem <= 0) return 0;
      const std::wstring chars = named ? NamedCharacters(*named, code) : std::wstring();
      if (!chars.empty()) {
        SIZE size = {};
        if (!GetTextExtentPoint32W(dc, chars.data(), static_cast<int>(chars.size()), &size))
          return 0;
        return static_cast<int>(size.cx * 1000 / hem);
      }
      INT w = 0;
      if (!GetCharWidth32A(dc, code, code, &w)) return 0;
      return static_cast<int>(w * 1000 / hem);
    };
  }
  if (c.big5 && (p.doubleByte || latin)) p.convert = [](unsigned char* b, int n) { Hanconv(b, n); };
  TextLayout layout;
  if (latin && !t.isArray && c.stringWithControls)
    LayoutRun(p, c.stringWithControls->data(), static_cast<int>(c.stringWithControls->size()),
              false, &layout);
  else
    LayoutRun(p, c.string, t.length, t.isArray, &layout);
  advance.x = layout.endX;
  advance.y = layout.endY;

  if (selecting && SelectGlyphs(*c.selection, x, y, static_cast<float>(tm.tmHeight), &layout) &&
      c.copied)
    c.copied->Add(layout, x, y);

  if (draw && (t.renderMode == 0 || t.renderMode == 2)) {
    UINT align = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    int mode = GetBkMode(dc);
    for (const Glyph& g : layout.glyphs) {
      const COLORREF color = g.selected ? kWhite : c.fill;
      SetBkMode(dc, g.selected ? OPAQUE : TRANSPARENT);
      float gx = x + g.x, gy = y + g.y;
      if (t1 >= 0) {
        DrawType1Glyph(dc, t1, static_cast<unsigned char>(layout.text[g.offset]), c, gx, gy, color,
                       g.selected);
      } else if (latin) {
        SetTextColor(dc, color);
        DrawNamedCharacter(dc, *c.font, static_cast<unsigned char>(layout.text[g.offset]), gx, gy,
                           g.advance);
      } else {
        SetTextColor(dc, color);
        TextOutA(dc, Cut(gx), Cut(gy), layout.text.data() + g.offset, g.length);
      }
    }
    SetBkMode(dc, mode);
    SetTextAlign(dc, align);
  }
  return advance;
}
