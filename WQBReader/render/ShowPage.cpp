// Page display dispatch: the renderer by variant, every fault caught.
#include "FaultGuard.h"
#include "SbRenderer.h"
#include "TypesetInterpreter.h"
#include "../draw/Drawing.h"

void CWitsS72::ShowPage(HDC dc, RECT page, int scrollX, int scrollY, int reserved) {
  // Saved before drawing, since the PageWalk constructor overwrites the resolution with that of
  // dc.
  const int keptX = resX_, keptY = resY_;
  const int keptMode = GetBkMode(dc);
  fault::Guard([&] {
    if (docType_ == 0) {
      ShowSbPage(dc, page, scrollX, scrollY, reserved);
    } else {
      ShowTypesetPage(dc, page, scrollX, scrollY, reserved);
    }
  });
  // GetBkMode returns 0 on failure, and then there is no mode to put back. These steps stand
  // outside the guard so that they also follow a drawing that was cut short.
  if (keptMode) SetBkMode(dc, keptMode);
  resX_ = keptX;
  resY_ = keptY;
}

// Called through ShowPage, which restores the background mode and the
// resolution afterwards.
void CWitsS72::ShowTypesetPage(HDC dc, RECT page, int scrollX, int scrollY, int) {
  // The interpreter lives for this statement only; whatever must outlast it is kept in the page
  // object.
  wqb::TypesetInterpreter(*this, dc, page, scrollX, scrollY).Run();
}

void CWitsS72::ShowSbPage(HDC dc, RECT page, int scrollX, int scrollY, int) {
  wqb::SbRenderer(*this, dc, page, scrollX, scrollY).Run();
}

void CWitsS72::ShowPageForPrinting(HDC dc, RECT page, int scrollX, int scrollY) {
  ShowPage(dc, page, scrollX, scrollY, 0);
}

void CWitsS72::DrawPictures(HDC dc) {
  pictureCursor_ = 0;
  if (!pictures_ || !showPictures_) return;
  // The count comes from the last finished page walk, so this repeats the pictures that walk
  // stored.
  for (int i = 0; i < pictureCount_ && i < kMaxPictures; ++i) {
    Drawing().DrawPicture(dc, pictures_[i]);
    ++pictureCursor_;
  }
}

void CWitsS72::DrawGlyphChar(HDC, int, int, char*) {}

PageDrawing& CWitsS72::Drawing() {
  // MakeDrawing is virtual, and a call from the constructor would not reach a derived class's
  // version; on first use it does.
  if (!drawing_) drawing_.reset(MakeDrawing());
  return *drawing_;
}

PageDrawing* CWitsS72::MakeDrawing() { return new PageDrawing(*this); }
