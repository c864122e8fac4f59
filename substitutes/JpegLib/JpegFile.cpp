/*
 * Joins the layout check, the WIC decoder and the baseline encoder into calls that report failure
 * by return value. Reading checks the stream's structure and size before it allocates the rows,
 * then decodes inside a fault guard with COM set up for that call only. Writing encodes the whole
 * picture in memory before it touches the file.
 */
#include "JpegFile.h"

#include <stdint.h>

#include <new>
#include <vector>

#include "ComScope.h"
#include "FaultGuard.h"
#include "JpegEncoder.h"
#include "JpegLayout.h"
#include "WicDecoder.h"

namespace {

// Largest picture handled either way, in pixels (96 MiB of R, G, B rows).
const uint64_t kMaxPixels = 1u << 25;

// Checking the sides first keeps the product small; 2^25 pixels at 3 bytes each also fit a 32-bit
// size_t.
bool SizeAccepted(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= jpeg::kMaxSide && height <= jpeg::kMaxSide &&
         width * height <= kMaxPixels;
}

// Writes the whole stream or nothing: a short write removes the file.
bool WriteWholeFile(const char* fileName, const std::vector<uint8_t>& bytes) {
  HANDLE file =
      CreateFileA(fileName, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, NULL) &&
            written == bytes.size();
  // CloseHandle comes first in the expression so the handle is closed even after a failed write;
  // an open handle would also block the delete.
  ok = CloseHandle(file) && ok;
  if (!ok) DeleteFileA(fileName);
  return ok;
}

}  // namespace

BYTE* JpegFile::JpegBufferStreamToRGB(BYTE* buffer, UINT length, UINT& width, UINT& height) {
  width = height = 0;
  jpeg::Layout layout;
  if (!jpeg::ReadLayout(buffer, length, &layout) || !SizeAccepted(layout.width, layout.height))
    return NULL;
  BYTE* rows = new (std::nothrow) BYTE[static_cast<size_t>(layout.width) * layout.height * 3];
  if (!rows) return NULL;
  bool decoded = false;
  // `rows` and `decoded` live outside the guarded call, so a decode that breaks off leaves
  // `decoded` false and the buffer is still freed below.
  fault::Guard([&] {
    ComScope com;
    decoded = com.Usable() && DecodeWithWic(buffer, length, layout.width, layout.height, rows);
  });
  if (!decoded) {
    delete[] rows;
    return NULL;
  }
  width = layout.width;
  height = layout.height;
  return rows;
}

// Must stay the counterpart of the new[] above, in the same module and heap.
void JpegFile::FreeBuf(BYTE* buffer) { delete[] buffer; }

BOOL JpegFile::RGBToJpegFile(const char* fileName, BYTE* rows, UINT width, UINT height, BOOL color,
                             int quality) {
  if (!fileName || !rows || !SizeAccepted(width, height)) return FALSE;
  bool written = false;
  // Faults reading the caller's rows and running out of memory end as FALSE.
  fault::Guard([&] {
    std::vector<uint8_t> stream;
    written = jpeg::EncodeBaseline(rows, width, height, color != 0, quality, &stream) &&
              WriteWholeFile(fileName, stream);
  });
  return written ? TRUE : FALSE;
}
