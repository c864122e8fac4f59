#include "ObjectText.h"

#include <limits.h>
#include <string.h>

#include "PdfChars.h"

namespace pvx::objtext {

namespace {

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past a literal string whose "(" is at p: nested parentheses balance,
// a backslash escapes the next character.
const char* SkipLiteral(const char* p, const char* end) {
  int depth = 0;
  for (; p < end; ++p) {
    if (*p == '\\') {
      ++p;
    } else if (*p == '(') {
      ++depth;
    } else if (*p == ')' && --depth == 0) {
      return p + 1;
    }
  }
  return end;
}

// After the "(" at p: an end of line, escaped or not, counts as one LF or
// as nothing after a backslash.
const char* DecodeLiteral(const char* p, const char* end, std::string* out) {
  int depth = 1;
  while (p < end) {
    char c = *p++;
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) return p;
    } else if (c == '\r') {
      if (p < end && *p == '\n') ++p;
      c = '\n';
    } else if (c == '\\') {
      if (p == end) break;
      c = *p++;
      if (c >= '0' && c <= '7') {
        int v = c - '0';
        for (int digits = 1; digits < 3 && p < end && *p >= '0' && *p <= '7'; ++digits)
          v = v * 8 + (*p++ - '0');
        c = static_cast<char>(v);
      } else if (c == '\r' || c == '\n') {
        if (c == '\r' && p < end && *p == '\n') ++p;
        continue;
      } else {
        static const char kEscapes[] = "n\nr\rt\tb\bf\f";
        const char* e = c ? strchr(kEscapes, c) : nullptr;
        if (e && (e - kEscapes) % 2 == 0) c = e[1];  // others stand for themselves
      }
    }
    out->push_back(c);
  }
  return nullptr;
}

// After the "<" at p; a last odd digit is followed by 0.
const char* DecodeHex(const char* p, const char* end, std::string* out) {
  int high = -1;
  for (; p < end; ++p) {
    if (*p == '>') {
      if (high >= 0) out->push_back(static_cast<char>(high << 4));
      return p + 1;
    }
    if (pvx::pdfchars::IsWhite(*p)) continue;
    int v = pvx::pdfchars::HexValue(*p);
    if (v < 0) return nullptr;
    if (high < 0) {
      high = v;
    } else {
      out->push_back(static_cast<char>(high << 4 | v));
      high = -1;
    }
  }
  return nullptr;
}

bool IsInteger(const char* token) {
  if (!*token) return false;
  for (; *token; ++token)
    if (!IsDigit(*token)) return false;
  return true;
}

}  // namespace

const char* SkipWhite(const char* p, const char* end) {
  while (p < end && pvx::pdfchars::IsWhite(*p)) ++p;
  return p;
}

const char* Find(const char* p, const char* end, const char* s) {
  size_t n = strlen(s);
  if (n == 0 || end - p < static_cast<long>(n)) return nullptr;
  for (const char* last = end - n; p <= last; ++p) {
    const void* hit = memchr(p, s[0], static_cast<size_t>(last - p) + 1);
    if (!hit) return nullptr;
    p = static_cast<const char*>(hit);
    if (memcmp(p, s, n) == 0) return p;
  }
  return nullptr;
}

const char* FindLast(const char* p, const char* end, const char* s) {
  size_t n = strlen(s);
  if (n == 0 || end - p < static_cast<long>(n)) return nullptr;
  for (const char* q = end - n; q >= p; --q)
    if (memcmp(q, s, n) == 0) return q;
  return nullptr;
}

const char* FindKey(const char* p, const char* end, const char* key) {
  char name[64];
  size_t n = strlen(key);
  if (n + 2 > sizeof name) return nullptr;
  name[0] = '/';
  memcpy(name + 1, key, n + 1);
  while ((p = Find(p, end, name)) != nullptr) {
    p += n + 1;
    if (p == end || pvx::pdfchars::EndsToken(*p)) return p;
  }
  return nullptr;
}

