// Text of the page in the platform's types and the display code page.
#include "WitsS72.h"

#ifdef WQB_WITH_HANCONV
#include "Hanconv.h"
#endif

// Asks for the process-wide code page on each call, so a change through SetDisplayCodePage counts
// from the next text request on.
bool CWitsS72::DisplaysBig5() const { return GetDisplayCodePage() == 950; }

void CWitsS72::ToDisplayCode(char* text, int length) const {
#ifdef WQB_WITH_HANCONV
  // The caller's buffer is handed over directly. Without WQB_WITH_HANCONV the text stays as it is,
  // even when the code page is 950.
  if (DisplaysBig5()) Hanconv(reinterpret_cast<BYTE*>(text), length);
#endif
}

void CWitsS72::FromDisplayCode(char* text, int length) const {
#ifdef WQB_WITH_HANCONV
  if (DisplaysBig5()) Big52Gb(reinterpret_cast<BYTE*>(text), length);
#endif
}

int CWitsS72::GetText(RECT rect, char* buffer, int length) {
  // Qualified with the base class and given a PageRect, so the call cannot come back to this
  // overload.
  return TypesetPages::GetText(PageRect{rect.left, rect.top, rect.right, rect.bottom}, buffer,
                               length);
}

int CWitsS72::GetTextInPoints(POINT start, POINT end, char* buffer, int length) {
  return TypesetPages::GetTextInPoints(PagePoint{start.x, start.y}, PagePoint{end.x, end.y}, buffer,
                                       length);
}

RECT CWitsS72::GetPagePictureInfo(int i) const {
  PageRect r = TypesetPages::GetPagePictureInfo(i);
  return RECT{r.left, r.top, r.right, r.bottom};
}
