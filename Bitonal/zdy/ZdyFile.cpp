// Reading page-image containers: opening, loading and decoding pages,
// drawing them scaled, and handing a page out as a JBIG picture block.
#include "ZdyFile.h"

#include <string.h>

#include <new>
#include <vector>

#include "Image.h"
#include "JbigPicture.h"
#include "ZdyRecord.h"

namespace {

// ReadFile also succeeds with fewer bytes at the end of the file, so the count is compared too.
BOOL ReadExactly(HANDLE file, void* out, DWORD count) {
  DWORD got = 0;
  return ReadFile(file, out, count, &got, NULL) && got == count;
}

// The caller owns the copy and must release it with delete[].
char* CopyOf(const char* text) {
  if (text == NULL) return NULL;
  char* copy = new char[strlen(text) + 1];
  strcpy(copy, text);
  return copy;
}

// The record of a page entry in a new movable block; NULL when the file
// cannot be read or the entry is refused.
HGLOBAL ReadRecord(const char* name, const zdy::PageEntry& entry) {
  if (name == NULL) return NULL;
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return NULL;
  LARGE_INTEGER length;
  HGLOBAL block = NULL;
  // The entry is checked before the seek and the allocation, so a bad table cannot ask for a huge
  // block. The offset limit also keeps the cast to LONG positive.
  if (GetFileSizeEx(file, &length) && zdy::RecordLoadable(entry, length.QuadPart) &&
      SetFilePointer(file, LONG(entry.offset), NULL, FILE_BEGIN) != INVALID_SET_FILE_POINTER) {
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, entry.size);
  }
  if (block != NULL) {
    BOOL read = ReadExactly(file, GlobalLock(block), entry.size);
    GlobalUnlock(block);
    if (!read) {
      GlobalFree(block);
      block = NULL;
    }
  }
  CloseHandle(file);
  return block;
}

// The plane borrows the image's bits and must not outlive the image.
jbig::Plane PlaneOf(CImage& image) {
  return jbig::Plane{image.bits, image.width, image.height, image.bytesPerLine};
}

// Adopts a record block into an image whose bits are the stream; NULL
// (block freed) unless it holds a bilevel or 4-bit picture block.
CImage* RecordImage(HGLOBAL block) {
  jbig::PictureLayout layout;
  const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(block));
  // GlobalSize may exceed the size asked for; the block was allocated zeroed, so any surplus bytes
  // are 0.
  bool usable = zdy::ReadRecord(bytes, GlobalSize(block), &layout);
  GlobalUnlock(block);
  if (!usable) {
    GlobalFree(block);
    return NULL;
  }
  CImage* raw = new CImage();
  raw->LoadFromMem(block);
  // The bits hold a coded stream, not rows, so the size must be the stream's; DecodeRecord passes
  // it on to the decoders.
  raw->dataSize = layout.streamLength;
  return raw;
}

// Decodes a record: a 4-bit page whole, a bilevel page at full size or as
// the half-size preview; NULL when memory runs out.
CImage* DecodeRecord(CImage& raw, int full) {
  if (raw.bih->biBitCount == 4) {
    CImage* page = new CImage();
    // Header, colour table and stream lie one after another in the block, so their sum is the
    // length of the picture block.
    const unsigned long size = sizeof(BITMAPINFOHEADER) + raw.GetPalSize() + raw.dataSize;
    if (!JBIGDecodePicture(reinterpret_cast<BYTE*>(raw.bih), size, *page)) {
      delete page;
      return NULL;
    }
    return page;
  }
  // Odd sizes round up: 101 pixels give 51. A full decode needs this half-size plane too, as the
  // layer the full one builds on.
  CImage* half = new CImage(static_cast<unsigned short>((raw.height + 1) / 2),
                            static_cast<unsigned short>((raw.width + 1) / 2));
  if (half->bits == NULL) {
    delete half;
    return NULL;
  }
  if (!full) {
    zdy::DecodeBilevel(jbig::ProcessCoder(), raw.bits, raw.dataSize, PlaneOf(*half), nullptr);
    // A light page tint for previews.
    RGBQUAD* colours = reinterpret_cast<RGBQUAD*>(half->bih + 1);
    // RGBQUAD runs blue, green, red, so this is a pale yellow ground with dark grey for the other
    // colour.
    colours[0] = RGBQUAD{200, 255, 255, 0};
    colours[1] = RGBQUAD{32, 32, 32, 0};
    return half;
  }
  CImage* page = new CImage(raw);
  if (page->bits != NULL) {
    const jbig::Plane plane = PlaneOf(*page);
    // Passing the second plane asks for the full-size layer as well; the preview call above passes
    // nullptr.
    zdy::DecodeBilevel(jbig::ProcessCoder(), raw.bits, raw.dataSize, PlaneOf(*half), &plane);
  }
  delete half;
  if (page->bits == NULL) {
    delete page;
    return NULL;
  }
  return page;
}