const char* NextInteger(const char* p, const char* end, int* value) {
  while (p < end && !IsNumberChar(*p)) ++p;
  if (p == end) return nullptr;
  const char* q = p;
  bool negative = false;
  long long v = 0;
  bool leading = true;  // still in the integer part
  for (int n = 0; q < end && IsNumberChar(*q) && n < 19; ++q, ++n) {
    if (!leading) continue;
    if (*q == '-' && q == p) {
      negative = true;
    } else if (IsDigit(*q)) {
      if (v <= INT_MAX) v = v * 10 + (*q - '0');
    } else {
      leading = false;
    }
  }
  if (v > INT_MAX) v = INT_MAX;
  *value = static_cast<int>(negative ? -v : v);
  return q;
}

int KeyInteger(const char* p, const char* end, const char* key) {
  p = FindKey(p, end, key);
  int value = -1;
  if (!p || !NextInteger(p, end, &value)) return -1;
  return value;
}

const char* ReadToken(const char* p, const char* end, char* out, int size) {
  p = SkipWhite(p, end);
  const char* start = p;
  if (p < end) {
    char c = *p;
    if ((c == '<' || c == '>') && p + 1 < end && p[1] == c) {
      p += 2;
    } else if (c == '(') {
      p = SkipLiteral(p, end);
    } else if (c == '<') {
      const char* close = static_cast<const char*>(memchr(p, '>', end - p));
      p = close ? close + 1 : end;
    } else if (c == '/') {
      ++p;
      while (p < end && !pvx::pdfchars::EndsToken(*p)) ++p;
    } else if (pvx::pdfchars::IsDelimiter(c)) {
      ++p;
    } else {
      while (p < end && !pvx::pdfchars::EndsToken(*p)) ++p;
    }
  }
  int n = 0;
  for (const char* q = start; q < p && n < size - 1; ++q) out[n++] = *q;
  if (size > 0) out[n] = 0;
  return p;
}

const char* ReadString(const char* p, const char* end, std::string* out) {
  out->clear();
  p = SkipWhite(p, end);
  if (p == end) return nullptr;
  if (*p == '(') return DecodeLiteral(p + 1, end, out);
  if (*p == '<' && (p + 1 == end || p[1] != '<')) return DecodeHex(p + 1, end, out);
  return nullptr;
}

bool ReadReference(const char*& p, const char* end, int* number) {
  char a[24], b[24], r[4];
  const char* q = ReadToken(p, end, a, sizeof a);
  q = ReadToken(q, end, b, sizeof b);
  q = ReadToken(q, end, r, sizeof r);
  if (!IsInteger(a) || !IsInteger(b) || strcmp(r, "R") != 0 || strlen(a) > 9) return false;
  *number = 0;
  for (const char* d = a; *d; ++d) *number = *number * 10 + (*d - '0');
  p = q;
  return true;
}

const char* SkipValue(const char* p, const char* end) {
  const char* before = p;
  int number;
  if (ReadReference(before, end, &number)) return before;
  char token[8];
  int depth = 0;
  do {
    const char* next = ReadToken(p, end, token, sizeof token);
    if (next == SkipWhite(p, end)) return next;  // nothing left
    p = next;
    if (!strcmp(token, "[") || !strcmp(token, "<<")) {
      if (++depth > kMaxNesting) return end;
    } else if (!strcmp(token, "]") || !strcmp(token, ">>")) {
      --depth;
    }
  } while (depth > 0);
  return p;
}

bool NextEntry(const char*& p, const char* end, char* key, int size, const char** value) {
  for (;;) {
    p = ReadToken(p, end, key, size);
    if (!key[0] || !strcmp(key, ">>")) return false;
    if (key[0] != '/') continue;
    *value = p;
    p = SkipValue(p, end);
    return true;
  }
}

}  // namespace pvx::objtext
