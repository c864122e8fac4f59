/*
 * Implements formatting, resource loading, slicing and searching on the std::string inside
 * CString. Out-of-range positions and counts in the slicing methods are clamped, and searches
 * return -1 when nothing is found.
 */
#include "String.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "App.h"

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
  // second pass.
  va_list copy;
  va_copy(copy, args);
  int n = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) {
    s_.clear();
  } else {
    // One extra byte for the terminator: "%d" with 42 gives n = 2 and a buffer of 3.
    std::vector<char> buf(n + 1);
    vsnprintf(buf.data(), buf.size(), format, args);
    s_.assign(buf.data(), n);
  }
  va_end(args);
}

BOOL CString::LoadString(UINT id) {
  char buf[1024];
  int n = ::LoadStringA(AfxGetResourceHandle(), id, buf, sizeof(buf));
  s_.assign(buf, n > 0 ? n : 0);
  return n > 0;
}

CString CString::Left(int n) const {
  if (n < 0) n = 0;
  return CString(s_.substr(0, n).c_str());
}

CString CString::Mid(int first, int n) const {
  if (first < 0) first = 0;
  if (first >= GetLength()) return CString();
  // A negative n means the rest of the string.
  return CString(s_.substr(first, n < 0 ? std::string::npos : n).c_str());
}

CString CString::Right(int n) const {
  if (n <= 0) return CString();
  if (n >= GetLength()) return *this;
  return CString(s_.substr(s_.size() - n).c_str());
}

int CString::Find(char c, int start) const {
  size_t p = s_.find(c, start < 0 ? 0 : start);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* s, int start) const {
  size_t p = s_.find(s ? s : "", start < 0 ? 0 : start);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char c) const {
  size_t p = s_.rfind(c);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

char* CString::GetBuffer(int n) {
  if (n < GetLength()) n = GetLength();
  s_.resize(n);
  return &s_[0];
}

void CString::ReleaseBuffer(int length) {
  // Without a given length the string ends at the first NUL, or keeps its full size if there is
  // none.
  if (length < 0) length = static_cast<int>(strnlen(s_.c_str(), s_.size()));
  if (length > GetLength()) length = GetLength();
  s_.resize(length);
}

void AfxFormatString1(CString& out, UINT id, const char* arg) {
  CString pattern;
  pattern.LoadString(id);
  std::string text = pattern.str();
  std::string value = arg ? arg : "";
  // The search resumes behind the inserted value, so a "%1" inside arg is not expanded again and
  // the loop ends.
  for (size_t at = text.find("%1"); at != std::string::npos;
       at = text.find("%1", at + value.size()))
    text.replace(at, 2, value);
  out = text.c_str();
}
