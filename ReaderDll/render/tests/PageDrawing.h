// Opening a test page through the exported reader class and drawing it on
// a canvas as the viewer does.
#pragma once

#include <memory>
#include <string>

#include "CPVXReader.h"
#include "DibCanvas.h"

// The document's bytes written to a file, opened at page 1.
std::unique_ptr<CPVXReader> OpenPage(const std::string& bytes);

// Draws on a canvas at the view offset and sets MM_TEXT again, as the
// viewer does.
void DrawOn(CPVXReader& r, DibCanvas& canvas, int x = 0, int y = 0);
