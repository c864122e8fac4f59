// A page document drawing into a 32-bit DIB section, read back pixel by
// pixel: variant 2, 96 dpi, the page rectangle the whole canvas and a
// type size of 100/289 inch (33 pixels).
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "DibCanvas.h"
#include "WitsS72.h"

namespace canvas {

const int kWidth = 400, kHeight = 300;
const uint32_t kWhite = 0x00FFFFFF;
const uint32_t kBlue = 0x000000FF;  // the default mark background

class Canvas : public ::testing::Test {
 protected:
  Canvas() : surface(kWidth, kHeight), dc(surface.dc()) {}
  void SetUp() override {
    CWitsS72::Init();
    doc.SetDocType(2);
    doc.SetResolution(96, 96);
    wqb::TypesetState& s = doc.State();
    s.devRight = kWidth, s.devBottom = kHeight;
    s.font.width = s.font.height = 100;  // 33 pixels at 96 dpi
    s.font.weight = 400;
  }
  void TearDown() override {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    CWitsS72::SetDisplayCodePage(936);
  }
  void Clear() { surface.Fill(RGB(255, 255, 255)); }
  uint32_t Pixel(int x, int y) { return surface.At(x, y); }
  // Pixels in the box [x0, x1) x [y0, y1) that are not white.
  int Inked(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Pixel(x, y) != kWhite;
    return n;
  }
  RECT InkBox() {
    RECT r = {kWidth, kHeight, -1, -1};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (Pixel(x, y) != kWhite) {
          r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y);
          r.right = std::max<LONG>(r.right, x), r.bottom = std::max<LONG>(r.bottom, y);
        }
    return r;
  }
  void Draw(int x, int y, const char* text) {
    std::string code = text;
    doc.DrawCharacter(dc, x, y, &code[0], 0);
  }
  DibCanvas surface;
  HDC dc;  // the surface's
  CWitsS72 doc;
};

}  // namespace canvas
