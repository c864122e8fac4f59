/*
 * Keeps two lists of temporary fonts, TrueType and Type 1, and deletes their files when asked.
 * Each list head is a function's static variable handed out by reference, so adding and deleting
 * work on the same list without any locking here.
 */
#include "TempFonts.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <new>

TempFontNode*& TempTrueTypeFonts() {
  static TempFontNode* head = nullptr;
  return head;
}

TempFontNode*& TempType1Fonts() {
  static TempFontNode* head = nullptr;
  return head;
}

int AddTempFont(TempFontNode*& list, const char* text) {
  // The text must fit with its terminator. On failure the list stays as it was.
  if (strlen(text) >= sizeof(TempFontNode::text)) return 0;
  TempFontNode* node = new (std::nothrow) TempFontNode;
  if (!node) return 0;
  strcpy(node->text, text);
  node->next = list;
  list = node;
  return 1;
}

int DeleteTempTrueTypeFonts() {
  TempFontNode*& list = TempTrueTypeFonts();
  if (!list) return 1;
  while (list) {
    TempFontNode* node = list;
    list = node->next;
    // The font is unregistered before its file is deleted, since Windows can keep a registered
    // font's file in use.
    RemoveFontResourceA(node->text);
    DeleteFileA(node->text);
    delete node;
  }
  // A hung window must not hold up the caller (this runs at library detach).
  SendMessageTimeoutA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, 1000, nullptr);
  return 1;
}

int DeleteTempType1Fonts() {
  char folder[MAX_PATH];
  DWORD n = GetTempPathA(sizeof folder, folder);
  if (n == 0 || n >= sizeof folder) folder[0] = 0;
  TempFontNode*& list = TempType1Fonts();
  while (list) {
    TempFontNode* node = list;
    list = node->next;
    char path[MAX_PATH + 270];
    // Here the text is only a base name, whereas a TrueType node holds the file name as it stands.
    snprintf(path, sizeof path, "%s%s.pfb", folder, node->text);
    DeleteFileA(path);
    delete node;
  }
  return 1;
}
