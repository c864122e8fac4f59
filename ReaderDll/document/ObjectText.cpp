/*
 * Cuts raw PDF object text into tokens, keys and values by moving a pointer forward, without
 * building an object tree. ReadToken is the base: ReadReference tries three tokens, SkipValue
 * counts brackets among them, and NextEntry combines these to step through a dictionary. FindKey
 * and KeyInteger search the text directly instead, so they can also hit a key at a nested level.
 */
#include "ObjectText.h"

#include <limits.h>
#include <string.h>

#include "PdfChars.h"
#include "PdfStrings.h"

namespace pvx::objtext {

namespace {

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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
  // last is the final position where s still fits, which keeps memcmp from reading past end.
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
    // The name has to end here: a search for Page passes over /Pages, because the "s" does not end
    // a token.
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
      // Digits stop adding up once v is past INT_MAX, so v cannot overflow: 99999999999 stops at
      // 9999999999 and is then cut to 2147483647.
      if (v <= INT_MAX) v = v * 10 + (*q - '0');
    } else {
      // A point or a later minus ends the value, but the loop runs on so that the 3 of 595.3 is
      // not taken for the next number.
      leading = false;
    }
  }
  if (v > INT_MAX) v = INT_MAX;
  *value = static_cast<int>(negative ? -v : v);
  return q;
}

// For a reference the result is its object number: /Pages 3 0 R gives 3.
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
    } else if (c == '(' || c == '<') {
      p = pdfstrings::ReadString(p, end, pdfstrings::ControlEscapes::kKeep, nullptr).next;
    } else if (c == '/') {
      ++p;
      while (p < end && !pvx::pdfchars::EndsToken(*p)) ++p;
    } else if (pvx::pdfchars::IsDelimiter(c)) {
      ++p;
    } else {
      while (p < end && !pvx::pdfchars::EndsToken(*p)) ++p;
    }
  }
  // A token too long for out is cut, yet p still moves past the whole of it.
  int n = 0;
  for (const char* q = start; q < p && n < size - 1; ++q) out[n++] = *q;
  if (size > 0) out[n] = 0;
  return p;
}

const char* ReadString(const char* p, const char* end, std::string* out) {
  out->clear();
  p = SkipWhite(p, end);
  if (p == end) return nullptr;
  // "<<" opens a dictionary, not a hexadecimal string.
  if (*p != '(' && (*p != '<' || (p + 1 < end && p[1] == '<'))) return nullptr;
  pdfstrings::StringEnd e = pdfstrings::ReadString(p, end, pdfstrings::ControlEscapes::kKeep, out);
  return e.closed && e.clean ? e.next : nullptr;
}

bool ReadReference(const char*& p, const char* end, int* number) {
  char a[24], b[24], r[4];
  const char* q = ReadToken(p, end, a, sizeof a);
  q = ReadToken(q, end, b, sizeof b);
  q = ReadToken(q, end, r, sizeof r);
  // Nine digits at most, so the number fits an int. On false p is unchanged, and the caller can
  // read the same text as something else.
  if (!IsInteger(a) || !IsInteger(b) || strcmp(r, "R") != 0 || strlen(a) > 9) return false;
  *number = 0;
  for (const char* d = a; *d; ++d) *number = *number * 10 + (*d - '0');
  p = q;
  return true;
}

const char* SkipValue(const char* p, const char* end) {
  const char* before = p;
  int number;
  // Tried first, since 12 0 R is three tokens and the loop below would stop after the 12.
  if (ReadReference(before, end, &number)) return before;
  char token[8];
  int depth = 0;
  do {
    const char* next = ReadToken(p, end, token, sizeof token);
    if (next == SkipWhite(p, end)) return next;  // nothing left
    p = next;
    if (!strcmp(token, "[") || !strcmp(token, "<<")) {
      // Nesting this deep gives up the rest of the text: with p at end, the next NextEntry call
      // returns false.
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
    // Tokens that are not names are passed over until a key turns up.
    if (key[0] != '/') continue;
    *value = p;
    p = SkipValue(p, end);
    return true;
  }
}

}  // namespace pvx::objtext
