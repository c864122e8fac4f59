/*
 * Keeps one library-wide error code, turns codes into texts and measures open files.
 * SetErrorIfNone holds the rule that the first error wins, for the library's code as for a slot
 * the caller supplies.
 */
#include "ErrorCodes.h"

#include "DebugLog.h"

namespace {

int g_libraryError = 0;

// Indexed by error code, so the order must match PdfErrorCode: kErrOpenFile is 2 and picks "Open
// File Error.".
const char* const kTexts[] = {
    "No Error.",
    "Not Input File.",
    "Open File Error.",
    "Write File Error.",
    "Read File Error.",
    "Handle is Null.",
    "Alloc Memory Error.",
    "CReader is wrong! Please restart the application!",
    "Input File is Not PDF or PVX.",
    "Move File Pointer Error.",
    "Not Find Trailer.",
    "Not Get Start Cross-reference.",
    "Not Get Cross-reference Table Size.",
    "Not Get Root.",
    "Read Cross-reference Error.",
    "Not Support Encrypt.",
    "Not Find Pages.",
    "Not Find Catalog.",
    "Not Find Object ID.",
    "Not Find String.",
    "Not Find Kids.",
    "Pages Count Error.",
    "Stack Overflow.",
    "Error Page Range.",
    "Image Data Not Found.",
    "Not Support This Type!",
};

}  // namespace

void SetErrorIfNone(int code, int* slot) {
  // With 9 already stored, a later 4 changes nothing.
  if (*slot == 0) *slot = code;
}

void SetLibraryError(int code) { SetErrorIfNone(code, &g_libraryError); }

int GetLibraryError() { return g_libraryError; }

const char* GetErrorText(int code) {
  if (code < 0 || code >= static_cast<int>(sizeof kTexts / sizeof kTexts[0]))
    return "Not this error msg!";
  return kTexts[code];
}

long GetFileLength(FILE* file) {
  long here = ftell(file);
  long length = -1;
  // The steps run in this order: go to the end, take the position as the length, then return to
  // where the caller was reading.
  if (here < 0 || fseek(file, 0, SEEK_END) != 0 || (length = ftell(file)) < 0 ||
      fseek(file, here, SEEK_SET) != 0) {
    SetLibraryError(9);
    pvx::LogError("GetFileLength -- seek file pointer error.");
    return -1;
  }
  return length;
}
