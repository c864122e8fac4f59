// An 8-bit string in the system code page.
#pragma once

#include <windows.h>

#include <string>

class CString {
 public:
  CString() = default;
  CString(const char* s) : s_(s ? s : "") {}
  CString(const char* s, int n) : s_(s, n) {}
  CString(char c, int n) : s_(n, c) {}

  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  operator const char*() const { return s_.c_str(); }
  char operator[](int i) const { return s_[i]; }

  CString& operator=(const char* s) {
    s_ = s ? s : "";
    return *this;
  }
  CString& operator+=(const char* s) {
    s_ += s ? s : "";
    return *this;
  }
  CString& operator+=(char c) {
    s_ += c;
    return *this;
  }
  friend CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }
  bool operator==(const char* s) const { return s_ == (s ? s : ""); }
  bool operator!=(const char* s) const { return !(*this == s); }
  int CompareNoCase(const char* s) const { return lstrcmpiA(s_.c_str(), s ? s : ""); }

  void Format(const char* format, ...);
  // Loads a string resource of the program; FALSE when it is missing.
  BOOL LoadString(UINT id);

  CString Left(int n) const;
  CString Mid(int first, int n = -1) const;
  CString Right(int n) const;
  int Find(char c, int start = 0) const;
  int Find(const char* s, int start = 0) const;
  int ReverseFind(char c) const;

  // A writable buffer of at least n characters plus a terminator; the
  // string's length is fixed again by ReleaseBuffer (-1: up to the NUL).
  char* GetBuffer(int n);
  void ReleaseBuffer(int length = -1);

  const std::string& str() const { return s_; }

 private:
  std::string s_;
};

// Loads string resource `id` into `out` with every "%1" replaced by `arg`.
void AfxFormatString1(CString& out, UINT id, const char* arg);
