/*
 * Opens a PDF, takes the drawing commands of its first pages one after another and checks the
 * record that each command fills. ExerciseContentStream wraps raw content bytes in a one-page
 * document and passes it on as a file to ExerciseContentFile, so both entries share the same walk.
 */
#include "ContentChecks.h"

#include <string.h>

#include <string>

#include "ContentDocument.h"
#include "ContentFixture.h"
#include "FuzzInput.h"

namespace {

const int kPagesWalked = 8;
// Commands per page; a page of more is still read to this point.
const int kCommandsWalked = 100000;

void CheckImage(const ImageRecord& i) {
  if (i.kind == ImageKind::kNone) return;
  FUZZ_CHECK(i.width > 0 && i.height > 0 && i.bitsSize >= 0);
  FUZZ_CHECK(size_t(i.HeaderSize()) + size_t(i.bitsSize) <= i.dib.size());
  const int bits = i.imageMask ? 1 : int(i.kind);
  // Rows are padded to four bytes: width 3 at 4 bits is 12 bits, so 4 bytes a row, and height 2
  // needs at least 8. The 64-bit arithmetic keeps a large width from overflowing.
  FUZZ_CHECK(int64_t((int64_t(i.width) * bits + 31) / 32 * 4) * i.height <= i.bitsSize);
}

void WalkPage(ContentDocument& doc) {
  for (int n = 0; n < kCommandsWalked; ++n) {
    const CommandKind kind = doc.GetNextCommand();
    if (kind == CommandKind::kNone) return;
    if (kind == CommandKind::kText) {
      // Drawing reads the string's bytes up to its length.
      const char* text = doc.TextString();
      FUZZ_CHECK(text != nullptr && doc.Text().length >= 0);
      unsigned sum = 0;
      // Runs up to and including the length, so the byte behind the string must be readable too.
      for (int k = 0; k <= doc.Text().length; ++k) sum += static_cast<unsigned char>(text[k]);
      FUZZ_CHECK(text[doc.Text().length] == 0 || sum > 0);
    } else if (kind == CommandKind::kPath) {
      FUZZ_CHECK(doc.Path().points >= 0 && doc.Path().points <= 3);
    } else {
      CheckImage(doc.Image());
    }
  }
}

}  // namespace

void ExerciseContentFile(const char* path) {
  ContentDocument doc;
  if (!doc.Open(path)) return;
  for (int n = 1; n <= doc.GetPageCount() && n <= kPagesWalked; ++n) {
    if (!doc.GetPage(n)) continue;
    WalkPage(doc);
    // Page 1 is walked again with pictures and paths switched off; both go back on before page 2.
    if (n == 1 && doc.ReGetPage(1)) {
      doc.SetShowPictures(0);
      doc.SetDrawPaths(0);
      WalkPage(doc);
      doc.SetShowPictures(1);
      doc.SetDrawPaths(1);
    }
  }
  doc.Close();
}

void ExerciseContentStream(const uint8_t* content, size_t size) {
  contentfix::OnePage p;
  p.content.assign(reinterpret_cast<const char*>(content), size);
  p.resources =
      "<< /Font << /F1 5 0 R >> /XObject << /Im 6 0 R /Gr 7 0 R /Mk 8 0 R /Fm 9 0 R >> >>";
  p.objects[5] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  p.objects[6] = pdffix::PdfWriter::Stream(
      "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB "
      "/BitsPerComponent 8",
      std::string("\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\xFF", 12));
  // Three 4-bit samples fill two bytes a row, hence 4 bytes for two rows. The explicit length
  // keeps the NUL bytes.
  p.objects[7] = pdffix::PdfWriter::Stream(
      "/Type /XObject /Subtype /Image /Width 3 /Height 2 /ColorSpace [/Indexed /DeviceRGB 1 "
      "<FF000000FF00>] /BitsPerComponent 4",
      std::string("\x01\x00\x10\x00", 4));
  p.objects[8] = pdffix::PdfWriter::Stream(
      "/Type /XObject /Subtype /Image /Width 8 /Height 2 /ImageMask true /Decode [1 0]",
      std::string("\xA5\x5A", 2));
  p.objects[9] =
      pdffix::PdfWriter::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 m 5 5 l S");
  const std::string bytes = p.Bytes();
  FuzzFile file(".pdf", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ExerciseContentFile(file.path());
}
