/*
 * Writes font programs to the temporary folder and remembers them in two linked lists, one for
 * TrueType and one for Type 1, whose heads are function statics handed out by reference.
 * WriteTempFontFile picks a name, creates the file and lists its path; the delete functions later
 * walk the lists and empty them. A file is listed only once it is completely written, so cleanup
 * touches only files created here.
 */
#include "TempFonts.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <new>
#include <string>

#include "FontFileName.h"

namespace {

// Different files under one name: the first free "-2" .. "-99".
const int kMaxNameTries = 99;

std::string TempFolder() {
  char folder[MAX_PATH];
  DWORD n = GetTempPathA(sizeof folder, folder);
  // A result as large as the buffer is the size needed, not a path. A valid path ends in a
  // backslash, so file names are appended directly.
  return n == 0 || n >= sizeof folder ? std::string() : std::string(folder);
}

bool WriteNewFile(const char* path, const unsigned char* data, size_t length, bool* exists) {
  *exists = false;
  // CREATE_NEW fails on an existing file instead of overwriting it, which also settles races
  // between processes.
  HANDLE f =
      CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) {
    DWORD e = GetLastError();
    *exists = e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS;
    return false;
  }
  DWORD written = 0;
  // The limit keeps the cast to DWORD from losing bits; a short write counts as failure.
  bool ok = length <= 0x7FFFFFFF &&
            WriteFile(f, data, static_cast<DWORD>(length), &written, nullptr) && written == length;
  // Closed before the deletion, because the handle was opened without sharing.
  CloseHandle(f);
  if (!ok) DeleteFileA(path);  // ours: made just now
  return ok;
}

}  // namespace

TempFontNode*& TempTrueTypeFonts() {
  static TempFontNode* head = nullptr;
  return head;
}

TempFontNode*& TempType1Fonts() {
  static TempFontNode* head = nullptr;
  return head;
}

int AddTempFont(TempFontNode*& list, const char* text) {
  if (strlen(text) >= sizeof(TempFontNode::text)) return 0;
  TempFontNode* node = new (std::nothrow) TempFontNode;
  if (!node) return 0;
  strcpy(node->text, text);
  node->next = list;
  list = node;
  return 1;
}

int HasTempFont(const TempFontNode* list, const char* path) {
  for (; list; list = list->next)
    if (!strcmp(list->text, path)) return 1;
  return 0;
}

int WriteTempFontFile(TempFontNode*& list, const char* fontName, const unsigned char* data,
                      size_t length, const char* extension, char (&path)[260]) {
  path[0] = 0;
  std::string folder = TempFolder();
  if (folder.empty()) return 0;
  std::string base = folder + FontFileName(fontName, data, length);
  for (int n = 1; n <= kMaxNameTries; ++n) {
    // The first try has no suffix: base.ttf, then base-2.ttf, up to base-99.ttf.
    std::string candidate = base + (n > 1 ? "-" + std::to_string(n) : "") + extension;
    if (candidate.size() >= sizeof path) return 0;
    if (HasTempFont(list, candidate.c_str())) {
      // Made earlier in this process from the same bytes.
      strcpy(path, candidate.c_str());
      return 1;
    }
    bool exists = false;
    if (WriteNewFile(candidate.c_str(), data, length, &exists)) {
      // A file that cannot be listed would never be cleaned up, so it is deleted at once.
      if (!AddTempFont(list, candidate.c_str())) {
        DeleteFileA(candidate.c_str());
        return 0;
      }
      strcpy(path, candidate.c_str());
      return 1;
    }
    if (!exists) return 0;  // another process's file: try the next name
  }
  return 0;
}

int InstallPrivateFont(const char* path) {
  return AddFontResourceExA(path, FR_PRIVATE, nullptr) > 0;
}

int DeleteTempTrueTypeFonts() {
  TempFontNode*& list = TempTrueTypeFonts();
  while (list) {
    TempFontNode* node = list;
    list = node->next;
    // Uninstalled first, since the system may hold the file open while the font is installed.
    RemoveFontResourceExA(node->text, FR_PRIVATE, nullptr);
    DeleteFileA(node->text);
    delete node;
  }
  return 1;
}

int DeleteTempType1Fonts() {
  TempFontNode*& list = TempType1Fonts();
  while (list) {
    TempFontNode* node = list;
    list = node->next;
    DeleteFileA(node->text);
    delete node;
  }
  return 1;
}
