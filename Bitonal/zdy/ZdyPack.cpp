// Writing page-image containers.
#include <stdio.h>
#include <string.h>

#include <new>
#include <string>
#include <vector>

#include "Image.h"
#include "Jbig.h"
#include "ZdyFile.h"

namespace {

// The record of one page image: header, colour table and stream, coded
// into the rows of a blank twin (the stream must fit them). Empty when
// the image has another depth or its stream does not fit.
std::vector<unsigned char> PageRecord(CImage& page) {
  const int bits = page.bih ? page.bih->biBitCount : 0;
  if (bits == 8 && !page.Change256GTo8G()) return {};
  if (bits != 8 && bits != 1) return {};
  CImage twin(page);
  if (twin.bits == NULL) return {};
  JBIGInitEnCodeEx(twin.bits, static_cast<unsigned long>(twin.height) * twin.bytesPerLine);
  int coded;
  if (bits == 8) {
    // The 8-level image's rows as one bilevel plane.
    page.width *= 4;
    coded = JBIGLowestEnCode(page);
    page.width /= 4;
  } else {
    page.Despeckle();
    CImage half;
    half.Reduction(page);
    coded = half.bits != NULL && JBIGLowestEnCode(half) && JBIGDiffEnCode(page, half);
  }
  if (!JBIGFlushEx() || !coded) return {};
  const unsigned char* start = reinterpret_cast<const unsigned char*>(twin.bih);
  return std::vector<unsigned char>(
      start, start + sizeof(BITMAPINFOHEADER) + twin.GetPalSize() + JBIGGetDataSizeEx());
}

// The folder of a path with its separator, or "." for a bare name.
std::string FolderOf(const char* path) {
  std::string p = path;
  const size_t slash = p.find_last_of("\\/:");
  return slash == std::string::npos ? "." : p.substr(0, slash + 1);
}

bool WriteAll(FILE* file, const void* data, size_t size) {
  return fwrite(data, 1, size, file) == size;
}

}  // namespace

int ZDYFile::Pack(const char** names, int count, const char* output) {
  Close();
  if (names == NULL || output == NULL || count <= 0 || count > 0xFFFF) return 0;
  magic = zdy::kMagic;
  version = zdy::kVersion;
  pageCount = static_cast<WORD>(count);
  // Written beside the target and renamed at the end, so that a failure
  // leaves no half-written container under its name.
  char temporary[MAX_PATH];
  if (!GetTempFileNameA(FolderOf(output).c_str(), "zdy", 0, temporary)) return 0;
  FILE* file = fopen(temporary, "wb");
  bool ok = file != NULL;
  try {
    pageTable = new zdy::PageEntry[count]();
    const zdy::Header header = {magic, version, pageCount};
    ok = ok && WriteAll(file, &header, sizeof header) &&
         WriteAll(file, pageTable, sizeof(zdy::PageEntry) * count);
    uint32_t offset = zdy::FirstRecordOffset(count);
    for (int i = 0; ok && i < count; ++i) {
      CImage page(names[i]);
      std::vector<unsigned char> record;
      if (names[i] != NULL && page.Load()) record = PageRecord(page);
      ok = !record.empty() && uint64_t(offset) + record.size() <= UINT32_MAX &&
           WriteAll(file, record.data(), record.size());
      pageTable[i] = zdy::PageEntry{offset, static_cast<uint32_t>(record.size()), zdy::kEntryKind,
                                    zdy::PageNumberOf(names[i] ? names[i] : "")};
      offset += static_cast<uint32_t>(record.size());
    }
    ok = ok && fseek(file, zdy::kHeaderBytes, SEEK_SET) == 0 &&
         WriteAll(file, pageTable, sizeof(zdy::PageEntry) * count);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (file != NULL && fclose(file) != 0) ok = false;
  ok = ok && MoveFileExA(temporary, output, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
  if (!ok) DeleteFileA(temporary);
  Close();
  return ok ? 1 : 0;
}
