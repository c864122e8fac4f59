// The loader of variant 3: reads the second typesetting family's commands
// and writes their equivalents in the common command set.
#include <string.h>

#include "PageCommands.h"
#include "TypesetPages.h"
#include "WordStream.h"

namespace {

enum class Action : uint8_t {
  kKeep,      // written as read
  kDrop,      // read and not written
  kSkip,      // skipped up to the next command word
  kFontCode,  // 0x8002: font number and type sizes
  kEndPage,
  kEndDocument,
  kRule,     // 0x8006, 0x8007: first operand becomes 1
  kOutline,  // 0x8010: rectangle as a closed point list
  kSizes,    // 0x8042: type sizes in halves
};

struct SecondFamilyCommand {
  uint16_t first, last;
  uint8_t operands;  // operand words read from the file
  Action action;
};

const SecondFamilyCommand kSecondFamily[] = {
    {0x8002, 0x8002, 1, Action::kFontCode},    {0x8004, 0x8004, 1, Action::kEndPage},
    {0x8005, 0x8005, 0, Action::kEndDocument}, {0x8006, 0x8007, 5, Action::kRule},
    {0x8008, 0x8008, 7, Action::kKeep},        {0x800A, 0x800A, 13, Action::kKeep},
    {0x800D, 0x800D, 5, Action::kKeep},        {0x8010, 0x8010, 7, Action::kOutline},
    {0x8012, 0x8012, 0, Action::kSkip},        {0x8014, 0x8015, 0, Action::kSkip},
    {0x8016, 0x8017, 5, Action::kKeep},        {0x801A, 0x801A, 3, Action::kKeep},
    {0x801F, 0x801F, 3, Action::kDrop},        {0x8020, 0x8020, 5, Action::kKeep},
    {0x8022, 0x8022, 1, Action::kDrop},        {0x8028, 0x8028, 7, Action::kKeep},
    {0x8042, 0x8042, 3, Action::kSizes},       {0x8043, 0x8043, 11, Action::kDrop},
    {0x8090, 0x8090, 5, Action::kKeep},        {0x80F0, 0x80F0, 11, Action::kDrop},
    {0x80F2, 0x80F2, 9, Action::kDrop},        {0x80F3, 0x80F6, 1, Action::kDrop},
    {0x80F7, 0x80F7, 3, Action::kDrop},        {0x80F8, 0x80F8, 1, Action::kDrop},
};

const SecondFamilyCommand kOtherCommand = {0, 0, 1, Action::kKeep};

const SecondFamilyCommand& FindSecondFamily(uint16_t command) {
  for (const SecondFamilyCommand& c : kSecondFamily) {
    if (command >= c.first && command <= c.last) return c;
  }
  return kOtherCommand;
}

}  // namespace

long SecondFamilyOperandCount(uint16_t command) {
  const SecondFamilyCommand& c = FindSecondFamily(command);
  return c.action == Action::kSkip ? -1 : c.operands;
}

// Writes a translated command only with the operand words that the common
// command table reads for it, so that every later walk stays in step: extra
// words are cut, and a command that would need more words than it has is
// not written. False when the page buffer is full.
bool TypesetPages::PutChecked(const uint16_t* words, size_t n) {
  long need = ElementLength(words, n, docType_);
  if (need < 0) return true;
  return Put(words, static_cast<size_t>(need));
}

int TypesetPages::RunTranslatingLoader() {
  WordStream in(file_);
  BeginLoad();
  for (;;) {
    uint16_t w;
    if (!in.Next(&w)) return EndLoad(1);
    if (w < 0x8000) {
      bool ended = false;
      if (!TakeCharacter(in, w, &ended)) return ended ? EndLoad(1) : Overflow(in, 1);
      continue;
    }
    const SecondFamilyCommand& c = FindSecondFamily(w);
    if (c.action == Action::kSkip) {
      SkipToCommand(in);
      continue;
    }
    uint16_t out[16] = {w};
    uint16_t* t = out + 1;
    for (size_t i = 0; i < c.operands; ++i) {
      if (!in.Next(&t[i])) return EndLoad(1);  // truncated: not kept
    }
    bool fits = true;
    switch (c.action) {
      case Action::kKeep:
        fits = PutChecked(out, 1 + c.operands);
        if (fits && w == 0x800A) NotePicture(w, t, 13);
        if (w == 0x801C) state_.font.fontNumber = static_cast<int16_t>(t[0]);
        break;
      case Action::kDrop:
      case Action::kSkip:
        break;
      case Action::kFontCode: {
        uint16_t h = (t[0] >> 5) & 31, v = t[0] & 31;
        TypeSizeToPage(&h, &v);
        state_.font.fontNumber = static_cast<int16_t>(t[0] >> 10);
        state_.font.width = static_cast<int16_t>(h);
        state_.font.height = static_cast<int16_t>(v);
        uint16_t words[6] = {0x801C, static_cast<uint16_t>(t[0] >> 10), 0x8070, h, 0x8071, v};
        fits = Put(words, 6);
        break;
      }
      case Action::kEndPage:
        Put(out, 2);
        return EndLoad(0);
      case Action::kEndDocument:
        Put(out, 1);
        return EndLoad(1);
      case Action::kRule:
        t[0] = 1;
        fits = PutChecked(out, 6);
        break;
      case Action::kOutline: {
        // Style word, the five corners of the closed outline, an end word
        // and the word after it.
        uint16_t words[14] = {0x8013, t[0], t[1], t[2], t[3], t[2],          t[3],
                              t[4],   t[1], t[4], t[1], t[2], wqb::kEndWord, 0};
        fits = PutChecked(words, 14);
        break;
      }
      case Action::kSizes:
        state_.font.width = static_cast<int16_t>(t[1] >> 1);
        state_.font.height = static_cast<int16_t>(t[2] >> 1);
        fits = PutChecked(out, 4);
        break;
    }
    if (!fits) return Overflow(in, 1 + c.operands);
  }
}