// Draws the part of the image that falls into `rect` of the image scaled by
// `ratio` (the rectangle in scaled pixels).
void DrawScaled(HDC dc, CImage& image, RECT rect, float ratio) {
  // Written as a negation so that a NaN ratio is refused as well.
  if (image.bih == NULL || !(ratio > 0)) return;
  const int w = image.width, h = image.height;
  const int scaledWidth = int(w * ratio), scaledHeight = int(h * ratio);
  if (rect.left > scaledWidth || rect.top > scaledHeight) return;
  if (rect.right > scaledWidth) rect.right = scaledWidth;
  if (rect.bottom > scaledHeight) rect.bottom = scaledHeight;
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const int x0 = int(rect.left / ratio);
  int x1 = int(rect.right / ratio);
  // Dividing by a float ratio can land just past the edge, so the source range is clamped here and
  // for y0.
  if (x1 > w) x1 = w;
  // Rows are counted from the picture's bottom.
  int y0 = int(h - rect.bottom / ratio);
  if (y0 < 0) y0 = 0;
  // With h 1000, ratio 0.5 and a rectangle from 0 to 100, y0 is 1000 - 200 = 800 and y1 is 1000:
  // the top fifth of the picture.
  const int y1 = int(h - rect.top / ratio);
  HPALETTE old = NULL;
  if (image.hPalette != NULL) {
    old = SelectPalette(dc, image.hPalette, FALSE);
    RealizePalette(dc);
  }
  StretchDIBits(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, x0, y0,
                x1 - x0, y1 - y0, image.bits, reinterpret_cast<BITMAPINFO*>(image.bih),
                DIB_RGB_COLORS, SRCCOPY);
  // The image owns its palette and may be deleted right after drawing, as in PrintPage, so it must
  // not stay selected.
  if (old != NULL) SelectPalette(dc, old, FALSE);
}

}  // namespace

ZDYFile::ZDYFile()
    : fileName(NULL),
      magic(0),
      version(0),
      pageCount(0),
      pageTable(NULL),
      image(NULL),
      raw(NULL),
      currentPage(0),
      reserved(0),
      displayRatio(1.0f) {}

ZDYFile::ZDYFile(const char* name) : ZDYFile() { fileName = CopyOf(name); }

// CopyOpenState overwrites pointers without freeing them, so the members must be NULL first; the
// delegated constructor sees to that.
ZDYFile::ZDYFile(const ZDYFile& source) : ZDYFile() { CopyOpenState(source); }

ZDYFile::~ZDYFile() { Close(); }

ZDYFile& ZDYFile::operator=(const ZDYFile& source) {
  // Without this test, Close would free the very name and table about to be copied.
  if (this != &source) {
    Close();
    CopyOpenState(source);
  }
  return *this;
}

void ZDYFile::CopyOpenState(const ZDYFile& source) {
  fileName = CopyOf(source.fileName);
  magic = source.magic;
  version = source.version;
  pageCount = source.pageCount;
  if (source.pageTable != NULL) {
    pageTable = new zdy::PageEntry[pageCount];
    memcpy(pageTable, source.pageTable, sizeof(zdy::PageEntry) * pageCount);
  } else {
    // A closed source can still carry a count; without a table it must become 0.
    pageCount = 0;
  }
  currentPage = source.currentPage;
  displayRatio = source.displayRatio;
}

// Frees what the object owns but leaves pageCount and currentPage as they are, so methods taking
// an index test pageTable first.
void ZDYFile::Close() {
  delete image;
  image = NULL;
  delete[] fileName;
  fileName = NULL;
  delete[] pageTable;
  pageTable = NULL;
  delete raw;
  raw = NULL;
}

int ZDYFile::Open(const char* name) {
  Close();
  currentPage = 0;
  pageCount = 0;
  if (name == NULL) return 0;
  fileName = CopyOf(name);
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return 0;
  LARGE_INTEGER length;
  zdy::Header header;
  // The table's end is checked before anything is allocated: three pages need 6 + 3 * 12 = 42
  // bytes.
  bool ok = GetFileSizeEx(file, &length) && ReadExactly(file, &header, sizeof header) &&
            zdy::FirstRecordOffset(header.pageCount) <= length.QuadPart;
  if (ok) {
    magic = header.magic;
    version = header.version;
    pageCount = header.pageCount;
    // The nothrow form returns NULL instead of throwing, so the file handle is still closed below.
    pageTable = new (std::nothrow) zdy::PageEntry[pageCount]();
    ok = pageTable != NULL &&
         ReadExactly(file, pageTable, DWORD(sizeof(zdy::PageEntry)) * pageCount);
  }
  CloseHandle(file);
  if (!ok) {
    delete[] pageTable;
    pageTable = NULL;
    pageCount = 0;
    return 0;
  }
  return 1;
}

