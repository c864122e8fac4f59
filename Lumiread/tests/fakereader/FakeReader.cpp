// A stand-in Reader.dll for the viewer's tests. The document file itself is
// the script of what the reader answers; every call is appended to
// "fakereader.log" beside this library, one line per call.
//
// Only the reader library's extensions open (.tz, .wqb, .pvx, .pdf, .hov).
// Script lines (anything else is ignored):
//   FAKEREADER            first line; without it the open fails
//   pages <n>             page count (default 3; -1 as a reader failure)
//   size <w> <h>          page size in points of every page (default 600 800)
//   header <n>            catalogue header with nCount n (no line: no catalogue)
//   items fail            the catalogue items cannot be read
//   item <level> <page> <title>   one catalogue item; title to the line end
//   select <mode> <text>  what a selection in that mode (0 text, 1 column)
//                         returns; no line: the buffer is left untouched
//   select5 <mode> <text> the same while Big5 display is on
//   bitmap                the reader keeps a page bitmap (GetBitmapHandle)
//   missing <page>        that page cannot be loaded
// Each page is its colour with a black square at page pixels 20 to 39.
#include <windows.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "GdiScopes.h"
#include "TZContent.h"

namespace {

struct Item {
  int level;
  std::string page;
  std::string title;
};

struct FakeDoc {
  int pages = 3;
  SIZE size = {600, 800};
  bool hasHeader = false;
  int headerCount = 0;
  bool itemsFail = false;
  std::vector<Item> items;
  int current = 0;
  unsigned scale = 100;
  POINT offset = {0, 0};
  int big5 = 0;
  std::string answers[2][2];
  bool hasAnswer[2][2] = {};
  bool keepsBitmap = false;
  HBITMAP bitmap = nullptr;  // the page bitmap while keepsBitmap
  std::vector<int> missing;
};

void DropBitmap(FakeDoc* doc) {
  if (doc->bitmap) ::DeleteObject(doc->bitmap);
  doc->bitmap = nullptr;
}

HMODULE g_module = nullptr;

void Log(const char* format, ...) {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(g_module, path, MAX_PATH);
  char* slash = strrchr(path, '\\');
  if (!slash) return;
  strcpy(slash + 1, "fakereader.log");
  FILE* f = fopen(path, "a");
  if (!f) return;
  va_list args;
  va_start(args, format);
  vfprintf(f, format, args);
  va_end(args);
  fputc('\n', f);
  fclose(f);
}

bool ReadScript(const char* path, FakeDoc* doc) {
  FILE* f = fopen(path, "r");
  if (!f) return false;
  char line[512];
  bool valid = fgets(line, sizeof(line), f) && strncmp(line, "FAKEREADER", 10) == 0;
  while (valid && fgets(line, sizeof(line), f)) {
    line[strcspn(line, "\r\n")] = 0;
    int a = 0, b = 0, used = 0;
    if (sscanf(line, "pages %d", &a) == 1) {
      doc->pages = a;
    } else if (sscanf(line, "size %d %d", &a, &b) == 2) {
      doc->size = {a, b};
    } else if (sscanf(line, "header %d", &a) == 1) {
      doc->hasHeader = true;
      doc->headerCount = a;
    } else if (sscanf(line, "select %d %n", &a, &used) == 1 && (a == 0 || a == 1)) {
      doc->answers[0][a] = line + used;
      doc->hasAnswer[0][a] = true;
    } else if (sscanf(line, "select5 %d %n", &a, &used) == 1 && (a == 0 || a == 1)) {
      doc->answers[1][a] = line + used;
      doc->hasAnswer[1][a] = true;
    } else if (strcmp(line, "bitmap") == 0) {
      doc->keepsBitmap = true;
    } else if (sscanf(line, "missing %d", &a) == 1) {
      doc->missing.push_back(a);
    } else if (strcmp(line, "items fail") == 0) {
      doc->itemsFail = true;
    } else if (sscanf(line, "item %d %n", &a, &used) == 1) {
      const char* rest = line + used;
      const char* space = strchr(rest, ' ');
      std::string page = space ? std::string(rest, space) : std::string(rest);
      doc->items.push_back({a, page, space ? space + 1 : ""});
    }
  }
  fclose(f);
  return valid;
}

COLORREF PageColour(int page) { return RGB(40 * (page % 6), 200, 120); }

// The page's pixel extent on the device at the document's zoom.
SIZE PageExtent(FakeDoc* doc, HDC dc) {
  float zoom = doc->scale / 100.0f;
  return {static_cast<LONG>(::GetDeviceCaps(dc, LOGPIXELSX) * zoom * doc->size.cx / 72.0),
          static_cast<LONG>(::GetDeviceCaps(dc, LOGPIXELSY) * zoom * doc->size.cy / 72.0)};
}

void PaintPage(FakeDoc* doc, HDC dc, POINT at, SIZE extent) {
  RECT r = {at.x, at.y, at.x + extent.cx, at.y + extent.cy};
  HBRUSH brush = ::CreateSolidBrush(PageColour(doc->current));
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
  RECT mark = {at.x + 20, at.y + 20, at.x + 40, at.y + 40};
  ::FillRect(dc, &mark, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = module;
  return TRUE;
}

extern "C" {

__stdcall void* WQBFILE_Open(const char* path) {
  Log("WQBFILE_Open %s", path);
  // The reader library's extensions; any other gives no document.
  const char* dot = path ? strrchr(path, '.') : nullptr;
  bool known = false;
  for (const char* ext : {".tz", ".wqb", ".pvx", ".pdf", ".hov"})
    known = known || (dot && lstrcmpiA(dot, ext) == 0);
  if (!known) return nullptr;
  auto* doc = new FakeDoc;
  if (!ReadScript(path, doc)) {
    delete doc;
    return nullptr;
  }
  return doc;
}

__stdcall void WQBFILE_Close(FakeDoc* doc) {
  Log("WQBFILE_Close");
  if (doc) DropBitmap(doc);
  delete doc;
}

__stdcall int WQBFILE_GetPage(FakeDoc* doc, unsigned int page) {
  Log("WQBFILE_GetPage %u", page);
  if (!doc || page < 1 || static_cast<int>(page) > doc->pages) return 0;
  for (int m : doc->missing)
    if (m == static_cast<int>(page)) return 0;
  DropBitmap(doc);
  doc->current = static_cast<int>(page);
  return 1;
}

__stdcall int WQBFILE_GetPageCount(FakeDoc* doc) {
  Log("WQBFILE_GetPageCount");
  return doc ? doc->pages : -1;
}

__stdcall void WQBFILE_SetViewOffset(FakeDoc* doc, POINT* offset) {
  Log("WQBFILE_SetViewOffset %ld %ld", offset ? offset->x : 0L, offset ? offset->y : 0L);
  if (doc && offset) doc->offset = *offset;
}

__stdcall void WQBFILE_SetScale(FakeDoc* doc, unsigned int percent) {
  Log("WQBFILE_SetScale %u", percent);
  if (doc) doc->scale = percent;
}

// Paints the page at the view offset (screen, through the page bitmap when
// it keeps one) or at the origin (printer).
__stdcall void WQBFILE_Draw(FakeDoc* doc, HWND, HDC dc, int printing) {
  Log("WQBFILE_Draw %d", printing);
  if (!doc || !doc->current) return;
  SIZE extent = PageExtent(doc, dc);
  if (printing || !doc->keepsBitmap) {
    PaintPage(doc, dc, printing ? POINT{0, 0} : doc->offset, extent);
    return;
  }
  gdi::MemoryDc memory(dc);
  const bool fresh = !doc->bitmap;
  if (fresh) doc->bitmap = ::CreateCompatibleBitmap(dc, extent.cx, extent.cy);
  gdi::Selected selected(memory, doc->bitmap);
  if (fresh) PaintPage(doc, memory, POINT{0, 0}, extent);
  ::BitBlt(dc, doc->offset.x, doc->offset.y, extent.cx, extent.cy, memory, 0, 0, SRCCOPY);
}

__stdcall void WQBFILE_ReDraw(FakeDoc* doc, int redraw) {
  Log("WQBFILE_ReDraw %d", redraw);
  if (doc && redraw) DropBitmap(doc);
}

__stdcall SIZE WQBFILE_GetCurPageSize(FakeDoc* doc) {
  Log("WQBFILE_GetCurPageSize");
  return doc ? doc->size : SIZE{0, 0};
}

__stdcall int WQBFILE_GetCatalogHeader(FakeDoc* doc, tagTZ_CONTENT_HEADER* header) {
  Log("WQBFILE_GetCatalogHeader");
  if (!doc || !doc->hasHeader) return 0;
  memset(header, 0, sizeof(*header));
  header->nCount = doc->headerCount;
  return 1;
}

// Titles and page texts are copied unterminated when they fill their
// field, as a damaged document would give them.
__stdcall int WQBFILE_GetCatalogItem(FakeDoc* doc, int count, tagTZ_CONTENT_ITEM* items) {
  Log("WQBFILE_GetCatalogItem %d", count);
  if (!doc || !doc->hasHeader || doc->itemsFail) return 0;
  for (int i = 0; i < count; ++i) {
    tagTZ_CONTENT_ITEM& it = items[i];
    memset(&it, 'x', sizeof(it));
    if (i >= static_cast<int>(doc->items.size())) {
      it.nLevel = 0;
      continue;
    }
    const Item& src = doc->items[i];
    size_t n = src.title.size() < sizeof(it.szTitle) ? src.title.size() + 1 : sizeof(it.szTitle);
    memcpy(it.szTitle, src.title.c_str(), n);
    n = src.page.size() < sizeof(it.szPage) ? src.page.size() + 1 : sizeof(it.szPage);
    memcpy(it.szPage, src.page.c_str(), n);
    it.nLevel = src.level;
  }
  return 1;
}

__stdcall void WQBFILE_SetBig5(FakeDoc* doc, int big5) {
  Log("WQBFILE_SetBig5 %d", big5);
  if (doc) doc->big5 = big5;
}

__stdcall void WQBFILE_ShowPicture(FakeDoc*, int show) { Log("WQBFILE_ShowPicture %d", show); }

// Logs the mode, the rectangle, the length and whether the buffer came
// empty (first and last byte NUL).
__stdcall int WQBFILE_SelectText(FakeDoc* doc, RECT* r, unsigned int mode, char* buffer,
                                 int length) {
  bool clean = buffer && length > 0 && buffer[0] == 0 && buffer[length - 1] == 0;
  Log("WQBFILE_SelectText %u %ld %ld %ld %ld %d %s", mode, r ? r->left : 0L, r ? r->top : 0L,
      r ? r->right : 0L, r ? r->bottom : 0L, length, clean ? "clean" : "dirty");
  if (!doc || !buffer || length <= 0 || mode > 1) return 0;
  int big5 = doc->big5 ? 1 : 0;
  if (!doc->hasAnswer[big5][mode]) return 0;
  const std::string& text = doc->answers[big5][mode];
  size_t n = text.size() < static_cast<size_t>(length) ? text.size() : length - 1;
  memcpy(buffer, text.c_str(), n);
  buffer[n] = 0;
  return 1;
}

__stdcall void* WQBFILE_FindText(FakeDoc*, void*) {
  Log("WQBFILE_FindText");
  return nullptr;
}

__stdcall HBITMAP WQBFILE_GetBitmapHandle(FakeDoc* doc) {
  HBITMAP bitmap = doc ? doc->bitmap : nullptr;
  Log("WQBFILE_GetBitmapHandle %d", bitmap ? 1 : 0);
  return bitmap;
}

}  // extern "C"
