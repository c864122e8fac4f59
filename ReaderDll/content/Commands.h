// What the content interpreter hands back: one text, path or image
// command at a time, each with its record.
#pragma once

#include <stdint.h>

#include <vector>

// Colours are Windows colour values: red in the low byte.
typedef uint32_t PdfColor;

inline PdfColor MakeColor(int r, int g, int b) {
  return static_cast<PdfColor>((r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16);
}

struct Matrix {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// m × n: m applied first, then n (a cm operand times the current matrix).
inline Matrix Multiply(const Matrix& m, const Matrix& n) {
  Matrix r;
  r.a = m.a * n.a + m.b * n.c;
  r.b = m.a * n.b + m.b * n.d;
  r.c = m.c * n.a + m.d * n.c;
  r.d = m.c * n.b + m.d * n.d;
  r.e = m.e * n.a + m.f * n.c + n.e;
  r.f = m.e * n.b + m.f * n.d + n.f;
  return r;
}

// A point through the whole matrix, translation included.
inline void Apply(const Matrix& m, float* x, float* y) {
  float tx = *x * m.a + *y * m.c + m.e;
  float ty = *x * m.b + *y * m.d + m.f;
  *x = tx;
  *y = ty;
}

enum class PathOp {
  kMove = 1,
  kLine = 2,
  kCurve = 3,  // c
  kCurveV = 4,
  kCurveY = 5,
  kRectangle = 6,
  kFill = 7,         // f, F
  kFillEvenOdd = 8,  // f*
  kLineJoin = 9,
  kLineCap = 10,
  kClipEvenOdd = 11,  // W*
  kClip = 12,         // W
  kCloseFillStroke = 13,
  kFillStroke = 14,
  kCloseFillStrokeEvenOdd = 15,
  kFillStrokeEvenOdd = 16,
  kStroke = 17,
  kCloseStroke = 18,
  kEndPath = 19,  // n
};

// Points are on the page: through the whole current transformation
// matrix. A rectangle keeps its transformed corner (x[0], y[0]) and the
// transformed sides from it: width (x[1], y[1]) and height (x[2], y[2]).
struct PathRecord {
  PathOp op = PathOp::kMove;
  int style = 0;        // line join or cap
  float lineWidth = 0;  // points, before the matrix
  float x[3] = {}, y[3] = {};
  int points = 0;  // of a curve
};

// Text state; the string itself is in the document's text buffer.
struct TextRecord {
  Matrix textMatrix;
  float lineX = 0, lineY = 0;  // line origin
  float rise = 0;
  int renderMode = 0;
  int horizontalScaling = 100;  // percent
  float leading = 0;            // already multiplied by the text matrix's d
  float charSpacing = 0, wordSpacing = 0;
  int length = 0;                    // bytes of the string
  bool isArray = false;              // the string is a "[...]" array's text
  float advanceX = 0, advanceY = 0;  // within the line, reset at each line start
};

enum class ImageKind { kNone = 0, kBilevel = 1, kIndexed16 = 4, kIndexed256 = 8, kRgb = 24 };

// The last image read, as a device-independent bitmap: a 40-byte
// information header, its palette and the rows bottom-up, each padded to
// four bytes (the layout of a packed Windows DIB).
struct ImageRecord {
  int width = 0, height = 0;  // samples
  bool imageMask = false;
  ImageKind kind = ImageKind::kNone;
  int bitsSize = 0;  // bytes of the rows
  bool isInline = false;
  std::vector<unsigned char> dib;  // header, palette, rows
  // Image masks: the header and a palette mapping the painted samples to
  // black and the others to white.
  std::vector<unsigned char> maskInfo;
  int PaletteEntries() const;
  int HeaderSize() const { return 40 + 4 * PaletteEntries(); }
};

enum class CommandKind { kNone = 0, kText = 1, kPath = 2, kImage = 3 };