int ZDYFile::GetPageIndex(int number) {
  for (int i = 0; pageTable != NULL && i < pageCount; ++i) {
    if (pageTable[i].number == number) return i;
  }
  return -1;
}

bool ZDYFile::GotoPage(int number, int full) {
  const int index = GetPageIndex(number);
  if (index < 0) return false;
  // A page already loaded is kept even if full differs from the earlier call. The result tells
  // only that the number exists; after a failed load GetImage returns NULL.
  if (index != currentPage || image == NULL) LoadPage(index, full);
  return true;
}

int ZDYFile::LoadPage(int index, int full) {
  if (pageTable == NULL || index < 0 || index >= pageCount) return 0;
  reserved = 0;
  // The old page goes before the new one is read, so pointers from an earlier GetImage call end
  // here.
  delete image;
  image = NULL;
  delete raw;
  raw = NULL;
  try {
    HGLOBAL block = ReadRecord(fileName, pageTable[index]);
    if (block == NULL) return 0;
    raw = RecordImage(block);
    if (raw == NULL) return 0;
    image = DecodeRecord(*raw, full);
  } catch (const std::bad_alloc&) {
    delete image;
    image = NULL;
  }
  if (image == NULL) return 0;
  // Set only after a successful decode, so a failed load keeps the former index while image is
  // NULL.
  currentPage = index;
  image->CreatePalette();
  return 1;
}

// The object keeps ownership; callers must not delete the result.
CImage* ZDYFile::GetImage() { return image; }

void ZDYFile::ShowPage(HDC dc, RECT rect) {
  if (image != NULL) DrawScaled(dc, *image, rect, displayRatio);
}

void ZDYFile::DisplayPage(HDC dc, RECT rect) { ShowPage(dc, rect); }

void ZDYFile::PrintPage(HDC dc, int index, RECT rect, float ratio) {
  reserved = 0;
  if (pageTable == NULL || index < 0 || index >= pageCount) return;
  CImage* record = NULL;
  CImage* page = NULL;
  try {
    HGLOBAL block = ReadRecord(fileName, pageTable[index]);
    if (block != NULL) record = RecordImage(block);
    // Works on local images only, which is what leaves the displayed page and its ratio untouched.
    if (record != NULL) page = DecodeRecord(*record, 1);
    if (page != NULL) {
      page->CreatePalette();
      DrawScaled(dc, *page, rect, ratio);
    }
  } catch (const std::bad_alloc&) {
  }
  // Placed after the try block so that both images are released on every path, including a failed
  // allocation.
  delete page;
  delete record;
}

int ZDYFile::GetPageData(char* buffer, int maximum) {
  if (image == NULL || image->bih == NULL || buffer == NULL || maximum <= 0) return 0;
  try {
    // The picture's own header, colour table and row bytes bound the block.
    std::vector<unsigned char> block(sizeof(BITMAPINFOHEADER) + image->GetPalSize() +
                                     size_t(image->height) * image->bytesPerLine);
    unsigned long size = JBIGEncodePicture(*image, block.data(), block.size());
    if (size == 0) return 0;
    // A longer block is cut, not refused: 5000 bytes with a maximum of 1000 give the first 1000
    // and return 1000.
    if (size > unsigned(maximum)) size = maximum;
    memcpy(buffer, block.data(), size);
    return int(size);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int ZDYFile::GetPageCount() { return pageCount; }

int ZDYFile::GetCurPage() { return currentPage; }

int ZDYFile::GetPrintPageNo(int index) {
  if (pageTable == NULL || index < 0 || index >= pageCount) return 0;
  return pageTable[index].number;
}

// Stored without a check; DrawScaled draws nothing for a ratio that is not positive.
void ZDYFile::SetDisplayRatio(float ratio) { displayRatio = ratio; }

float ZDYFile::GetDisplayRatio() { return displayRatio; }

// Truncates just as DrawScaled does, so 1001 pixels at 0.5 give 500, the same edge the drawing is
// clipped to.
int ZDYFile::GetPageWidth() { return image != NULL ? int(image->width * displayRatio) : 0; }

int ZDYFile::GetPageHeight() { return image != NULL ? int(image->height * displayRatio) : 0; }
