// Copies the text of every page of a document through Reader.dll as the
// viewer's text tool copies it: the whole page selected with the rectangle
// at 100 %. For a look beside other readers' text (tools/copy-survey); not
// a test.
// Usage: CopyPages <document> <output>
// The output is UTF-8 with a form feed after each page. The copied GB
// bytes are converted pair by pair through code page 936: a byte that is
// no character (a lead byte without its trail byte, say) is written as
// U+FFFD, a byte below 0x20 other than the "\r\n" between lines as its
// control picture (U+2400 + the byte), so that a form feed only ends a
// page; "\r\n" is written as "\n".
// Exit status: 0 copied, 1 Reader.dll not loaded, 2 the document not
// opened, 3 the output not written, 4 usage.
#include <stdio.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FlatFunctions.h"

namespace {

// One character of code page 936, or U+FFFD.
wchar_t FromGb(const char* bytes, int n) {
  wchar_t c = 0;
  if (MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes, n, &c, 1) != 1) return 0xFFFD;
  return c;
}

std::wstring Decoded(const std::string& gb) {
  std::wstring out;
  for (size_t i = 0; i < gb.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(gb[i]);
    const unsigned char next = i + 1 < gb.size() ? static_cast<unsigned char>(gb[i + 1]) : 0;
    if (b == '\r' && next == '\n') {
      out += L'\n';
      ++i;
    } else if (b < 0x20) {
      out += static_cast<wchar_t>(0x2400 + b);
    } else if (b < 0x80) {
      out += static_cast<wchar_t>(b);
    } else if (b >= 0x81 && b <= 0xFE && next >= 0x40 && next <= 0xFE && next != 0x7F) {
      out += FromGb(gb.data() + i, 2);
      ++i;
    } else {
      out += FromGb(gb.data() + i, 1);
    }
  }
  return out;
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(n > 0 ? n : 0, '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr,
                        nullptr);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: CopyPages <document> <output>\n");
    return 4;
  }
  FlatApi flat;
  if (!flat.Load()) {
    fprintf(stderr, "not found: %s\n", flat.missing.c_str());
    return 1;
  }
  CReader* doc = flat.Open(argv[1]);
  if (!doc) {
    fprintf(stderr, "not opened: %s\n", argv[1]);
    return 2;
  }
  FILE* out = fopen(argv[2], "wb");
  if (!out) {
    fprintf(stderr, "cannot write %s\n", argv[2]);
    flat.Close(doc);
    return 3;
  }
  const int pages = flat.GetPageCount(doc);
  std::vector<char> buffer(65536);
  for (int page = 1; page <= pages; ++page) {
    std::string copied;
    if (flat.GetPage(doc, page) == 1) {
      flat.SetScale(doc, 100);
      POINT origin = {0, 0};
      flat.SetViewOffset(doc, &origin);
      const SIZE size = flat.GetCurPageSize(doc);
      RECT all = {0, 0, size.cx * 4 / 3 + 1, size.cy * 4 / 3 + 1};
      buffer[0] = 0;
      flat.SelectText(doc, &all, 1, buffer.data(), static_cast<int>(buffer.size()));
      buffer.back() = 0;
      copied = buffer.data();
    } else {
      fprintf(stderr, "page %d not read\n", page);
    }
    const std::string text = Utf8(Decoded(copied)) + "\f";
    fwrite(text.data(), 1, text.size(), out);
    fflush(out);
  }
  flat.Close(doc);
  return fclose(out) == 0 ? 0 : 3;
}
