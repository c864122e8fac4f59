// The loaders that copy one page's command stream from the file into the
// page buffer, collecting picture records and supplementary characters.
#include <string.h>

#include "PageCommands.h"
#include "TypesetPages.h"
#include "WordStream.h"

int TypesetPages::LoadPageStream() {
  if (!file_ || !pageBuffer_) return 1;
  switch (docType_) {
    case 0:
      return RunLoader(Loader::kHeaderless);
    case 1:
    case 2:
    case 4:
      return RunLoader(Loader::kCommon);
    case 3:
      return RunTranslatingLoader();
    default:
      return 0;
  }
}

void TypesetPages::BeginLoad() {
  loadWritten_ = 0;
  pictureCount_ = 0;
  buZiCount_ = 0;
  contextIndex_ = -1;
  contextCount_ = 0;
}

int TypesetPages::EndLoad(int result) {
  pageWords_ = static_cast<int>(loadWritten_);
  return result;
}

bool TypesetPages::Put(const uint16_t* words, size_t n) {
  if (!Room(n)) return false;
  memcpy(pageBuffer_ + loadWritten_, words, n * 2);
  loadWritten_ += n;
  return true;
}

int TypesetPages::SkipToCommand(WordStream& in) {
  uint16_t w;
  while (in.Peek(0, &w)) {
    if (w >= 0x8000 && w <= 0x9000) return 0;
    in.Skip(1);
  }
  return -1;
}

void TypesetPages::NoteCharacter(uint16_t code) {
  char text[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  if (IsSupplementaryChar(text)) {
    contextIndex_ = -1;
    if (buZiCount_ >= kMaxBuZi) return;  // the table is full: not recorded
    buZi_[buZiCount_].code = code;
    buZi_[buZiCount_].font = static_cast<uint16_t>(state_.font.fontNumber);
    buZiContext_[buZiCount_][0] = 0;
    contextIndex_ = buZiCount_++;
    contextCount_ = 0;
    return;
  }
  if (contextIndex_ < 0) return;
  char* context = buZiContext_[contextIndex_];
  size_t len = strlen(context);
  context[len] = text[0];
  context[len + 1] = text[1];
  context[len + 2] = 0;
  if (++contextCount_ == kContextChars) contextIndex_ = -1;
}

// Ends a page whose next element, of which `consumed` words were read,
// does not fit into the page buffer: the element starts the next page, or,
// when not even an empty buffer holds it, it is dropped.
int TypesetPages::Overflow(WordStream& in, size_t consumed) {
  if (loadWritten_ > 0) in.Back(consumed);
  return EndLoad(0);
}

// Copies an x-word and, when the next word is a character code, the code
// word. False when the page buffer is full (*ended says nothing then) or
// the file ended inside the element (*ended set).
bool TypesetPages::TakeCharacter(WordStream& in, uint16_t xword, bool* ended) {
  uint16_t code;
  if (!in.Peek(0, &code)) {
    *ended = true;
    return false;
  }
  if (!IsCharacterCode(code)) return Put(&xword, 1);
  uint16_t element[2] = {xword, code};
  if (!Put(element, 2)) return false;
  in.Skip(1);
  NoteCharacter(code);
  return true;
}

void TypesetPages::AddPicture(const PictureRecord& record) {
  if (!pictures_ || pictureCount_ >= kMaxPictures) return;  // excess dropped
  pictures_[pictureCount_++] = record;
}

void TypesetPages::NotePicture(uint16_t command, const uint16_t* ops, size_t n) {
  PictureRecord r = {};
  switch (FindPageCommand(command).op) {
    case wqb::PageOp::kPicture:
      memcpy(&r, ops, sizeof r);
      break;
    case wqb::PageOp::kPictureLong:
      memcpy(&r, ops, 10);
      memcpy(r.name, ops + 9, sizeof r.name);
      break;
    case wqb::PageOp::kPictureNamed: {
      memcpy(&r, ops, 10);
      // The name text is 8-bit characters packed two to a word after w6;
      // the record keeps the part behind the last backslash, 7 characters.
      size_t len = ops[6];
      size_t avail = (n - 7) * 2;
      if (len > avail) len = avail;
      const uint8_t* text = reinterpret_cast<const uint8_t*>(ops + 7);
      size_t start = 0;
      for (size_t i = 0; i < len; ++i) {
        if (text[i] == 0) {
          len = i;
          break;
        }
        if (text[i] == '\\') start = i + 1;
      }
      for (size_t i = 0; i < 7 && start + i < len; ++i) r.name[i] = text[start + i];
      break;
    }
    default:
      return;
  }
  AddPicture(r);
}

int TypesetPages::RunLoader(Loader kind) {
  WordStream in(file_);
  BeginLoad();
  std::vector<uint16_t> element;
  for (;;) {
    uint16_t w;
    if (!in.Next(&w)) return EndLoad(1);
    if (w < 0x8000) {
      bool ended = false;
      if (!TakeCharacter(in, w, &ended)) return ended ? EndLoad(1) : Overflow(in, 1);
      continue;
    }
    if (kind == Loader::kCommon && w == 0x80F0) {
      // Skipped with everything up to the next command word.
      SkipToCommand(in);
      continue;
    }
    size_t room = Room(1) ? pageBufferWords_ - loadWritten_ - 1 : 0;
    long n = OperandCount(w, docType_, WordStream::PeekOperand, &in, room);
    if (n < 0) {
      // Either the file ends inside the element or it cannot fit.
      uint16_t probe;
      return in.Peek(room, &probe) ? Overflow(in, 1) : EndLoad(1);
    }
    element.assign(1, w);
    for (long i = 0; i < n; ++i) {
      uint16_t op;
      if (!in.Peek(i, &op)) return EndLoad(1);  // truncated: not kept
      element.push_back(op);
    }
    in.Skip(n);
    if (!Put(element.data(), element.size())) return Overflow(in, element.size());
    const uint16_t* ops = element.data() + 1;
    switch (FindPageCommand(w).op) {
      case wqb::PageOp::kEndPage:
        return EndLoad(0);
      case wqb::PageOp::kEndDocument:
        return EndLoad(1);
      case wqb::PageOp::kFontCode:
        state_.font.fontNumber = static_cast<int16_t>(ops[0] >> 10);
        break;
      case wqb::PageOp::kFontNumber:
        state_.font.fontNumber = static_cast<int16_t>(ops[0]);
        break;
      case wqb::PageOp::kPageSize:
        if (kind != Loader::kHeaderless || ops[0] == 0) break;
        if (head_.width == 0) {
          head_.width = static_cast<uint16_t>(ops[0] + 20);
        } else if (head_.height == 0) {
          head_.height = static_cast<uint16_t>(ops[0] + 20);
        }
        break;
      case wqb::PageOp::kPicture:
      case wqb::PageOp::kPictureLong:
      case wqb::PageOp::kPictureNamed:
        NotePicture(w, ops, n);
        break;
      default:
        break;
    }
  }
}
