/*
 * Works out the glyph name of each of a simple font's 256 codes. A caller first fills the list,
 * from a base encoding with FillBaseEncoding or from a font program with ReadType1Encoding, and
 * then lets ApplyEncoding lay the font's Encoding value over it. ApplyEncoding changes the list in
 * place, so the order of these calls decides which name wins. ReadsNamedCodes later tells from the
 * finished font record whether its codes are to be read through the names.
 */
#include "FontEncoding.h"

#include <stdlib.h>
#include <string.h>

#include "GlyphNames.h"
#include "ObjectText.h"
#include "PdfChars.h"
#include "PdfDocument.h"
#include "PdfText.h"

namespace {

const int kCodes = 256;

// A name token ("/name") without its slash, #xx escapes decoded.
std::string NameOf(const char* token) {
  std::vector<char> decoded(strlen(token) + 1);
  UnescapeName(token + 1, decoded.data());
  return decoded.data();
}

// The whole token must be a decimal number from 0 to 255; "65x" and "256" are refused and leave
// *code alone.
bool IsCode(const char* token, long* code) {
  char* rest = nullptr;
  long v = strtol(token, &rest, 10);
  if (rest == token || *rest || v < 0 || v >= kCodes) return false;
  *code = v;
  return true;
}

// Differences: [code /name /name ... code /name ...].
void ApplyDifferences(PdfDocument& doc, const char* p, const char* end,
                      std::vector<std::string>* names) {
  // Must outlive p and end, which may point into it once the value is resolved.
  std::string holder;
  if (!doc.ResolveValue(p, end, &holder)) return;
  p = pvx::objtext::SkipWhite(p, end);
  if (p == end || *p != '[') return;
  ++p;
  long code = -1;  // no code yet
  char token[256];
  for (;;) {
    p = pvx::objtext::ReadToken(p, end, token, sizeof token);
    if (!token[0] || !strcmp(token, "]")) return;
    long number = 0;
    if (token[0] == '/') {
      // A number sets the code and each name after it takes the next one: [39 /quotesingle 96
      // /grave /a] names 39, 96 and 97. Names that run past 255 are dropped.
      if (code >= 0 && code < kCodes) (*names)[code] = NameOf(token);
      if (code >= 0) ++code;
    } else if (IsCode(token, &number)) {
      code = number;
    } else {
      code = -1;  // a number out of range or anything else: names wait for the next code
    }
  }
}

// PostScript tokens of a font program's cleartext: names, numbers and
// keywords; strings, procedures' braces and comments come back as "".
const char* NextPsToken(const char* p, const char* end, std::string* token) {
  token->clear();
  while (p < end && pvx::pdfchars::IsWhite(*p)) ++p;
  if (p == end) return p;
  if (*p == '%') {
    while (p < end && *p != '\n' && *p != '\r') ++p;
    return p;
  }
  if (*p == '(') {
    // Parentheses nest inside a string, and an escaped one does not count, so the string ends
    // where depth is back at 0.
    int depth = 0;
    for (; p < end; ++p) {
      if (*p == '\\') {
        ++p;
        if (p == end) return p;
      } else if (*p == '(') {
        ++depth;
      } else if (*p == ')' && --depth == 0) {
        return p + 1;
      }
    }
    return p;
  }
  if (pvx::pdfchars::IsDelimiter(*p) && *p != '/') return p + 1;
  // Steps over the first character unchecked, because the slash of a name is itself a delimiter.
  const char* start = p++;
  while (p < end && !pvx::pdfchars::IsWhite(*p) && !pvx::pdfchars::IsDelimiter(*p)) ++p;
  token->assign(start, p);
  return p;
}

}  // namespace

void FillBaseEncoding(pvx::BaseEncoding base, std::vector<std::string>* names) {
  names->assign(kCodes, std::string());
  for (int code = 0; code < kCodes; ++code) {
    const char* name = pvx::BaseEncodingName(base, static_cast<unsigned char>(code));
    if (name) (*names)[code] = name;
  }
}

// Looks for /Encoding in the cleartext and reads what follows it. names is left untouched when the
// key is not found or nothing follows it.
bool ReadType1Encoding(const unsigned char* data, size_t length, std::vector<std::string>* names) {
  const char* p = reinterpret_cast<const char*>(data);
  const char* end = p + length;
  // The cleartext part ends where the encrypted one starts.
  if (const char* eexec = pvx::objtext::Find(p, end, "eexec")) end = eexec;
  std::string token;
  while (p < end) {
    p = NextPsToken(p, end, &token);
    if (token == "/Encoding") break;
  }
  if (p >= end) return false;
  p = NextPsToken(p, end, &token);
  if (token == "StandardEncoding") {
    FillBaseEncoding(pvx::BaseEncoding::kStandard, names);
    return true;
  }
  names->assign(kCodes, std::string());
  // "dup code /name put" until the array is defined.
  std::string before[2];
  while (p < end && token != "def") {
    long code = 0;
    // At "put" the two tokens before it must be a code and a name: "dup 65 /A put" sets names[65]
    // to "A". The usual filling loop, "exch /.notdef put", is passed over because "exch" is no
    // code.
    if (token == "put" && before[1][0] == '/' && IsCode(before[0].c_str(), &code))
      (*names)[code] = before[1].substr(1);
    before[0] = before[1];
    // A brace, string or comment takes up a place too, so an entry with one between its code and
    // "put" does not count.
    before[1] = token.empty() ? std::string(" ") : token;
    p = NextPsToken(p, end, &token);
  }
  return true;
}

bool ApplyEncoding(PdfDocument& doc, const char* value, const char* end,
                   std::vector<std::string>* names) {
  if (!value) return false;
  std::string holder;
  if (!doc.ResolveValue(value, end, &holder)) return false;
  char token[128];
  const char* p = pvx::objtext::ReadToken(value, end, token, sizeof token);
  pvx::BaseEncoding base;
  if (token[0] == '/') {
    if (!pvx::BaseEncodingOfName(token, &base)) return false;
    FillBaseEncoding(base, names);
    return true;
  }
  if (strcmp(token, "<<")) return false;
  // BaseEncoding first: Differences apply over it wherever they stand.
  const char* differences = nullptr;
  const char* differencesEnd = nullptr;
  char key[64];
  const char* entry;
  while (pvx::objtext::NextEntry(p, end, key, sizeof key, &entry)) {
    if (!strcmp(key, "/BaseEncoding")) {
      std::string baseHolder;
      const char* b = entry;
      const char* bEnd = p;
      if (doc.ResolveValue(b, bEnd, &baseHolder)) {
        pvx::objtext::ReadToken(b, bEnd, token, sizeof token);
        // A base name that is not known leaves the names as they were, and Differences then apply
        // over those.
        if (pvx::BaseEncodingOfName(token, &base)) FillBaseEncoding(base, names);
      }
    } else if (!strcmp(key, "/Differences")) {
      differences = entry;
      differencesEnd = p;
    }
  }
  if (differences) ApplyDifferences(doc, differences, differencesEnd, names);
  return true;
}

bool ReadsNamedCodes(const FontRecord& font, bool chineseFace) {
  // Without names there is nothing to read the codes by. Fonts other than TrueType skip the tests
  // for Chinese text below.
  if (font.codeNames.empty()) return false;
  if (!font.trueType) return true;
  if (chineseFace) return false;
  for (const char* c = font.baseFont; *c; ++c)
    if (static_cast<unsigned char>(*c) >= 0x80) return false;
  return true;
}
