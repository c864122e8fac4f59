// A page document drawing into a 32-bit DIB section, read back pixel by
// pixel: variant 2, 96 dpi, the page rectangle the whole canvas and a
// type size of 100/289 inch (33 pixels).
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "wits_s72.h"

namespace canvas {

const int kWidth = 400, kHeight = 300;
const uint32_t kWhite = 0x00FFFFFF;
const uint32_t kBlue = 0x000000FF;  // the default mark background

class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    CWitsS72::Init();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(nullptr);
    void* p = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<uint32_t*>(p);
    old = SelectObject(dc, bitmap);
    Clear();
    doc.SetDocType(2);
    doc.SetResolution(96, 96);
    TypesetState& s = doc.State();
    s.devRight = kWidth, s.devBottom = kHeight;
    s.font.width = s.font.height = 100;  // 33 pixels at 96 dpi
    s.font.weight = 400;
  }
  void TearDown() override {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    CWitsS72::SetDisplayCodePage(936);
  }
  void Clear() {
    GdiFlush();
    for (int i = 0; i < kWidth * kHeight; ++i) bits[i] = kWhite;
  }
  uint32_t Pixel(int x, int y) {
    GdiFlush();
    return bits[y * kWidth + x] & 0xFFFFFF;
  }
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
  CWitsS72 doc;
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* bits = nullptr;
};

}  // namespace canvas
