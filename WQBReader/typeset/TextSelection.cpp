// Text of the current page: by rectangle, between two points, and search
// with marks.
#include <ctype.h>
#include <string.h>

#include <string>

#include "TypesetPages.h"

namespace {

// Width factors of the Latin letters A to Z, tenths.
const int kLetterWidth[26] = {10, 10, 10, 10, 10, 9,  10, 10, 8,  10, 10, 8,  13,
                              10, 10, 10, 10, 10, 10, 10, 10, 10, 13, 10, 10, 10};

bool IsLatin(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A full-width capital (GB 0xA3C1 to 0xA3DA).
bool IsFullWidthCapital(const char* code) {
  return static_cast<uint8_t>(code[0]) == 0xA3 && static_cast<uint8_t>(code[1]) >= 0xC1 &&
         static_cast<uint8_t>(code[1]) <= 0xDA;
}

// A Latin letter's width from the type width: its factor, and 13/10 more
// for a capital.
int LetterWidth(char c, int width) {
  // The letter's place in the alphabet picks the factor, so c must be a Latin letter or the index
  // leaves the table. For width 20, 'm' gives 20 * 13 / 10 = 26, and 'M' gives 26 * 13 / 10 = 33,
  // each division rounding down.
  int w = width * kLetterWidth[toupper(static_cast<unsigned char>(c)) - 'A'] / 10;
  return (c >= 'A' && c <= 'Z') ? w * 13 / 10 : w;
}

bool Intersects(const PageRect& a, const PageRect& b) {
  // The comparisons are strict, so boxes that only share an edge do not intersect.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

int TypesetPages::GetText(PageRect rect, char* buffer, int length) {
  // The walk and the marks are reset before the buffer is checked, so even a call that returns 0
  // for a null buffer drops the earlier marks.
  ResetWalk();
  UnmapDeviceRect(&rect);
  marks_.clear();
  if (!buffer || length <= 0) return 0;
  buffer[0] = 0;
  int used = 0;
  char code[3];
  for (const uint16_t* p = NextTextElement(pageBuffer_, code); p; p = NextTextElement(p, code)) {
    const wqb::FontState& f = state_.font;
    // Centre in page units: half the type size, 1/289 inch to 1/742 inch.
    int32_t cx = state_.penX + state_.offsetX + f.width * 742 / 289 / 2;
    int32_t cy = state_.penY + state_.offsetY + f.height * 742 / 289 / 2;
    // Left and top are inside, right and bottom outside, so a character whose centre lies on the
    // border of two adjoining rectangles is taken by one of them only.
    if (cx < rect.left || cx >= rect.right || cy < rect.top || cy >= rect.bottom) continue;
    wqb::MarkRecord mark = {state_.penX + state_.offsetX, state_.penY + state_.offsetY, {}, f};
    // The mark keeps the code as it stands on the page; SpecialCodeToText may rewrite code
    // afterwards, which is also why its length is measured later.
    memcpy(mark.text, code, 3);
    bool special = IsSpecialCode(code);
    if (special) SpecialCodeToText(code);
    int n = static_cast<int>(strlen(code));
    // One byte stays reserved for the terminator: with length 5, two two-byte characters fill four
    // bytes and a third ends the walk.
    if (used + n > length - 1) break;  // a character that does not fit is not marked
    marks_.push_back(mark);
    if (DisplaysBig5() && !special) ToDisplayCode(code, n);
    memcpy(buffer + used, code, n);
    used += n;
    buffer[used] = 0;
  }
  return used;
}

int TypesetPages::GetTextInPoints(PagePoint start, PagePoint end, char* buffer, int length) {
  PageRect sel = {start.x, start.y, end.x, end.y};
  marks_.clear();
  ResetWalk();
  if (!buffer || length <= 0) return 0;
  buffer[0] = 0;
  // Marks are gathered here and handed to marks_ only at the end, so a selection that hits nothing
  // leaves marks_ empty.
  std::vector<wqb::MarkRecord> taken;
  std::string text;
  bool first = true;
  PageRect prev = {};
  char code[3];
  for (const uint16_t* p = NextTextElement(pageBuffer_, code); p; p = NextTextElement(p, code)) {
    const wqb::FontState& f = state_.font;
    PagePoint at = {state_.penX, state_.penY};
    // Vertical text has its coordinates swapped before mapping, because the box below is built in
    // mapped coordinates.
    if (f.vertical) at = {at.y, at.x};
    MapPagePoint(&at);
    int16_t w = f.width, h = f.height;
    ScaleFontSize(&w, &h);
    bool special = IsSpecialCode(code);
    int width = special ? w * 3 / 4 : w;
    PageRect box = {at.x, at.y, at.x + width, at.y + h};
    bool touches = Intersects(box, sel);
    // Elements are skipped only until the first hit. After that, those outside the rectangle are
    // taken too, so a selection over several lines includes the full lines between.
    if (first && !touches) continue;
    // Either the end point is left of the box's right edge and both points are above its bottom,
    // or the end point is right of the box and above its top. With start (100,100) and end
    // (200,110), a box from (50,130) to (70,150) meets the second case.
    if (!first && !touches &&
        ((end.x < box.right && start.y < box.bottom && end.y < box.bottom) ||
         (end.x >= box.right && end.y < box.top))) {
      break;  // past the end point
    }
    wqb::MarkRecord mark = {state_.penX + state_.offsetX, state_.penY + state_.offsetY, {}, f};
    memcpy(mark.text, code, 3);
    // The first element keeps the full width of a full-width capital.
    bool keepsWidth = first && IsFullWidthCapital(code);
    // This must follow the full-width test, which needs the two-byte code.
    if (special) SpecialCodeToText(code);
    std::string element = code;
    std::string separator;
    if (!first && !element.empty()) {
      int prevWidth = prev.right - prev.left;
      if (box.top == prev.top) {
        // On one line, a single-byte element gets a space when it starts beyond 7/10 of the
        // previous box. After a box at 100 of width 20, the limit is 114, so 115 gets the space.
        if (element.size() == 1 && box.left > prev.left + prevWidth * 7 / 10) separator = " ";
      } else if (box.top - prev.top > h || prev.top - box.top > h) {
        separator = "\r\n";
      } else if (box.left > prev.left + prevWidth) {
        separator = " ";
      }
      // A lower-case letter followed directly by a capital is taken as a word break, even without
      // a visible gap.
      if (element.size() == 1 && separator.empty() && !text.empty() &&
          islower(static_cast<unsigned char>(text.back())) &&
          isupper(static_cast<unsigned char>(element[0]))) {
        separator = " ";
      }
    }
    if (static_cast<int>(text.size() + separator.size() + element.size()) > length - 1) break;
    // Narrowing comes after the hit test, which uses the full cell; the narrowed box serves as
    // prev when the next gap is judged.
    if (element.size() == 1 && IsLatin(element[0]) && !keepsWidth)
      box.right = box.left + LetterWidth(element[0], width);
    text += separator + element;
    taken.push_back(mark);
    prev = box;
    first = false;
  }
  if (first) return 0;
  memcpy(buffer, text.c_str(), text.size() + 1);
  // Conversion waits until the text is complete, since the letter and separator tests work on the
  // unconverted codes.
  if (DisplaysBig5()) ToDisplayCode(buffer, static_cast<int>(text.size()));
  marks_ = taken;
  return static_cast<int>(text.size());
}

int TypesetPages::MarkString(const char* search) {
  marks_.clear();
  if (!search || !search[0]) return 0;
  std::string wanted = search;
  // The page elements are compared unconverted, so the search text is brought to their code first.
  if (DisplaysBig5()) FromDisplayCode(&wanted[0], static_cast<int>(wanted.size()));
  struct Element {
    std::string text;
    wqb::MarkRecord mark;
  };
  std::vector<Element> elements;
  ResetWalk();
  char code[3];
  for (const uint16_t* p = NextTextElement(pageBuffer_, code); p; p = NextTextElement(p, code)) {
    wqb::MarkRecord mark = {
        state_.penX + state_.offsetX, state_.penY + state_.offsetY, {}, state_.font};
    memcpy(mark.text, code, 3);
    if (IsSpecialCode(code)) SpecialCodeToText(code);
    elements.push_back({code, mark});
  }
  // Every element is tried as the start of a match; a match continues
  // with the element after it, so back-to-back matches are all found.
  int count = 0;
  size_t i = 0;
  while (i < elements.size()) {
    size_t j = i, at = 0;
    for (;;) {
      while (at < wanted.size() && wanted[at] == ' ') ++at;
      if (at == wanted.size() || j == elements.size()) break;
      const std::string& t = elements[j].text;
      // An element must match whole, and one with empty text ends the attempt.
      if (t.empty() || wanted.compare(at, t.size(), t) != 0) break;
      at += t.size();
      ++j;
    }
    // A search of spaces alone reaches its end without using an element; requiring j > i rejects
    // it, and otherwise i = j would repeat forever.
    if (at == wanted.size() && j > i) {
      for (size_t k = i; k < j; ++k) marks_.push_back(elements[k].mark);
      ++count;
      // Resuming after the match keeps matches from overlapping: "aa" in "aaa" counts once.
      i = j;
    } else {
      ++i;
    }
  }
  return count;
}

// Takes the low byte of up to eight name words, stopping at a zero or a dot, so out needs 13
// bytes: eight, ".TIF" and the terminator.
char* TypesetPages::GetPictureFileName(const PictureRecord& record, char* out) const {
  int n = 0;
  while (n < 8 && (record.name[n] & 0xFF) && (record.name[n] & 0xFF) != '.') {
    out[n] = static_cast<char>(record.name[n] & 0xFF);
    ++n;
  }
  strcpy(out + n, ".TIF");
  return out;
}

bool TypesetPages::GetPagePictureFileName(int i, char* out) const {
  const PictureRecord* r = GetPicture(i);
  if (!r) {
    out[0] = 0;
    return false;
  }
  GetPictureFileName(*r, out);
  return true;
}

PageRect TypesetPages::GetPagePictureInfo(int i) const {
  const PictureRecord* p = GetPicture(i);
  if (!p) return PageRect{0, 0, 0, 0};
  // Only the low 14 bits count as position or size: 0x4064 is read as 100.
  int x = p->x & 0x3FFF, y = p->y & 0x3FFF;
  PageRect r = {x, y, x + (p->width & 0x3FFF), y + (p->height & 0x3FFF)};
  MapPageRect(&r);
  return r;
}
