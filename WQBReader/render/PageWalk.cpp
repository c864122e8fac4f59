/*
 * Prepares and closes one walk over a page's word stream and fills the page's tables on the way.
 * The constructor takes over the device resolution, resets the drawing state and bounds the
 * stream; a renderer then reads from begin_ to end_ and reports pictures and characters as it
 * meets them. The state belongs to the page and is held by reference, so without the reset one
 * walk would start with the leftovers of the last. Finish comes last, when the picture count is
 * final.
 */
#include "PageWalk.h"

#include <string.h>

#include "../draw/Drawing.h"

namespace wqb {

PageWalk::PageWalk(CWitsS72& page, HDC dc, const RECT& rect, int scrollX, int scrollY)
    : page_(page), dc_(dc), draw_(page.Drawing()), state_(page.State()), font_(state_.font) {
  page_.resX_ = GetDeviceCaps(dc, LOGPIXELSX);
  page_.resY_ = GetDeviceCaps(dc, LOGPIXELSY);

  state_.penX = state_.penY = 0;
  // The second font number is the one font setting carried over the reset.
  int16_t secondFont = font_.secondFont;
  font_ = FontState();
  font_.secondFont = secondFont;
  font_.weight = 400;
  secondFont = state_.lastFont.secondFont;
  state_.lastFont = FontState();
  state_.lastFont.secondFont = secondFont;
  state_.offsetX = state_.offsetY = 0;
  state_.offsetDepth = 0;
  state_.colour = 0xB000;
  state_.devLeft = rect.left;
  state_.devTop = rect.top;
  state_.devRight = rect.right;
  state_.devBottom = rect.bottom;
  state_.scrollX = scrollX;
  state_.scrollY = scrollY;
  page_.pictureCursor_ = 0;
  page_.buZiCount_ = 0;
  SetBkMode(dc, TRANSPARENT);

  if (page_.pageBuffer_) {
    // The smallest limit wins: a page length of 1000 gives 500 words, cut to 400 when pageWords_
    // is 400.
    long words = page_.pageLength_ / 2;
    if (words > page_.pageWords_) words = page_.pageWords_;
    if (static_cast<size_t>(words) > page_.pageBufferWords_) words = page_.pageBufferWords_;
    if (words < 0) words = 0;
    begin_ = page_.pageBuffer_;
    end_ = begin_ + words;
  }
}

void PageWalk::StorePicture(const PictureRecord& stream) {
  // Slots from the name's NUL on are cleared: the table keeps no stream
  // words past the name.
  PictureRecord record = stream;
  bool ended = false;
  for (uint16_t& slot : record.name) {
    ended = ended || (slot & 0xFF) == 0;
    if (ended) slot = 0;
  }
  if (page_.pictures_ && page_.pictureCursor_ < CWitsS72::kMaxPictures) {
    page_.pictures_[page_.pictureCursor_] = record;
    ++page_.pictureCursor_;
  }
  draw_.DrawPicture(dc_, record);
}

void PageWalk::AddSupplementary(uint16_t code) {
  // Ends the previous character's context first, so that with a full table the following text is
  // not added to it.
  contextIndex_ = -1;
  if (page_.buZiCount_ >= CWitsS72::kMaxBuZi) return;  // further ones are not kept
  int i = page_.buZiCount_++;
  page_.buZi_[i].code = code;
  page_.buZi_[i].font = static_cast<uint16_t>(font_.fontNumber);
  page_.buZiContext_[i][0] = 0;
  contextIndex_ = i;
  contextCount_ = 0;
}

void PageWalk::AddContext(const char* code) {
  if (contextIndex_ < 0) return;
  char* context = page_.buZiContext_[contextIndex_];
  size_t used = strlen(context);
  size_t n = strnlen(code, 2);
  // A character that does not fit is left out whole, but still counts towards kContextChars.
  if (used + n < CWitsS72::kContextBytes) {
    memcpy(context + used, code, n);
    context[used + n] = 0;
  }
  if (++contextCount_ >= CWitsS72::kContextChars) contextIndex_ = -1;
}

void PageWalk::Finish() {
  page_.pictureCount_ = page_.pictureCursor_;
  page_.DrawMarks(dc_);
}

}  // namespace wqb
