// The catalogue of a PVX 2.00 file: a 132-byte header and its 308-byte
// items, stored in the clear at the offset the PVX header gives.
#include <string.h>

#include "ByteReader.h"
#include "DebugLog.h"
#include "PdfDocument.h"

namespace {

const long kHeaderSize = 132;
const long kItemSize = 308;

int32_t CountOf(const unsigned char* header) { return ByteReader(header, kHeaderSize).I32(128); }

}  // namespace

bool PdfDocument::HasCatalogue() const {
  return file_ && pvx_ && header_.IsVersion("PVX 2.00") && header_.CatalogFlag() == 1 &&
         header_.CatalogSize() != 0;
}

// Reads the header and count items after it; 0 when the header's own
// count or the caller's does not fit in the catalogue's size, or the
// catalogue does not lie within the file.
int PdfDocument::ReadCatalogue(unsigned char* header, int count, unsigned char* items) {
  long size = header_.CatalogSize();
  long offset = header_.CatalogOffset();
  if (!HasCatalogue() || size < kHeaderSize || offset < 0 || offset > fileLength_ ||
      size > fileLength_ - offset)
    return 0;
  if (count < 0 || count > (size - kHeaderSize) / kItemSize) return 0;
  unsigned char head[kHeaderSize];
  // Raw reads: the catalogue is neither shifted nor scrambled.
  if (fseek(file_, offset, SEEK_SET) != 0 || fread(head, 1, sizeof head, file_) != sizeof head) {
    pvx::LogError(items ? "GetCatalogItem-- read file error!"
                        : "GetCatalogHeader-- read file error!");
    return 0;
  }
  if (CountOf(head) > (size - kHeaderSize) / kItemSize) {
    pvx::LogError("GetCatalog-- %d items do not fit in %ld bytes.", CountOf(head), size);
    return 0;
  }
  if (header) memcpy(header, head, sizeof head);
  size_t want = static_cast<size_t>(count) * kItemSize;
  if (items && want > 0 && fread(items, 1, want, file_) != want) {
    pvx::LogError("GetCatalogItem-- read file error!");
    return 0;
  }
  return 1;
}

int PdfDocument::GetCatalogHeader(unsigned char* header) {
  pvx::LogTrace("GetCatalogHeader -- function in.");
  unsigned char head[kHeaderSize];
  int ok = header && ReadCatalogue(head, 0, nullptr);
  if (ok) memcpy(header, head, sizeof head);
  pvx::LogTrace(ok ? "GetCatalogHeader -- function out(success)."
                   : "GetCatalogHeader -- function out(failed).");
  return ok;
}

int PdfDocument::GetCatalogItem(int count, unsigned char* items) {
  pvx::LogTrace("GetCatalogItem -- function in.");
  int ok = items && ReadCatalogue(nullptr, count, items);
  pvx::LogTrace(ok ? "GetCatalogItem -- function out(success)."
                   : "GetCatalogItem -- function out(failed).");
  return ok;
}
