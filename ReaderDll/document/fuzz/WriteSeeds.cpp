// Writes the seeds of the PDF document fuzz targets into a folder with the
// test fixture writer: flat and nested page trees, incremental updates,
// inherited and damaged boxes, and PVX files around them.
#include <stdio.h>
#include <sys/stat.h>

#include <string>

#include "PdfFixture.h"

namespace {

using pdffix::FixtureDocument;
using pdffix::PdfWriter;

// The file is closed before ok is looked at, so a short write does not leave it open. A failed
// fclose also counts, since buffered bytes may reach the disk only then.
bool Write(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}

// The second page has no MediaBox and a CropBox with y running from 10 down to -5; the third has
// its MediaBox corners reversed. Both boxes need normalising.
std::string Flat() {
  FixtureDocument d;
  d.pages = {{"[0 0 300 200]", "0 0 m 100 100 l S", ""},
             {"", "BT /F1 12 Tf (text) Tj ET", "/CropBox [10 10 200 -5]"},
             {"[612 792 0 0]", "", "/Rotate 90"}};
  return d.Bytes();
}

// The leaves in document order are 3, 7, 11 and 5, so page order differs from the order of object
// numbers. Pages 3 and 5 have no MediaBox, while 7 and 11 have their own, one with fractions and a
// negative corner.
std::string Nested() {
  PdfWriter w;
  w.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
  w.Object(2, "<< /Type /Pages /Kids [3 0 R 10 0 R 5 0 R] /Count 4 /MediaBox [0 0 595 842] >>");
  w.Object(3, "<< /Type /Page /Parent 2 0 R /Contents 20 0 R >>");
  w.Object(5, "<< /Type /Page /Parent 2 0 R /Contents [20 0 R 20 0 R] >>");
  w.Object(10, "<< /Type /Pages /Parent 2 0 R /Kids [7 0 R 11 0 R] /Count 2 >>");
  w.Object(7, "<< /Type /Page /Parent 10 0 R /MediaBox [0 0 11 1] >>");
  w.Object(11, "<< /Type /Page /Parent 10 0 R /MediaBox [ -5.5 0 100.9 50 ] >>");
  w.Object(20, PdfWriter::Stream("", "0 0 m 10 10 l S"));
  w.Xref();
  return w.Bytes();
}

// Objects 3 and 2 are written again, each followed by a new table. The later copies must win over
// those from the first pass.
std::string Updated() {
  FixtureDocument d;
  d.pages = {{"[0 0 10 20]", "x", ""}, {"", "y", ""}};
  PdfWriter w;
  d.WriteObjects(w);
  w.Xref();
  w.Object(3, pdffix::PageObjectBody({"[0 0 30 40]", "x", ""}, 4));
  w.Xref();
  w.Object(2, "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 /MediaBox [0 0 612 792] >>");
  w.Xref(pdffix::XrefOptions{-1, 1, "/Info 9 0 R", -2, true});
  return w.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string root = std::string(argv[1]) + "/";
  // The result is not checked: an existing folder is fine, and one that could not be made shows up
  // when the first Write fails.
  mkdir(argv[1], 0755);
  bool ok = Write(root + "flat.pdf", Flat()) && Write(root + "nested.pdf", Nested()) &&
            Write(root + "updated.pdf", Updated());
  pdffix::PvxOptions options;
  options.catalogue = pdffix::PvxCatalogue({{"\xB5\xDA\xD2\xBB\xD5\xC2", "1", 1}, {"Two", "2", 2}});
  ok = ok && Write(root + "catalogue.pvx", pdffix::PvxFile(Flat(), options));
  // The options start afresh so that the catalogue of the previous file is not carried into this
  // one.
  options = pdffix::PvxOptions();
  options.version = "PVX 1.00";
  ok = ok && Write(root + "old.pvx", pdffix::PvxFile(Nested(), options));
  return ok ? 0 : 1;
}
