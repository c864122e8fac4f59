// The text walk: steps through the current page one character at a time,
// with the shared command table, bounded by the words in the page buffer.
#include "PageCommands.h"
#include "TypesetPages.h"

void TypesetPages::ResetWalk() {
  // The offset stack itself needs no clearing, because a depth of 0 puts its old entries out of
  // use.
  state_.penX = state_.penY = 0;
  state_.offsetX = state_.offsetY = 0;
  state_.offsetDepth = 0;
  state_.yAdjust = 0;
  state_.font = wqb::FontState();
}

// Position and font build up in state_ from one call to the next, so a walk starts with ResetWalk
// and pageBuffer_, then passes each returned pointer back in. Null means the walk is over.
const uint16_t* TypesetPages::NextTextElement(const uint16_t* pos, char code[3]) {
  if (!pageBuffer_) return nullptr;
  const uint16_t* end = pageBuffer_ + pageWords_;
  bool firstForm = docType_ == 0 || docType_ == 1;
  wqb::FontState& f = state_.font;
  while (pos >= pageBuffer_ && pos < end) {
    size_t avail = static_cast<size_t>(end - pos);
    uint16_t w = pos[0];
    if (w < 0x8000) {
      if (avail < 2) return nullptr;
      if (!IsCharacterCode(pos[1])) {  // a position only
        // Only one word is passed, so the next one is examined afresh as a position or a command.
        ++pos;
        continue;
      }
      state_.penX = w;
      // The adjustment is used once but stays in penY: 500 with -20 puts this character and those
      // after it at 480, until the next kSetY.
      state_.penY += state_.yAdjust;
      state_.yAdjust = 0;
      code[0] = static_cast<char>(pos[1] >> 8);
      code[1] = static_cast<char>(pos[1] & 0xFF);
      code[2] = 0;
      return pos + 2;
    }
    long n = ElementLength(pos, avail, docType_);
    // The length is settled before any operand is read; a negative one ends the walk.
    if (n < 0) return nullptr;
    const uint16_t* op = pos + 1;
    switch (FindPageCommand(w).op) {
      case wqb::PageOp::kEndPage:
      case wqb::PageOp::kEndDocument:
        return nullptr;
      case wqb::PageOp::kSetY:
        state_.penY = op[0] & 0x3FFF;
        break;
      case wqb::PageOp::kFontCode: {
        // The word holds six bits of font number and two five-bit size codes: 0x0C63 gives font 3
        // and size codes 3 and 3.
        uint16_t h = (op[0] >> 5) & 31, v = op[0] & 31;
        TypeSizeToPage(&h, &v);
        f.fontNumber = static_cast<int16_t>(op[0] >> 10);
        f.width = static_cast<int16_t>(h);
        f.height = static_cast<int16_t>(v);
        break;
      }
      case wqb::PageOp::kPageSize:
        if (!firstForm || op[0] == 0) break;
        // The first non-zero operand fills a missing width, the next a missing height. Once both
        // are set, walking the page again changes nothing.
        if (head_.width == 0) {
          head_.width = static_cast<uint16_t>(op[0] + 20);
        } else if (head_.height == 0) {
          head_.height = static_cast<uint16_t>(op[0] + 20);
        }
        break;
      case wqb::PageOp::kVerticalOn:
        f.vertical = 1;
        break;
      case wqb::PageOp::kVerticalOff:
        f.vertical = 0;
        break;
      case wqb::PageOp::kPushOffset:
        state_.offsetX += static_cast<int16_t>(op[1]);
        state_.offsetY += static_cast<int16_t>(op[2]);
        if (state_.offsetDepth < wqb::kOffsetStackDepth) {  // deeper pushes are not kept
          state_.offsetStack[state_.offsetDepth][0] = static_cast<int16_t>(op[1]);
          state_.offsetStack[state_.offsetDepth][1] = static_cast<int16_t>(op[2]);
          ++state_.offsetDepth;
        }
        // The sum wraps at 14 bits in these forms: 16380 + 10 becomes 6.
        if (firstForm) state_.offsetX &= 0x3FFF, state_.offsetY &= 0x3FFF;
        break;
      case wqb::PageOp::kPopOffset:
        if (firstForm) {
          // In the first forms one pop drops every level, while the others take back only the
          // latest push.
          state_.offsetX = state_.offsetY = state_.offsetDepth = 0;
        } else if (state_.offsetDepth > 0) {
          --state_.offsetDepth;
          state_.offsetX -= state_.offsetStack[state_.offsetDepth][0];
          state_.offsetY -= state_.offsetStack[state_.offsetDepth][1];
          // Pushes beyond the stack's depth were added but not stored, so reaching depth 0 clears
          // whatever they left over.
          if (state_.offsetDepth == 0) state_.offsetX = state_.offsetY = 0;
        }
        break;
      case wqb::PageOp::kSlant:
        if (firstForm) {
          int v = op[0] & 0xFF;
          // Values up to 15 slant one way, larger ones the other, in tenths: 15 gives 150 and 20
          // gives -50.
          f.slant = static_cast<int16_t>((v > 15 ? -(v - 15) : v) * 10);
        }
        break;
      case wqb::PageOp::kRotation:
        if (firstForm) f.rotation = static_cast<int16_t>(-(op[0] & 0x1FF) * 10);
        break;
      case wqb::PageOp::kFontNumber:
        f.fontNumber = static_cast<int16_t>(op[0]);
        break;
      case wqb::PageOp::kSecondFont:
        f.secondFont = static_cast<int16_t>(op[0]);
        break;
      case wqb::PageOp::kTypeSizeHalf:
        f.width = static_cast<int16_t>(op[1] / 2);
        f.height = static_cast<int16_t>(op[2] / 2);
        break;
      case wqb::PageOp::kYAdjust:
        state_.yAdjust = static_cast<int16_t>(op[0]);
        break;
      case wqb::PageOp::kWidth:
        f.width = static_cast<int16_t>(op[0]);
        break;
      case wqb::PageOp::kHeight:
        f.height = static_cast<int16_t>(op[0]);
        break;
      default:
        break;
    }
    pos += n;
  }
  return nullptr;
}
