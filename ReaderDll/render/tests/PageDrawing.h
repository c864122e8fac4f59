// Opening a test page through the exported reader class, drawing it on a
// canvas as the viewer does, and recording its text calls.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "CPVXReader.h"
#include "DibCanvas.h"

// The document's bytes written to a file, opened at page 1.
std::unique_ptr<CPVXReader> OpenPage(const std::string& bytes);

// Draws on a canvas at the view offset and sets MM_TEXT again, as the
// viewer does.
void DrawOn(CPVXReader& r, DibCanvas& canvas, int x = 0, int y = 0);

// One text call of a drawing with the state it was drawn in.
struct DrawnText {
  int x, y;  // logical units
  std::wstring text;
  LOGFONTW font;
  int bkMode;
  COLORREF textColor, bkColor;
};

// The page drawn for a printer into a metafile, whose records are then
// passed to `visit` in order.
void EnumPrinted(CPVXReader& r, ENHMFENUMPROC visit, void* data);

// The page drawn for a printer into a metafile: its text calls in order.
std::vector<DrawnText> Record(CPVXReader& r);
