// What the two page renderers share: the bounded view of the page stream,
// the reset of the drawing state, the picture and supplementary tables.
#pragma once

#include <windows.h>
#include <stdint.h>

#include "WitsS72.h"

class PageDrawing;

namespace wqb {

class PageWalk {
 protected:
  PageWalk(CWitsS72& page, HDC dc, const RECT& rect, int scrollX, int scrollY);

  // Operand word i of a command with n operand words; 0 past them.
  static uint16_t Op(const uint16_t* ops, long n, long i) { return i < n ? ops[i] : 0; }

  // Copies the record into the picture table (while it has room), draws
  // it and counts the picture index up; name slots from the NUL on are
  // zeroed.
  void StorePicture(const PictureRecord& record);
  // A user-defined character: enters the supplementary table and starts
  // collecting the text that follows it.
  void AddSupplementary(uint16_t code);
  // Adds an ordinary character to the context being collected.
  void AddContext(const char* code);
  // Closing steps: the picture count, then the marks.
  void Finish();

  CWitsS72& page_;
  HDC dc_;
  PageDrawing& draw_;
  TypesetState& state_;
  FontState& font_;
  // The page stream, bounded by the words actually loaded and by the
  // page's length in the file.
  const uint16_t* begin_ = nullptr;
  const uint16_t* end_ = nullptr;
  bool done_ = false;

 private:
  int contextIndex_ = -1;  // supplementary character collecting context
  int contextCount_ = 0;
};

}  // namespace wqb
