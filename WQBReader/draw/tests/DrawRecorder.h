// Records the GDI calls of a drawing through an enhanced metafile and
// gives them back as short text, one call per item:
//   "pen S W" (pen made: style, width), "sel" (object selected),
//   "del" (object deleted), "M x,y", "L x,y", "E l,t,r,b" (ellipse),
//   "T text" (text output).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace drawtest {

std::vector<std::string> Record(const std::function<void(HDC)>& draw);

// Only the drawing items (moves, lines, ellipses, text), joined by spaces.
std::string Geometry(const std::vector<std::string>& calls);

// Only the pen items ("pen S W"), joined by spaces.
std::string Pens(const std::vector<std::string>& calls);

// Every pen made is selected once and deleted, and the previous pen is
// selected again once at the end.
bool PensBalanced(const std::vector<std::string>& calls);

}  // namespace drawtest
