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

// Points are multiplied by the linear part a, b, c, d of the current
// transformation matrix; its translation is not applied.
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
