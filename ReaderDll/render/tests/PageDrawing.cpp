#include "PageDrawing.h"

#include <gtest/gtest.h>

#include "PdfFixture.h"

std::unique_ptr<CPVXReader> OpenPage(const std::string& bytes) {
  std::unique_ptr<CPVXReader> r(new CPVXReader);
  EXPECT_EQ(r->Open(pdffix::WriteFile("draw.pdf", bytes).c_str()), 1);
  EXPECT_EQ(r->GetPage(1), 1);
  return r;
}

void DrawOn(CPVXReader& r, DibCanvas& canvas, int x, int y) {
  POINT offset = {x, y};
  r.SetViewOffset(&offset);
  r.Draw(nullptr, canvas.dc(), 0);
  SetMapMode(canvas.dc(), MM_TEXT);
}
