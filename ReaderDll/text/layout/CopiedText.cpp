#include "CopiedText.h"

#include <math.h>

// pdftotext breaks words at a tenth of the font size; words of typeset
// pages are moved by about a third of an em, kerned letters by a few
// hundredths of it.
const float CopiedText::kWordGap = 0.1f;

void CopiedText::Clear() { *this = CopiedText(); }

bool CopiedText::Put(const char* bytes, size_t n) {
  if (full_ || text_.size() + n > kSelectionLimit) {
    full_ = true;
    return false;
  }
  text_.append(bytes, n);
  return true;
}

void CopiedText::Add(const TextLayout& layout, float x, float y) {
  const bool vertical = layout.direction == 2;
  // Along the line: x (down a column: y); across it: the baseline y (a
  // column's x).
  const float emAlong = vertical ? layout.vem : layout.hem;
  const float emAcross = vertical ? layout.hem : layout.vem;
  for (const Glyph& g : layout.glyphs) {
    if (!g.selected) continue;
    const float along = vertical ? y + g.y : x + g.x;
    const float across = vertical ? x + g.x : y + g.y;
    if (g.copyLength <= 0) {
      // Copies nothing, but is no gap between words either.
      if (started_ && fabsf(across - line_) <= emAcross_ / 2 && along + g.advance > endAlong_)
        endAlong_ = along + g.advance;
      continue;
    }
    const char* bytes = layout.copied.data() + g.copyOffset;
    const bool space = g.copyLength == 1 && bytes[0] == ' ';
    const bool twoByte = g.length == 2;
    if (started_) {
      const float em = emAcross > emAcross_ ? emAcross : emAcross_;
      if (fabsf(across - line_) > em / 2) {
        if (!Put("\r\n", 2)) return;
      } else if (along - endAlong_ > kWordGap * emAlong && !space && !lastSpace_ &&
                 !(twoByte && lastDouble_)) {
        if (!Put(" ", 1)) return;
      }
    }
    if (!Put(bytes, static_cast<size_t>(g.copyLength))) return;
    started_ = true;
    endAlong_ = along + g.advance;
    line_ = across;
    emAcross_ = emAcross;
    lastDouble_ = twoByte;
    lastSpace_ = space;
  }
}
