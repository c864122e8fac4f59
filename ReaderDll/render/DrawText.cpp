// Text commands: drawn or measured by the text layer, and the selection.
#include <string.h>

#include "CPDFReader.h"
#include "GdiScopes.h"
#include "OperationTrace.h"
#include "TextDrawer.h"

namespace {

const int kLogicalInch = 1440;  // 20 per point

}  // namespace

void CPDFReader::DrawText(HDC dc, int top, bool draw) {
  // The run on the page: its line origin through the current matrix, its
  // text matrix times the current matrix (sizes and direction).
  TextRecord onPage = Text();
  // onPage is a copy, so the document's own text record keeps its coordinates for the commands
  // that follow.
  Apply(Ctm(), &onPage.lineX, &onPage.lineY);
  // The text matrix stands on the left: a point goes through it first and then through the page's
  // matrix.
  onPage.textMatrix = Multiply(Text().textMatrix, Ctm());
  TextCommand c;
  // Points to a local, so the command is valid only during this call.
  c.text = &onPage;
  c.string = TextString();
  c.stringWithControls = &TextStringWithControls();
  c.font = fonts_.Find(CurrentFont());
  c.fontSize = FontSize();
  c.fill = FillColor();
  c.big5 = big5_;
  c.resolutionX = resolutionX_;
  c.resolutionY = resolutionY_;
  c.selection = selecting_ ? &selection_ : nullptr;
  // Text is collected only when measuring; a drawing pass shows the selection without adding the
  // same text to selected_ again.
  c.copied = draw ? nullptr : &selected_;
  TextAdvance advance = DrawTextObject(dc, top, draw, c);
  // The advance goes back to the document when measuring too, so both passes place later text
  // alike.
  AddTextAdvance(advance.x, advance.y);
}

// Replays the page's text commands without drawing them, and DrawText collects what falls into the
// selection. The buffer is emptied before the replay, so a failed device context or page still
// leaves an empty string.
int CPDFReader::SelectText(const RECT& rect, int mode, char* buffer, int length) {
  OperationTrace trace("CPDFReader::CollectTextInRect");
  if (mode != 0 && mode != 1) return trace.Result(0);
  if (!buffer || length <= 0) return trace.Result(0);
  buffer[0] = 0;
  selected_.Clear();
  selection_.mode = mode;
  selecting_ = true;
  // Kept so that both settings can be put back once the replay is over, whether or not it ran.
  const int showPictures = ShowPictures(), drawPaths = DrawPaths();
  SetShowPictures(0);  // only text commands come back
  SetDrawPaths(0);
  HWND desktop = GetDesktopWindow();
  HDC screen = GetDC(desktop);
  if (screen) {
    gdi::MemoryDc memory(screen);
    if (memory) {
      // A screen rendering's mapping; the zoom is applied once.
      float zoomedX = static_cast<float>(GetDeviceCaps(screen, LOGPIXELSX)) * zoom_ / 100;
      float zoomedY = static_cast<float>(GetDeviceCaps(screen, LOGPIXELSY)) * zoom_ / 100;
      SetMapMode(memory, MM_ANISOTROPIC);
      SetWindowExtEx(memory, kLogicalInch, kLogicalInch, nullptr);
      SetViewportExtEx(memory, static_cast<int>(zoomedX), static_cast<int>(zoomedY), nullptr);
      // Taking off the view offset makes the corners relative to the page before they become
      // logical units. At 96 pixels per inch and 100 percent, a left edge of 106 with an offset of
      // 10 gives 96 pixels, or 1440 units.
      POINT corners[2] = {{rect.left - viewOffset_.x, rect.top - viewOffset_.y},
                          {rect.right - viewOffset_.x, rect.bottom - viewOffset_.y}};
      DPtoLP(memory, corners, 2);
      selection_.left = corners[0].x;
      selection_.top = corners[0].y;
      selection_.right = corners[1].x;
      selection_.bottom = corners[1].y;
      // Starts the page's commands from the beginning again, as an earlier rendering has used them
      // up.
      if (ReGetPage(CurrentPage())) {
        const int top = MediaBoxInUse().y1;
        for (CommandKind k; (k = GetNextCommand()) != CommandKind::kNone;)
          if (k == CommandKind::kText) DrawText(memory, top, false);
      }
    }
  }
  SetShowPictures(showPictures);
  SetDrawPaths(drawPaths);
  if (screen) ReleaseDC(desktop, screen);
  const std::string& text = selected_.Text();
  // Keeps one byte for the NUL: 10 bytes of text with a length of 8 are cut to 7.
  size_t n = text.size() < static_cast<size_t>(length) - 1 ? text.size() : length - 1;
  memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  // Counts up to the first NUL, so a zero byte inside the text makes the result shorter than n.
  return trace.Result(static_cast<int>(strlen(buffer)));
}
