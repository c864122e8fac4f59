#include "ChineseCMaps.h"

#include <stdint.h>
#include <string.h>

#include "CodePageTables.h"

namespace pvx {

namespace {

struct CMapName {
  const char* name;
  TextEncoding encoding;
};

const CMapName kCMapNames[] = {
    {"UniGB-UCS2-H", TextEncoding::kUcs2},    {"UniGB-UCS2-V", TextEncoding::kUcs2},
    {"UniCNS-UCS2-H", TextEncoding::kUcs2},   {"UniCNS-UCS2-V", TextEncoding::kUcs2},
    {"UniGB-UTF16-H", TextEncoding::kUtf16},  {"UniGB-UTF16-V", TextEncoding::kUtf16},
    {"UniCNS-UTF16-H", TextEncoding::kUtf16}, {"UniCNS-UTF16-V", TextEncoding::kUtf16},
    {"ETen-B5-H", TextEncoding::kBig5},       {"ETen-B5-V", TextEncoding::kBig5},
    {"ETenms-B5-H", TextEncoding::kBig5},     {"ETenms-B5-V", TextEncoding::kBig5},
    {"B5pc-H", TextEncoding::kBig5},          {"B5pc-V", TextEncoding::kBig5},
    {"HKscs-B5-H", TextEncoding::kBig5},      {"HKscs-B5-V", TextEncoding::kBig5},
};

void AppendUnknown(std::string* out) { out->push_back('?'); }

// Big-endian 2-byte units; a lone odd byte at the end is dropped. With
// pairs, a high surrogate and the low one after it are one character.
void ConvertUnits(const unsigned char* b, size_t length, bool pairs, std::string* out) {
  const size_t units = length / 2;
  for (size_t i = 0; i < units; ++i) {
    const uint16_t u = static_cast<uint16_t>(b[2 * i] << 8 | b[2 * i + 1]);
    if (pairs && IsHighSurrogate(u) && i + 1 < units &&
        IsLowSurrogate(b[2 * i + 2] << 8 | b[2 * i + 3])) {
      ++i;  // beyond the BMP, so no GB code
      AppendUnknown(out);
    } else {
      AppendGbCharacter(u, out);
    }
  }
}

// Bytes below 0x80 alone; a lead 0x81..0xFE with the byte after it; 0x80
// and 0xFF alone, without a GB code. A lead at the end is dropped.
void ConvertBig5(const unsigned char* b, size_t length, std::string* out) {
  size_t i = 0;
  while (i < length) {
    const unsigned c = b[i];
    if (c < 0x80) {
      out->push_back(static_cast<char>(c));
      ++i;
    } else if (c == 0x80 || c == 0xFF) {
      AppendUnknown(out);
      ++i;
    } else if (i + 1 < length) {
      const uint16_t u = Big5ToUnicode(c, b[i + 1]);
      if (u == 0) {
        AppendUnknown(out);
      } else {
        AppendGbCharacter(u, out);
      }
      i += 2;
    } else {
      break;
    }
  }
}

}  // namespace

TextEncoding EncodingOfCMap(const char* name) {
  if (name == nullptr) return TextEncoding::kBytes;
  if (*name == '/') ++name;
  for (const CMapName& n : kCMapNames) {
    if (strcmp(name, n.name) == 0) return n.encoding;
  }
  return TextEncoding::kBytes;
}

void ConvertToGb(TextEncoding encoding, const char* bytes, size_t length, std::string* out) {
  if (bytes == nullptr || length == 0) return;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
  switch (encoding) {
    case TextEncoding::kUcs2:
      ConvertUnits(b, length, false, out);
      break;
    case TextEncoding::kUtf16:
      ConvertUnits(b, length, true, out);
      break;
    case TextEncoding::kBig5:
      ConvertBig5(b, length, out);
      break;
    case TextEncoding::kBytes:
    default:
      out->append(bytes, length);
      break;
  }
}

}  // namespace pvx
