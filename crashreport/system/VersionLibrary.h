// The version library (Stampel.dll beside the program), loaded for each use
// and freed again; every function of it is optional.
#pragma once

#include <windows.h>

namespace faultpost {

// The report server's default port.
const unsigned short kDefaultReportPort = 27699;

class VersionLibrary {
 public:
  VersionLibrary();
  ~VersionLibrary();
  VersionLibrary(const VersionLibrary&) = delete;
  VersionLibrary& operator=(const VersionLibrary&) = delete;

  bool loaded() const { return module_ != nullptr; }
  // The product identifier into text (size bytes, always terminated);
  // empty when unknown.
  void ProductId(char* text, size_t size) const;
  // The product version's 16 bytes; zeros when unknown.
  void ProductVersion(BYTE (&field)[16]) const;
  // The report server's host (256 bytes, always terminated; empty when
  // none) and port (the default unless the library names one).
  void BugServer(char (&host)[256], unsigned short* port) const;

 private:
  FARPROC Find(const char* name) const;
  HMODULE module_;
};

}  // namespace faultpost
