#include "TextLayout.h"

#include "ChineseCMaps.h"
#include "NamedCharacters.h"
#include "PdfStrings.h"

namespace {

const int kHalfEm = 500;  // 1/1000 em

int SingleByteWidth(const LayoutParams& p, unsigned char code) {
  if (!p.font) return kHalfEm;
  if (p.font->hasWidths) return CodeWidth(*p.font, code);
  if (p.ownWidth) {
    int own = p.ownWidth(code);
    if (own > 0) return own;
  }
  return p.font->avgWidth > 0 ? p.font->avgWidth : kHalfEm;
}

// Appends what a character copies as to the layout's copied text: a
// Latin font's code as the characters its name stands for (in Big5 for the
// Big5 mode), GB bytes as they are; a byte below 0x20 never.
void CopyGlyph(const LayoutParams& p, const unsigned char* bytes, Glyph* g, TextLayout* out) {
  g->copyOffset = static_cast<int>(out->copied.size());
  if (p.codeNames) {
    const std::vector<std::string>& names = *p.codeNames;
    if (bytes[0] < names.size()) pvx::AppendNamedCharacters(names[bytes[0]].c_str(), &out->copied);
    g->copyLength = static_cast<int>(out->copied.size()) - g->copyOffset;
    if (p.convert && g->copyLength > 0)
      p.convert(reinterpret_cast<unsigned char*>(&out->copied[g->copyOffset]), g->copyLength);
    return;
  }
  for (int k = 0; k < g->length; ++k)
    if (bytes[k] < 0x20) return;
  out->copied.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(g->length));
  g->copyLength = g->length;
}

// A decoded string: converted to GB when its font's CMap is a Unicode or
// Big5 one, then to Big5 for the Big5 mode, then laid out.
void LayoutString(const LayoutParams& p, pvx::TextEncoding encoding, std::string bytes,
                  TextLayout* out) {
  if (encoding != pvx::TextEncoding::kBytes) {
    std::string gb;
    pvx::ConvertToGb(encoding, bytes.data(), bytes.size(), &gb);
    bytes.swap(gb);
  }
  if (bytes.empty()) return;
  if (p.convert && !p.codeNames)
    p.convert(reinterpret_cast<unsigned char*>(&bytes[0]), static_cast<int>(bytes.size()));
  const int base = static_cast<int>(out->text.size());
  out->text += bytes;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const int n = static_cast<int>(bytes.size());
  for (int i = 0; i < n;) {
    Glyph g;
    g.offset = base + i;
    g.length = !p.codeNames && IsDoubleByteAt(s, i, n, p.doubleByte) ? 2 : 1;
    CopyGlyph(p, s + i, &g, out);
    g.x = out->endX;
    g.y = out->endY;
    if (p.direction == 2)
      g.advance = p.vem;
    else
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

void LayoutArray(const LayoutParams& p, pvx::TextEncoding encoding, const char* run, int length,
                 TextLayout* out) {
  using pvx::pdfstrings::ArrayItem;
  const char* q = run + 1;  // past "["
  const char* end = run + length;
  std::string bytes;
  float n = 0;
  // A Latin font names glyphs by control codes too.
  const auto escapes = p.codeNames ? pvx::pdfstrings::ControlEscapes::kKeep
                                   : pvx::pdfstrings::ControlEscapes::kDrop;
  for (;;) {
    ArrayItem item = pvx::pdfstrings::NextArrayItem(q, end, escapes, &bytes, &n);
    if (item == ArrayItem::kString) {
      LayoutString(p, encoding, bytes, out);
    } else if (item == ArrayItem::kNumber) {
      if (p.direction == 2)
        out->endY += n * p.hem / 1000;
      else
        out->endX -= n * p.hem / 1000;
    } else {
      return;
    }
  }
}

// A point in a run's own frame: u along the writing direction, v across
// it, growing from one line (or column) to the next in reading order.
struct Frame {
  float u, v;
};

float GlyphU(const TextLayout& layout, const Glyph& g) { return layout.direction == 2 ? g.y : g.x; }

// The first character whose far edge lies beyond the point's u; the last
// when none.
size_t GlyphAt(const TextLayout& layout, float runU, float u) {
  for (size_t i = 0; i < layout.glyphs.size(); ++i)
    if (runU + GlyphU(layout, layout.glyphs[i]) + layout.glyphs[i].advance > u) return i;
  return layout.glyphs.size() - 1;
}

void Mark(TextLayout* layout, size_t first, size_t last) {
  for (size_t i = first; i <= last && i < layout->glyphs.size(); ++i)
    layout->glyphs[i].selected = true;
}

// Between two points in reading order, in the run's frame: the run starts
// at `run`; a line holds a point when v - height < point.v < v.
void SelectBetween(TextLayout* layout, float height, Frame run, Frame start, Frame end) {
  const size_t last = layout->glyphs.size() - 1;
  const float along = layout->direction == 2 ? layout->endY : layout->endX;
  const float length = along > 0 ? along : 0;
  const bool hasStart = run.v - height < start.v && start.v < run.v;
  const bool hasEnd = run.v - height < end.v && end.v < run.v;
  if (hasStart) {
    if (run.u > start.u && run.u + length <= end.u) {
      Mark(layout, 0, last);
    } else if (start.u < run.u + length) {
      size_t first = GlyphAt(*layout, run.u, start.u);
      if (hasEnd && end.u < run.u + length) {
        if (end.u >= start.u) Mark(layout, first, GlyphAt(*layout, run.u, end.u));
      } else {
        Mark(layout, first, last);
      }
    }
  } else if (hasEnd) {
    if (run.u <= end.u)
      Mark(layout, 0, end.u < run.u + length ? GlyphAt(*layout, run.u, end.u) : last);
  } else if (run.v <= end.v && run.v - height >= start.v) {
    Mark(layout, 0, last);
  }
}

}  // namespace

bool IsDoubleByteAt(const unsigned char* s, int i, int length, bool doubleByte) {
  return doubleByte && s[i] >= 0x81 && s[i] <= 0xFE && i + 1 < length;
}

void LayoutRun(const LayoutParams& params, const char* run, int length, bool isArray,
               TextLayout* out) {
  out->direction = params.direction;
  out->hem = params.hem;
  out->vem = params.vem;
  if (!run || length <= 0) return;
  const pvx::TextEncoding encoding =
      params.font ? pvx::EncodingOfCMap(params.font->encoding) : pvx::TextEncoding::kBytes;
  if (isArray && run[0] == '[')
    LayoutArray(params, encoding, run, length, out);
  else
    LayoutString(params, encoding, std::string(run, static_cast<size_t>(length)), out);
}

bool SelectGlyphs(const Selection& s, float x, float y, float height, TextLayout* layout) {
  if (layout->glyphs.empty()) return false;
  if (s.mode == 1) {
    if (s.left <= x && x < s.right && s.top <= y && y < s.bottom)
      Mark(layout, 0, layout->glyphs.size() - 1);
  } else if (layout->direction == 2) {
    // Columns run down from x to x + height and are read from right to
    // left: the selection starts at its top-right corner and ends at its
    // bottom-left one.
    SelectBetween(layout, height, {y, -x},
                  {static_cast<float>(s.top), -static_cast<float>(s.right)},
                  {static_cast<float>(s.bottom), -static_cast<float>(s.left)});
  } else {
    SelectBetween(layout, height, {x, y}, {static_cast<float>(s.left), static_cast<float>(s.top)},
                  {static_cast<float>(s.right), static_cast<float>(s.bottom)});
  }
  for (const Glyph& g : layout->glyphs)
    if (g.selected) return true;
  return false;
}
