// The one table of page stream commands: for every command word, how many
// operand words follow it and what it does. The loaders, the renderers and
// the text walk all step through streams with it, so that they agree on
// where each element ends.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "WQBReaderApi.h"

namespace wqb {

// How the number of operand words of a command is found.
enum class OperandRule : uint8_t {
  kFixed,       // `count` words
  kExtended,    // 5, or 7 when w5 marks an extension (see OperandCount)
  kExtendedFF,  // 5, or 7 when w5 is 0xFFFF
  kPointList,   // w0, words up to and including the first end word, one more
  kPolygon,     // 3 + 2 * w1
  kLongName,    // 7 + w6 / 2 + 1 (w6 = name length in bytes)
  kByVariant,   // 1 in variant 2 documents, 3 in the others
};

// What a command does; the renderers and the text walk dispatch on it.
enum class PageOp : uint8_t {
  kNone,
  kSetY,      // current y = w0 (14-bit)
  kFontCode,  // font number and type-size codes packed in w0
  kPageSize,  // page size of a headerless stream (variant 0)
  kEndPage,
  kEndDocument,
  kRule,          // DrawRule
  kPicture,       // 13-word picture record
  kPictureLong,   // id, x, y, width, height in w0-w4, name in w9-w16
  kPictureNamed,  // id, x, y, width, height in w0-w4, name text after w6
  kEllipse,
  kBracket,
  kCornerBox,
  kLinePath,
  kFrame,
  kBox,
  kVerticalOn,
  kVerticalOff,
  kPushOffset,
  kPopOffset,
  kFontNumber,
  kSecondFont,
  kPolyline,
  kTypesetBox,
  kWeight,
  kSlant,
  kRotation,
  kArrowLine,
  kLine,
  kLineEx,
  kPolygon,
  kTypeSizeHalf,  // width = w1 / 2, height = w2 / 2
  kRadicalHook,
  kSymbolGlyph,
  kEmphasis,
  kYAdjust,
  kWidth,
  kHeight,
  kRadical,
  kColour,
  kArrowHead,
};

struct PageCommand {
  uint16_t first, last;  // command words covered, inclusive
  OperandRule rule;
  uint8_t count;  // operand words of kFixed
  PageOp op;
};

// Words at or above this end a point list.
const uint16_t kEndWord = 0xFF00;

}  // namespace wqb

// The table entry of a command word (a catch-all entry of one operand and
// no effect for words the table does not list).
WQBREADER_API const wqb::PageCommand& FindPageCommand(uint16_t command);

// Reads operand word i of the command being measured; false when the
// stream holds no such word.
typedef bool (*OperandPeek)(void* source, size_t i, uint16_t* word);

// Operand words of `command` in a document of `variant`. Words are read
// through `peek` as far as the rule needs. Returns -1 when the count
// cannot be known from the words available or exceeds `limit`.
WQBREADER_API long OperandCount(uint16_t command, int variant, OperandPeek peek, void* source,
                                size_t limit);

// Operand words held in a buffer: `avail` words at p. PeekBufferWords reads
// them as an OperandPeek whose source is an OperandBuffer.
namespace wqb {
struct OperandBuffer {
  const uint16_t* p;
  size_t avail;
};
}  // namespace wqb
WQBREADER_API bool PeekBufferWords(void* source, size_t i, uint16_t* word);

// True when the word after an x-word is a character code; otherwise the
// x-word stands alone and the next word starts the next element.
inline bool IsCharacterCode(uint16_t word) { return word >= 0x8000 && (word >> 8) != 0x80; }

// Words of the element at p (command with operands, x-word with its code
// word, or a lone x-word), or -1 when it runs past `avail` words.
WQBREADER_API long ElementLength(const uint16_t* p, size_t avail, int variant);

// Points of a point list that starts at p[1]: with k the words from p[1]
// up to the first end word, (k + 2) / 2.
WQBREADER_API int PointListLength(const uint16_t* p, size_t avail);

// Operand words that follow a command of the second typesetting family in
// its files; -1 for the commands whose words run up to the next command
// word (0x8000 to 0x9000).
WQBREADER_API long SecondFamilyOperandCount(uint16_t command);
