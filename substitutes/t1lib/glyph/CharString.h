// The Type 1 charstring interpreter: runs a glyph's program (with its
// subroutines, flex, hint replacement and seac accents) into an outline in
// glyph space. Hints are read and ignored.
#pragma once

#include "Outline.h"
#include "Type1Font.h"

namespace t1 {

struct GlyphProgram {
  Point width;  // advance from hsbw or sbw, glyph space
  Outline outline;
};

// Limits of one glyph's run.
const int kMaxOperands = 64;
const int kMaxSubrDepth = 16;
const int kMaxSteps = 100000;  // numbers and operators executed
const size_t kMaxSegments = 20000;

// Runs the program; with widthOnly it stops at hsbw or sbw. False for a
// damaged program: an unknown operator, an operand stack that under- or
// overflows, a subroutine that is missing or nested too deep, a bad seac
// or flex, division by zero, a program that ends without endchar, or a
// run beyond the limits.
bool RunCharString(const Type1Font& font, const Bytes& program, bool widthOnly,
                   GlyphProgram* glyph);

}  // namespace t1
