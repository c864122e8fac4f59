#include "ColorSpaces.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "ObjectText.h"
#include "PdfDocument.h"
#include "StreamDictionary.h"

namespace pvx {

namespace {

// The text of one value: from p up to at most end.
struct Span {
  const char* p;
  const char* end;
};

// The next token of v, which moves on past it.
std::string Token(Span* v) {
  char token[254];
  v->p = objtext::ReadToken(v->p, v->end, token, sizeof token);
  return token;
}

// A whole number of at most nine digits (followed through references);
// -1 for anything else.
int ReadCount(PdfDocument& doc, Span v) {
  std::string holder;
  if (!doc.ResolveValue(v.p, v.end, &holder)) return -1;
  std::string token = Token(&v);
  if (token.empty() || token.size() > 9 || token.find_first_not_of("0123456789") != token.npos)
    return -1;
  return atoi(token.c_str());
}

ColorSpace::Kind DeviceName(const std::string& name) {
  if (name == "/DeviceGray") return ColorSpace::kGray;
  if (name == "/DeviceRGB") return ColorSpace::kRgb;
  if (name == "/DeviceCMYK") return ColorSpace::kCmyk;
  return ColorSpace::kNone;
}

// The stream of [/ICCBased stream]: the device space of the profile's N,
// else of its Alternate when that is a device name; kNone when neither
// gives one.
ColorSpace::Kind IccBased(PdfDocument& doc, Span v) {
  std::string holder;
  if (!doc.ResolveValue(v.p, v.end, &holder) || Token(&v) != "<<") return ColorSpace::kNone;
  char key[64];
  const char* value = nullptr;
  const char* alternate = nullptr;
  int n = -1;
  while (objtext::NextEntry(v.p, v.end, key, sizeof key, &value)) {
    if (!strcmp(key, "/N")) n = ReadCount(doc, Span{value, v.end});
    if (!strcmp(key, "/Alternate")) alternate = value;
  }
  if (n == 1) return ColorSpace::kGray;
  if (n == 3) return ColorSpace::kRgb;
  if (n == 4) return ColorSpace::kCmyk;
  if (!alternate) return ColorSpace::kNone;
  Span a = {alternate, v.end};
  std::string alternateHolder;
  if (!doc.ResolveValue(a.p, a.end, &alternateHolder)) return ColorSpace::kNone;
  return DeviceName(Token(&a));
}

// A space whose samples are device samples: a device name, an ICC-based
// or calibrated array (calibration is not applied). A name that is none
// of the device names gives `otherName`.
ColorSpace::Kind DirectSpace(PdfDocument& doc, Span v, ColorSpace::Kind otherName) {
  std::string holder;
  if (!doc.ResolveValue(v.p, v.end, &holder)) return ColorSpace::kNone;
  std::string token = Token(&v);
  if (token[0] == '/') {
    ColorSpace::Kind kind = DeviceName(token);
    return kind == ColorSpace::kNone ? otherName : kind;
  }
  if (token != "[") return ColorSpace::kNone;
  std::string family = Token(&v);
  if (family == "/ICCBased") return IccBased(doc, v);
  if (family == "/CalGray") return ColorSpace::kGray;
  if (family == "/CalRGB") return ColorSpace::kRgb;
  return ColorSpace::kNone;
}

// The lookup's bytes: a string, or a stream (given by reference) decoded
// through its filters.
bool ReadLookup(PdfDocument& doc, Span v, std::string* bytes) {
  std::string holder;  // stays empty unless a reference was followed
  if (!doc.ResolveValue(v.p, v.end, &holder)) return false;
  if (objtext::ReadString(v.p, v.end, bytes)) return true;
  if (holder.empty()) return false;  // only an object of its own holds a stream
  StreamDictionary d;
  ReadStreamDictionary(doc, v.p, v.end, &d);
  if (!d.data || d.unknownFilter) return false;
  if (d.filters.empty()) {
    bytes->assign(d.data, d.dataLength);
    return true;
  }
  // The decoders end a broken stream early: one that gives nothing at all
  // does not decode.
  std::vector<unsigned char> decoded;
  const unsigned char* data = reinterpret_cast<const unsigned char*>(d.data);
  if (!DecodeStreamData(data, d.dataLength, d.params, d.filters, &decoded) || decoded.empty())
    return false;
  bytes->assign(decoded.begin(), decoded.end());
  return true;
}

// [/Indexed base hival lookup] after its family name.
bool ReadIndexed(PdfDocument& doc, Span v, ColorSpace* cs) {
  const char* base = v.p;
  const char* hival = objtext::SkipValue(base, v.end);
  const char* lookup = objtext::SkipValue(hival, v.end);
  ColorSpace::Kind kind = DirectSpace(doc, Span{base, v.end}, ColorSpace::kNone);
  if (kind != ColorSpace::kGray && kind != ColorSpace::kRgb) return false;
  int highest = ReadCount(doc, Span{hival, v.end});
  if (highest < 0 || highest > 255) return false;
  std::string bytes;
  if (!ReadLookup(doc, Span{lookup, v.end}, &bytes)) return false;
  size_t entries = static_cast<size_t>(highest) + 1;
  cs->lookup.assign(entries * 3, 0);  // a short lookup leaves its missing entries black
  if (kind == ColorSpace::kRgb) {
    memcpy(cs->lookup.data(), bytes.data(), std::min(bytes.size(), cs->lookup.size()));
  } else {
    for (size_t i = 0; i < entries && i < bytes.size(); ++i)
      memset(&cs->lookup[3 * i], static_cast<unsigned char>(bytes[i]), 3);
  }
  cs->kind = ColorSpace::kIndexed;
  return true;
}

}  // namespace

bool ReadColorSpace(PdfDocument& doc, const char* p, const char* end, ColorSpace* cs) {
  *cs = ColorSpace();
  Span v = {p, end};
  std::string holder;
  if (!doc.ResolveValue(v.p, v.end, &holder)) return false;
  Span family = v;
  if (Token(&family) == "[" && Token(&family) == "/Indexed") return ReadIndexed(doc, family, cs);
  // A name that is no device name (a named resource) is read as grey.
  cs->kind = DirectSpace(doc, v, ColorSpace::kGray);
  return cs->kind != ColorSpace::kNone;
}

}  // namespace pvx
