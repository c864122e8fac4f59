// The HOV document with its drawing: replays the page's commands onto a
// device context with GDI+ at 1440 logical units per 96 pixels.
#pragma once

#include <windows.h>
// gdiplus.h needs windows.h first.
#include <gdiplus.h>

#include <memory>

#include "GdiplusSession.h"
#include "WQBSEFile.h"

namespace hov {

class WQBSELib : public WQBSEFile {
 public:
  WQBSELib();

  // Draws the current page at the dc's origin, 96 pixels per inch. Leaves
  // the dc in MM_ANISOTROPIC.
  void RenderPage(HDC dc);

 private:
  void PlayCommands();
  void PlayCommand(const CommandRecord& cmd);
  void FillPath(Gdiplus::FillMode mode);
  void SelectFont(const CommandRecord& cmd);
  void DrawImage(const CommandRecord& cmd);

  // Declared first: GDI+ is up before the drawing state is made and until
  // after it is gone.
  GdiplusSession gdiplus_;
  // Drawing state, kept from drawing to drawing and page to page.
  Gdiplus::PointF current_;  // logical units
  std::unique_ptr<Gdiplus::Font> font_;
  Gdiplus::SolidBrush textBrush_;
  Gdiplus::SolidBrush fillBrush_;
  Gdiplus::Pen pen_;
  Gdiplus::GraphicsPath path_;
  // Only during a drawing.
  Gdiplus::Graphics* graphics_ = nullptr;
  HDC dc_ = nullptr;
};

}  // namespace hov
