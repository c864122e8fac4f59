/*
 * Places the characters of a text run one after another, finds which of them a selection covers
 * and returns the selected bytes. LayoutRun passes a string to LayoutString and an array to
 * LayoutArray, which calls LayoutString for its string elements and moves the pen for its numbers.
 * The pen is endX and endY of the TextLayout and carries over from call to call, so runs must come
 * in drawing order. SelectGlyphs then flags glyphs, and SelectedText copies the bytes those glyphs
 * point to.
 */
#include "TextLayout.h"

#include <stdlib.h>
#include <string.h>

#include "PdfText.h"

namespace {

const int kHalfEm = 500;  // 1/1000 em

// The font's Widths decide whenever it has them, even with a result of 0; ownWidth and avgWidth
// count only when positive.
int SingleByteWidth(const LayoutParams& p, unsigned char code) {
  if (!p.font) return kHalfEm;
  if (p.font->hasWidths) return CodeWidth(*p.font, code);
  if (p.ownWidth) {
    int own = p.ownWidth(code);
    if (own > 0) return own;
  }
  return p.font->avgWidth > 0 ? p.font->avgWidth : kHalfEm;
}

// Takes a copy because convert rewrites the bytes in place; pairs, widths and the stored text then
// come from the converted bytes.
void LayoutString(const LayoutParams& p, std::string bytes, TextLayout* out) {
  if (bytes.empty()) return;
  if (p.convert)
    p.convert(reinterpret_cast<unsigned char*>(&bytes[0]), static_cast<int>(bytes.size()));
  const int base = static_cast<int>(out->text.size());
  out->text += bytes;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const int n = static_cast<int>(bytes.size());
  for (int i = 0; i < n;) {
    Glyph g;
    g.offset = base + i;
    g.length = IsDoubleByteAt(s, i, n, p.doubleByte) ? 2 : 1;
    g.x = out->endX;
    g.y = out->endY;
    // Widths are in thousandths of hem: 500 at a hem of 12 advances 6. A pair takes one full hem.
    g.advance = g.length == 2 ? p.hem : SingleByteWidth(p, s[i]) * p.hem / 1000;
    bool space = g.length == 1 && s[i] == ' ';
    float spacing = p.charSpacing + (space ? p.wordSpacing : 0);
    if (p.direction == 2)
      out->endY += p.vem - spacing;
    else
      out->endX += g.advance + spacing;
    out->glyphs.push_back(g);
    i += g.length;
  }
}

void LayoutArray(const LayoutParams& p, const char* run, int length, TextLayout* out) {
  const char* end = run + length;
  const char* q = run + 1;  // past "["
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  while (q < end) {
    char c = *q;
    if (c == ']') break;
    if (c == '(' || c == '<') {
      // The element's own text, NUL-terminated for the string reader.
      std::string element(q, end);
      int n = 0;
      const char* after =
          ReadStringLiteral(element.c_str(), buffer.data(), static_cast<int>(buffer.size()), &n);
      q += after - element.c_str();
      LayoutString(p, std::string(buffer.data(), static_cast<size_t>(n > 0 ? n : 0)), out);
    } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
      char* stop = nullptr;
      // The copy gives strtof a terminated text of at most 64 characters. A lone sign or dot
      // converts to nothing and is stepped over, so the loop still moves on.
      std::string number(q, static_cast<size_t>(end - q < 64 ? end - q : 64));
      float v = strtof(number.c_str(), &stop);
      q += stop > number.c_str() ? stop - number.c_str() : 1;
      // In horizontal text a positive number pulls the next string back: 120 at a hem of 10 takes
      // 1.2 off endX, and -250 adds 2.5.
      if (p.direction == 2)
        out->endY += v * p.hem / 1000;
      else
        out->endX -= v * p.hem / 1000;
    } else {
      ++q;
    }
  }
}

// The first character whose right edge lies beyond px; the last when none.
size_t GlyphAt(const TextLayout& layout, float x, float px) {
  for (size_t i = 0; i < layout.glyphs.size(); ++i)
    if (x + layout.glyphs[i].x + layout.glyphs[i].advance > px) return i;
  // Needs at least one glyph, or size() - 1 wraps around; SelectGlyphs returns early on an empty
  // layout.
  return layout.glyphs.size() - 1;
}

void Mark(TextLayout* layout, size_t first, size_t last) {
  for (size_t i = first; i <= last && i < layout->glyphs.size(); ++i)
    layout->glyphs[i].selected = true;
}

}  // namespace

// The second byte's value is not checked, and a lead byte at the very end counts as a single byte.
bool IsDoubleByteAt(const unsigned char* s, int i, int length, bool doubleByte) {
  return doubleByte && s[i] >= 0x81 && s[i] <= 0xFE && i + 1 < length;
}

void LayoutRun(const LayoutParams& params, const char* run, int length, bool isArray,
               TextLayout* out) {
  if (!run || length <= 0) return;
  if (isArray && run[0] == '[')
    LayoutArray(params, run, length, out);
  else
    LayoutString(params, std::string(run, static_cast<size_t>(length)), out);
}

bool SelectGlyphs(const Selection& s, float x, float y, float height, TextLayout* layout) {
  if (layout->glyphs.empty()) return false;
  const size_t last = layout->glyphs.size() - 1;
  if (s.mode == 1) {
    // Here the run's origin alone decides: the whole run is marked or none of it.
    if (s.left <= x && x < s.right && s.top <= y && y < s.bottom) Mark(layout, 0, last);
  } else {
    const float width = layout->endX > 0 ? layout->endX : 0;
    // The run covers y - height to y. A selection edge inside that band starts or ends on this
    // line.
    const bool hasStart = y - height < s.top && s.top < y;
    const bool hasEnd = y - height < s.bottom && s.bottom < y;
    if (hasStart) {
      if (x > s.left && x + width <= s.right) {
        Mark(layout, 0, last);
      } else if (s.left < x + width) {
        size_t first = GlyphAt(*layout, x, static_cast<float>(s.left));
        // Both edges lie on this line; with right before left nothing is marked.
        if (hasEnd && s.right < x + width) {
          if (s.right >= s.left)
            Mark(layout, first, GlyphAt(*layout, x, static_cast<float>(s.right)));
        } else {
          Mark(layout, first, last);
        }
      }
    } else if (hasEnd) {
      if (x <= s.right)
        Mark(layout, 0,
             s.right < x + width ? GlyphAt(*layout, x, static_cast<float>(s.right)) : last);
    } else if (y <= s.bottom && y - height >= s.top) {
      Mark(layout, 0, last);
    }
  }
  for (const Glyph& g : layout->glyphs)
    if (g.selected) return true;
  return false;
}

std::string SelectedText(const TextLayout& layout) {
  std::string out;
  for (const Glyph& g : layout.glyphs)
    if (g.selected)
      out.append(layout.text, static_cast<size_t>(g.offset), static_cast<size_t>(g.length));
  return out;
}
