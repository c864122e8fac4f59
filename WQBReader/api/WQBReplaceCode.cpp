// Code replacement in the document's file, and the page lookup by flag.
#include <stdio.h>
#include <string.h>

#include <string>

#include "CWQBFile.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return 0;
}

// Two characters a byte, the high nibble first; a last odd one is left out.
std::string HexBytes(const char* text) {
  std::string bytes;
  for (size_t i = 0; text[i] && text[i + 1]; i += 2) {
    bytes += static_cast<char>(HexDigit(text[i]) << 4 | HexDigit(text[i + 1]));
  }
  return bytes;
}

}  // namespace

int CWQBFile::ReplaceCharCode(const char* hexText, unsigned short code) {
  if (!file_ || !hexText) return 0;
  const std::string bytes = HexBytes(hexText);
  if (bytes.empty()) return 0;
  // One handle for reading and writing while the pages are rewritten; the
  // document and its container read through it, and then through the
  // read-only handle that replaces it.
  FILE* writable = fopen(path_, "r+b");
  if (!writable) return 0;
  fclose(file_);
  file_ = writable;
  container_.Reattach(file_);
  const int current = curPage_;
  const int shown = showPictures_;
  showPictures_ = 0;  // the walk needs the streams only
  int replaced = 0;
  for (int i = 0; i < pageCount_; ++i) {
    if (LoadPageData(i, "", nullptr)) replaced += ReplaceInPage(bytes.data(), bytes.size(), code);
  }
  showPictures_ = shown;
  fclose(file_);
  file_ = fopen(path_, "rb");
  container_.Reattach(file_);
  if (!file_) {
    CloseTypesetFile();
    return replaced;
  }
  LoadPageData(current, "", nullptr);
  return replaced;
}

int CWQBFile::ReplaceInPage(const char* bytes, size_t count, unsigned short code) {
  const unsigned char stored[2] = {static_cast<unsigned char>(code & 0xFF),
                                   static_cast<unsigned char>(code >> 8)};
  const uint32_t pageOffset = container_.Page(curPage_).dataOffset;
  int replaced = 0;
  ResetWalk();
  char text[3];
  for (const uint16_t* p = NextTextElement(pageBuffer_, text); p; p = NextTextElement(p, text)) {
    // The character's code, compared over its own length.
    const size_t n = strlen(text);
    if (n == 0 || n > count || memcmp(text, bytes, n) != 0) continue;
    const long at = static_cast<long>(pageOffset + 2 * static_cast<uint32_t>(p - pageBuffer_ - 1));
    if (fseek(file_, at, SEEK_SET) != 0 || fwrite(stored, 1, 2, file_) != 2) break;
    ++replaced;
  }
  fflush(file_);
  return replaced;
}

int CWQBFile::FindPageByFlag(int value) {
  if (curPage_ < 0 || curPage_ >= container_.PageCount()) return 0;
  if (container_.Page(curPage_).pageFlag == 0) return value;
  for (int i = 0; i < container_.PageCount(); ++i) {
    if (container_.Page(i).pageFlag == value) return i;
  }
  return 0;
}
