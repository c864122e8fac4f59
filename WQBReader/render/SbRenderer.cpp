/*
 * Walks the word stream of a variant 0 page and draws it as it goes. A word below 0x8000 is the
 * pen's x and is followed by a character word; any other is looked up in a table of word ranges,
 * whose handler changes the shared state or draws. Many handlers are inherited from
 * TypesetInterpreter, while page size, page end and offsets have their own versions here. The walk
 * stops at an end command, at the end of the words or before an element that would run past them,
 * and then closes through Finish.
 */
#include "SbRenderer.h"

#include "../draw/Drawing.h"

namespace wqb {

using S = SbRenderer;

// Operand counts come from the shared command table (variant 0).
const S::SbCommand S::kCommands[] = {
    {0x8001, 0x8001, &S::SetY},        {0x8002, 0x8002, &S::FontCode},
    {0x8003, 0x8003, &S::PageSize},    {0x8004, 0x8005, &S::Done},
    {0x8006, 0x8008, &S::Rule},        {0x800A, 0x800A, &S::Picture},
    {0x800B, 0x800B, nullptr},         {0x800C, 0x800D, &S::Bracket},
    {0x8010, 0x8011, &S::CornerBox},   {0x8016, 0x8017, &S::Frame},
    {0x8018, 0x8018, &S::VerticalOn},  {0x8019, 0x8019, &S::VerticalOff},
    {0x801A, 0x801A, &S::SbPush},      {0x801B, 0x801B, &S::SbPop},
    {0x801C, 0x801C, &S::FontNumber},  {0x8020, 0x8020, &S::SbBox},
    {0x8024, 0x8024, &S::Slant},       {0x8025, 0x8025, &S::Rotation},
    {0x8028, 0x8028, &S::ArrowLine},   {0x8029, 0x8029, &S::Line},
    {0x802A, 0x802A, &S::LineEx},      {0x8050, 0x8050, &S::RadicalHook},
    {0x8051, 0x8051, &S::SymbolGlyph}, {0x8065, 0x8065, &S::Rotation},
    {0x8070, 0x8070, &S::Width},       {0x8071, 0x8071, &S::Height},
    {0xC000, 0xC001, &S::ArrowHead},   {0xC052, 0xC052, nullptr},
};

const S::SbCommand* S::Find(uint16_t word) {
  for (const SbCommand& c : kCommands) {
    if (word >= c.first && word <= c.last) return &c;
  }
  return nullptr;
}

void S::Run() {
  const uint16_t* p = begin_;
  while (!done_ && p < end_) {
    size_t avail = static_cast<size_t>(end_ - p);
    uint16_t w = p[0];
    if (w < 0x8000) {
      // An x as the very last word has no character behind it, so the walk ends.
      if (avail < 2) break;
      state_.penX = w;
      SbCharacter(p[1]);
      p += 2;
      continue;
    }
    const SbCommand* c = Find(w);
    // An unlisted word is taken as two words, itself and one operand. A listed one without a
    // handler still gets its length from the command table.
    long length = c ? ElementLength(p, avail, 0) : 2;
    if (length < 0 || static_cast<size_t>(length) > avail) break;  // past the words loaded
    if (c && c->handler) (this->*(c->handler))(p + 1, length - 1);
    p += length;
  }
  Finish();
}

void S::SbCharacter(uint16_t word) {
  // The high byte comes first: 0xB0A1 becomes the bytes B0 A1.
  char code[3] = {static_cast<char>(word >> 8), static_cast<char>(word & 0xFF), 0};
  if (CWitsS72::IsUserDefinedChar(code)) {
    AddSupplementary(word);
    page_.DrawGlyphChar(dc_, state_.penX, state_.penY, code);
  } else if (page_.IsSpecialCode(code)) {
    page_.MapSpecialCode(code);
    font_.glyphClass = 3;
    page_.DrawCharacterBasic(dc_, state_.penX, state_.penY, code, 0);
  } else {
    AddContext(code);
    font_.glyphClass = 2;
    // A code with a first byte of 0x80 or less enters the context but is not drawn.
    if (static_cast<uint8_t>(code[0]) > 0x80) {
      page_.DrawCharacterBasic(dc_, state_.penX, state_.penY, code, 0);
    }
  }
}

void S::PageSize(const uint16_t* ops, long) {
  if (ops[0] == 0) return;
  _SB_FILE_HEAD_ head = page_.GetFileHeader();
  // A width still at zero is filled first, then the height, each with 20 added: 1000 is stored as
  // 1020. Once both are set, further values change nothing.
  if (head.width == 0) {
    head.width = static_cast<uint16_t>(ops[0] + 20);
  } else if (head.height == 0) {
    head.height = static_cast<uint16_t>(ops[0] + 20);
  }
  page_.SetFileHeader(head);
}

void S::Done(const uint16_t*, long) { done_ = true; }

void S::SbPush(const uint16_t* ops, long) {
  int16_t dx = static_cast<int16_t>(ops[1]), dy = static_cast<int16_t>(ops[2]);
  state_.offsetX += dx;
  state_.offsetY += dy;
  if (state_.offsetDepth < kOffsetStackDepth) {  // deeper pushes are not kept
    state_.offsetStack[state_.offsetDepth][0] = dx;
    state_.offsetStack[state_.offsetDepth][1] = dy;
    ++state_.offsetDepth;
  }
  // Keeps the sums within 14 bits: 0x3FF0 plus 0x20 wraps to 0x10, and -1 becomes 0x3FFF.
  state_.offsetX &= 0x3FFF;
  state_.offsetY &= 0x3FFF;
}

// Drops all pushes at once: after two pushes a single pop brings the offset back to zero.
void S::SbPop(const uint16_t*, long) { state_.offsetX = state_.offsetY = state_.offsetDepth = 0; }

void S::SbBox(const uint16_t* ops, long) {
  draw_.DrawSbBox(dc_, ops[0], ops[1], ops[2], ops[3], ops[4]);
}

}  // namespace wqb
