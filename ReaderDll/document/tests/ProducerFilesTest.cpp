// Files made by real producers at build time (ps2pdf, qpdf, an incremental
// update): page counts and sizes as poppler's pdfinfo reports them, or the
// code of the refusal; the same files wrapped as PVX.
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "PdfDocument.h"
#include "PdfFixture.h"

namespace {

std::vector<std::string> Sizes(PdfDocument& doc) {
  std::vector<std::string> out;
  for (int i = 1; i <= doc.GetPageCount(); ++i) {
    EXPECT_EQ(doc.GetPage(i), 1) << i;
    PdfSize s = doc.GetCurPageSize();
    out.push_back(std::to_string(s.cx) + "x" + std::to_string(s.cy));
  }
  return out;
}

TEST(ProducerFiles, OpenAsPopplerSeesThem) {
  std::vector<pdffix::ProducerFile> files = pdffix::ProducerFiles();
  ASSERT_GE(files.size(), 7u);
  for (const pdffix::ProducerFile& e : files) {
    std::string bytes = pdffix::ReadFile(pdffix::ProducerFolder() + e.name);
    ASSERT_FALSE(bytes.empty()) << e.name;
    for (bool pvx : {false, true}) {
      PdfDocument doc;
      std::string path = pdffix::WriteFile(pvx ? "producer.pvx" : "producer.pdf",
                                           pvx ? pdffix::PvxFile(bytes) : bytes);
      int ok = doc.Open(path.c_str());
      if (e.error) {
        EXPECT_EQ(ok, 0) << e.name;
        EXPECT_EQ(doc.ErrorCode(), e.error) << e.name;
      } else {
        ASSERT_EQ(ok, 1) << e.name << " " << doc.ErrorCode();
        EXPECT_EQ(Sizes(doc), e.sizes) << e.name << (pvx ? " as PVX" : "");
      }
    }
  }
}

}  // namespace
