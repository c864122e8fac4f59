// Writing a document as a new container with recompressed pictures.
#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>

#include "CWQBFile.h"
#include "Image.h"
#include "PictureCodec.h"
#include "WQBImage.h"
#include "container/ContainerWriter.h"

namespace {

const int kRecompressedDpi = 200;

// A stored bilevel JBIG block decoded, reduced and compressed again; false
// (the stored block kept) for other pictures and whatever fails.
bool Recompress(bool reduce, const wqb::PictureBlockRecord& record,
                const std::vector<unsigned char>& stored, std::vector<unsigned char>* out) {
  if (record.type != wqb::kJbigPicture) return false;
  std::unique_ptr<CImage> picture = wqb::DecodeJbigPicture(stored.data(), stored.size());
  if (!picture || picture->bih->biBitCount != 1) return false;
  // Scanned-page documents skip the reduction but are still compressed again at their stored
  // resolution.
  if (reduce) picture->ReduceBiResTo(kRecompressedDpi);
  if (!picture->bits) return false;
  // The picture's header, colour table and rows bound its block.
  out->resize(sizeof(BITMAPINFOHEADER) + picture->GetPalSize() +
              size_t(picture->height) * picture->bytesPerLine);
  // The size goes in as the room in the buffer and is read back as the compressed length, so the
  // block is cut to it; a length of 0 or less counts as failure.
  int size = static_cast<int>(out->size());
  WQB_Image().CompressImage(picture.get(), reinterpret_cast<char*>(out->data()), size);
  out->resize(size);
  return size > 0;
}

// "C:\docs\a.wqb" gives "C:\docs\", "C:a.wqb" gives "C:", and a bare "a.wqb" gives ".".
std::string FolderOf(const char* path) {
  std::string p = path;
  const size_t slash = p.find_last_of("\\/:");
  return slash == std::string::npos ? "." : p.substr(0, slash + 1);
}

}  // namespace

// Writes a temporary file in the target's folder and moves it over the target only once it is
// complete, so a failed copy leaves an existing target as it was. Returns -1 when no output could
// be started and -2 when copying or moving failed.
int CWQBFile::SaveAsRecompressed(const char* path, int) {
  if (!path || !*path) return -1;
  char temporary[MAX_PATH];
  // With 0 as the unique number the call also creates the file, so each later failure has to
  // delete it.
  if (!GetTempFileNameA(FolderOf(path).c_str(), "wqb", 0, temporary)) return -1;
  FILE* out = fopen(temporary, "wb");
  if (!out) {
    DeleteFileA(temporary);
    return -1;
  }
  const bool reduce = GetDocumentType() != wqb::kScannedPagesType;
  unsigned char head[wqb::kPageFileHeadBytes];
  // The head as stored is written, not head_, whose size LoadPageData may have changed for a
  // scanned page.
  memcpy(head, &fileHead_, sizeof head);
  bool ok = file_ && wqb::CopyContainer(
                         container_, head, wqb::FileExtension(path) == "TZ",
                         [reduce](const wqb::PictureBlockRecord& record,
                                  const std::vector<unsigned char>& stored,
                                  std::vector<unsigned char>* replacement) {
                           return Recompress(reduce, record, stored, replacement);
                         },
                         out);
  // fclose stands first so that it runs even after a failed copy. It also flushes the last bytes,
  // so its result counts, and the file must be closed before it is moved.
  ok = fclose(out) == 0 && ok;
  ok = ok && MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
  if (!ok) DeleteFileA(temporary);
  return ok ? 0 : -2;
}
