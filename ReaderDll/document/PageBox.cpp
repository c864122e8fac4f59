/*
 * Turns the text of a page box into four ordered integers. The closing bracket bounds the search,
 * so a short array fails instead of taking numbers from the text behind it.
 */
#include "PageBox.h"

#include <string.h>

#include <algorithm>

#include "ObjectText.h"

int ReadPageBox(const char* p, const char* end, PdfBox* box) {
  p = pvx::objtext::SkipWhite(p, end);
  if (p == end || *p != '[') return 0;
  const char* close = static_cast<const char*>(memchr(p, ']', end - p));
  if (!close) return 0;
  int v[4];
  ++p;
  for (int i = 0; i < 4; ++i) {
    p = pvx::objtext::NextInteger(p, close, &v[i]);
    if (!p) return 0;
  }
  // Opposite corners may come in either order: [612 792 0 0] gives x 0 to 612 and y 0 to 792.
  box->x0 = std::min(v[0], v[2]);
  box->x1 = std::max(v[0], v[2]);
  box->y0 = std::min(v[1], v[3]);
  box->y1 = std::max(v[1], v[3]);
  return 1;
}
