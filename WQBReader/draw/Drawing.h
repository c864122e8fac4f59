// Drawing operations of a typeset page: rules, lines, arrows, boxes,
// brackets, radical signs, ellipses and pictures. One PageDrawing serves
// one page object for its whole life (it keeps the last line drawn).
//
// Operand words w0, w1, ... are the words after the command word. The
// pointer forms read through a pointer to w0 and never past `available`
// words from it (the words actually loaded).
#pragma once

#include <windows.h>
#include <stdint.h>

#include "TypesetTypes.h"
#include "WQBReaderApi.h"

class CWitsS72;

class WQBREADER_API PageDrawing {
 public:
  explicit PageDrawing(CWitsS72& page);
  virtual ~PageDrawing();
  PageDrawing(const PageDrawing&) = delete;
  PageDrawing& operator=(const PageDrawing&) = delete;

  // Boxes: DrawBox and DrawFrame take (-, width, height, left, top, -, -),
  // DrawSbBox (-, left, top, width, height); DrawTypesetBox draws nothing.
  virtual void DrawBox(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4,
                       uint16_t w5, uint16_t w6);
  // Lines: w0 the line kind, (w1, w2) to (w3, w4).
  virtual void DrawArrowLine(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3,
                             uint16_t w4, uint16_t w5, uint16_t w6);
  // An open head in front of the last line drawn; w0 is not used.
  virtual void DrawArrowHead(HDC dc, uint16_t w0);
  virtual void DrawSbBox(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4);
  virtual void DrawTypesetBox(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3,
                              uint16_t w4);
  // w0 the bracket kind 0-7, (w1, w2) to (w3, w4).
  virtual void DrawBracket(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4);
  // (-, left, top, width, height).
  virtual void DrawRadical(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4);
  // (size, x, y).
  virtual void DrawRadicalHook(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2);
  // (-, x, y); leaves the symbol face number of the font state at 15.
  virtual void DrawSymbolGlyph(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2);
  virtual void DrawRule(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4,
                        uint16_t w5, uint16_t w6);
  // The picture's TIFF file beside the document, or a labelled frame.
  virtual void DrawPicture(HDC dc, PictureRecord record);
  // The picture's rectangle in device pixels (low 14 bits of each field).
  RECT PictureRect(const PictureRecord& record) const;
  // An outlined rectangle labelled with the picture's name and ".TIF".
  void DrawPicturePlaceholder(HDC dc, const RECT& r, const PictureRecord& record);
  // (-, x radius, y radius, centre x, centre y, -, ...), whole words.
  virtual void DrawEllipse(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4,
                           uint16_t w5, uint16_t w6, uint16_t w7, uint16_t w8, uint16_t w9,
                           uint16_t w10);
  virtual void DrawFrame(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4,
                         uint16_t w5, uint16_t w6);
  // w0; points from w1; count is the caller's (points + 1).
  virtual void DrawPolyline(HDC dc, const uint16_t* w, int count, int available);

  // Both return 7 when w5 is 0xFFFF, else 5 (the words the command takes).
  int DrawLine(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4, uint16_t w5,
               uint16_t w6);
  int DrawLineEx(HDC dc, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4,
                 uint16_t w5, uint16_t w6);
  // Returns 2n + 3 for n points.
  int DrawLinePath(HDC dc, const uint16_t* w, int available);
  // Draws nothing.
  void DrawPolygon(HDC dc, const uint16_t* w, int available);
  // Returns 7 when w5 >= 0xFF00, else 5.
  int DrawCornerBox(HDC dc, const uint16_t* w, int available);
  void DrawPageFrame(HDC dc);

  // The last line drawn: end point as stored (page units, unmasked) and
  // direction in radians, counter-clockwise, y up. Zero on construction.
  void ResetLastLine();
  int32_t LastLineX() const { return lastX_; }
  int32_t LastLineY() const { return lastY_; }
  double LastLineDirection() const { return lastDirection_; }

 protected:
  CWitsS72& page_;

 private:
  // Notes the line just drawn: end point words w3, w4 and the direction of
  // the device points as drawn.
  void RememberLine(uint16_t w3, uint16_t w4, int x1, int y1, int x2, int y2);
  int LineOrLineEx(HDC dc, bool ex, uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4,
                   uint16_t w5);

  int32_t lastX_ = 0, lastY_ = 0;  // page units
  double lastDirection_ = 0;       // radians
};
