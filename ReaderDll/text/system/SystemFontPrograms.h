// Embedded font programs made usable: TrueType ones written to temporary
// files and installed for this process (the installed-font table is then
// rebuilt), Type 1 ones written to temporary files for the rasteriser. A
// file that cannot be written gives error code 2.
#pragma once

#include "FontLoader.h"

class SystemFontPrograms : public FontPrograms {
 public:
  explicit SystemFontPrograms(PdfDocument& doc) : doc_(doc) {}
  int IsInstalled(const char* name) override;
  int AddTrueType(const char* name, const unsigned char* data, size_t length) override;
  int AddType1(const char* name, const unsigned char* data, size_t length,
               char (&path)[260]) override;

 private:
  PdfDocument& doc_;
};
