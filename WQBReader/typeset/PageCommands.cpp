/*
 * Measures the elements of a page's command stream, so that a reader can step from one element to
 * the next. A command word is looked up in a table of rows, and the rule of its row turns into an
 * operand count, reading operand words where the count depends on them. Those reads go through a
 * callback, so one set of rules serves a file stream as well as a buffer in memory. For a buffer,
 * the element length adds the command word itself and also covers x-words, which have no row.
 * Nothing here keeps state or consumes input.
 */
#include "PageCommands.h"

namespace {

using R = wqb::OperandRule;
using O = wqb::PageOp;

// Ranges are inclusive and do not overlap. The fourth column counts only under kFixed and is 0 in
// the other rows. Rows with kNone still matter: their operand count lets a reader step over a
// command that has no effect.
const wqb::PageCommand kCommands[] = {
    {0x8001, 0x8001, R::kFixed, 1, O::kSetY},
    {0x8002, 0x8002, R::kFixed, 1, O::kFontCode},
    {0x8003, 0x8003, R::kFixed, 1, O::kPageSize},
    {0x8004, 0x8004, R::kFixed, 1, O::kEndPage},
    {0x8005, 0x8005, R::kFixed, 0, O::kEndDocument},
    {0x8006, 0x8008, R::kExtended, 0, O::kRule},
    {0x800A, 0x800A, R::kFixed, 13, O::kPicture},
    {0x800B, 0x800B, R::kFixed, 11, O::kEllipse},
    {0x800C, 0x800D, R::kFixed, 5, O::kBracket},
    {0x8010, 0x8011, R::kExtended, 0, O::kCornerBox},
    {0x8012, 0x8012, R::kExtended, 0, O::kRule},
    {0x8013, 0x8013, R::kPointList, 0, O::kLinePath},
    {0x8014, 0x8014, R::kPointList, 0, O::kNone},
    {0x8015, 0x8015, R::kExtended, 0, O::kRule},
    {0x8016, 0x8016, R::kExtended, 0, O::kFrame},
    {0x8017, 0x8017, R::kExtended, 0, O::kBox},
    {0x8018, 0x8018, R::kFixed, 1, O::kVerticalOn},
    {0x8019, 0x8019, R::kFixed, 1, O::kVerticalOff},
    {0x801A, 0x801A, R::kFixed, 3, O::kPushOffset},
    {0x801B, 0x801B, R::kFixed, 1, O::kPopOffset},
    {0x801C, 0x801C, R::kFixed, 1, O::kFontNumber},
    {0x801D, 0x801D, R::kFixed, 1, O::kSecondFont},
    {0x801F, 0x801F, R::kPointList, 0, O::kPolyline},
    {0x8020, 0x8020, R::kFixed, 5, O::kTypesetBox},
    {0x8021, 0x8021, R::kFixed, 1, O::kWeight},
    {0x8024, 0x8024, R::kFixed, 1, O::kSlant},
    {0x8025, 0x8025, R::kFixed, 1, O::kRotation},
    {0x8028, 0x8028, R::kExtendedFF, 0, O::kArrowLine},
    {0x8029, 0x8029, R::kExtendedFF, 0, O::kLine},
    {0x802A, 0x802A, R::kExtendedFF, 0, O::kLineEx},
    {0x802B, 0x802B, R::kPolygon, 0, O::kPolygon},
    {0x802C, 0x802C, R::kFixed, 7, O::kNone},
    {0x8036, 0x8036, R::kFixed, 9, O::kNone},
    {0x803B, 0x803B, R::kFixed, 7, O::kNone},
    {0x8042, 0x8042, R::kFixed, 3, O::kTypeSizeHalf},
    {0x8048, 0x8048, R::kFixed, 11, O::kNone},
    {0x8050, 0x8050, R::kFixed, 3, O::kRadicalHook},
    {0x8051, 0x8051, R::kFixed, 3, O::kSymbolGlyph},
    {0x8063, 0x8063, R::kFixed, 1, O::kEmphasis},
    {0x8065, 0x8065, R::kFixed, 1, O::kRotation},
    {0x8067, 0x8067, R::kFixed, 1, O::kYAdjust},
    {0x8070, 0x8070, R::kFixed, 1, O::kWidth},
    {0x8071, 0x8071, R::kFixed, 1, O::kHeight},
    {0x8090, 0x8090, R::kFixed, 5, O::kRadical},
    {0x809A, 0x809A, R::kFixed, 17, O::kPictureLong},
    {0x80CC, 0x80CC, R::kFixed, 3, O::kNone},
    {0x80F7, 0x80F7, R::kByVariant, 0, O::kNone},
    {0x80FF, 0x80FF, R::kFixed, 1, O::kColour},
    {0x810A, 0x810A, R::kLongName, 0, O::kPictureNamed},
    {0x81FF, 0x81FF, R::kFixed, 3, O::kNone},
    {0xC000, 0xC001, R::kFixed, 1, O::kArrowHead},
    {0xC052, 0xC052, R::kFixed, 3, O::kNone},
    {0xFFFD, 0xFFFE, R::kFixed, 1, O::kArrowHead},
};

// 0x8009, for example, is in no row, so it measures as one command word plus one operand.
const wqb::PageCommand kOther = {0, 0, R::kFixed, 1, O::kNone};

}  // namespace

