/*
 * Makes embedded font programs available by writing them to temporary files. A TrueType file is
 * also installed for the process, after which the font table is rebuilt so that lookups by name
 * can find its face.
 */
#include "SystemFontPrograms.h"

#include "DebugLog.h"
#include "ErrorCodes.h"
#include "FontResources.h"
#include "LogicalFont.h"
#include "PdfDocument.h"
#include "TempFonts.h"

int SystemFontPrograms::IsInstalled(const char* name) { return FindInstalledFont(name) >= 0; }

int SystemFontPrograms::AddTrueType(const char* name, const unsigned char* data, size_t length) {
  TempFontNode*& list = TempTrueTypeFonts();
  // New files go to the head of the list, so an unchanged head after a successful write means a
  // listed path was reused.
  const TempFontNode* before = list;
  char path[260];
  if (!WriteTempFontFile(list, name, data, length, ".ttf", path)) {
    doc_.SetError(pvx::kErrOpenFile);
    pvx::LogError("CPDFReader::ExtractTrueTypeFont--Write font file error.");
    return 0;
  }
  if (list == before) return 1;  // written and installed before
  if (!InstallPrivateFont(path)) {
    pvx::LogError("CPDFReader::ExtractTrueTypeFont--%s not installed.", path);
    return 0;
  }
  // Rebuilds the table only; the rasteriser is not started again.
  LoadFontResources(1);
  return 1;
}

int SystemFontPrograms::AddType1(const char* name, const unsigned char* data, size_t length,
                                 char (&path)[260]) {
  if (!WriteTempFontFile(TempType1Fonts(), name, data, length, ".pfb", path)) {
    doc_.SetError(pvx::kErrOpenFile);
    pvx::LogError("CPDFReader::ExtractType1Font--Write font file error.");
    return 0;
  }
  return 1;
}