// Past the end, *word keeps its old value, so a caller must test the result first.
bool PeekBufferWords(void* source, size_t i, uint16_t* word) {
  const wqb::OperandBuffer* b = static_cast<const wqb::OperandBuffer*>(source);
  if (i >= b->avail) return false;
  *word = b->p[i];
  return true;
}

const wqb::PageCommand& FindPageCommand(uint16_t command) {
  for (const wqb::PageCommand& c : kCommands) {
    if (command >= c.first && command <= c.last) return c;
  }
  return kOther;
}

// n stays -1 when a word the rule needs cannot be read, and the check at the end turns that, or a
// count above limit, into -1.
long OperandCount(uint16_t command, int variant, OperandPeek peek, void* source, size_t limit) {
  const wqb::PageCommand& c = FindPageCommand(command);
  long n = -1;
  uint16_t w = 0;
  switch (c.rule) {
    case R::kFixed:
      n = c.count;
      break;
    case R::kExtended:
    case R::kExtendedFF: {
      // Headerless (variant 0) streams mark the extension with 0xFFFF only.
      uint16_t mark = (c.rule == R::kExtendedFF || variant == 0) ? 0xFFFF : wqb::kEndWord;
      // A w5 that cannot be read counts as unmarked, which gives 5. A w5 of 0xFF00 gives 7 under
      // kExtended in variant 1, but 5 in variant 0.
      n = (peek(source, 5, &w) && w >= mark) ? 7 : 5;
      break;
    }
    case R::kPointList:
      // The search starts at w1, so w0 never ends the list. An end word at w3 gives 5: w0 to w3
      // and one more. With no end word below limit, n stays -1.
      for (size_t i = 1; i < limit; ++i) {
        if (!peek(source, i, &w)) return -1;
        if (w >= wqb::kEndWord) {
          n = static_cast<long>(i) + 2;
          break;
        }
      }
      break;
    case R::kPolygon:
      // A w1 of 4 gives 3 + 8 = 11 words.
      if (peek(source, 1, &w)) n = 3 + 2L * w;
      break;
    case R::kLongName:
      // A name of 9 bytes gives 7 + 4 + 1 = 12 words.
      if (peek(source, 6, &w)) n = 7 + w / 2 + 1;
      break;
    case R::kByVariant:
      n = variant == 2 ? 1 : 3;
      break;
  }
  // A count equal to limit still passes.
  if (n < 0 || static_cast<size_t>(n) > limit) return -1;
  return n;
}

long ElementLength(const uint16_t* p, size_t avail, int variant) {
  if (avail == 0) return -1;
  // An x-word at the very end of the buffer counts as standing alone, since no code word can be
  // seen after it.
  if (p[0] < 0x8000) return (avail > 1 && IsCharacterCode(p[1])) ? 2 : 1;
  wqb::OperandBuffer b = {p + 1, avail - 1};
  // The command word takes one of the avail words, so the limit is one less. 0x8001 gives 2 when
  // avail is 2, and -1 when avail is 1.
  long n = OperandCount(p[0], variant, PeekBufferWords, &b, avail - 1);
  return n < 0 ? -1 : n + 1;
}

// The end of the buffer stops the count just as an end word does. Four or five words before the
// end both give 3, and none gives 1.
int PointListLength(const uint16_t* p, size_t avail) {
  size_t k = 0;
  while (1 + k < avail && p[1 + k] < wqb::kEndWord) ++k;
  return static_cast<int>((k + 2) / 2);
}
