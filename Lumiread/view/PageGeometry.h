// Arithmetic of the page view: page extent, centring and zoom. Page sizes
// are points (1/72 inch), zoom is percent, everything else device pixels.
#pragma once

namespace pagegeom {

const float kMinScale = 25, kMaxScale = 300;
// Extents beyond this come only from a broken reader; they are cut here so
// that sums of pixels stay within int.
const int kMaxPixels = 1 << 24;

// Pixels of a page side: trunc(dpi × percent × points) / 7200, the product
// in double precision, then an integer division; limited to 0..kMaxPixels.
int PagePixels(int dpi, float percent, int points);

// The page's offset on one axis: (max(client, total) − page − bar) / 2.
int CenterOffset(int client, int total, int page, int bar);

float ClampScale(float percent);

// Zoom that fits the page's side into the usable pixels, clamped to 25..300;
// 0 when the page has no size on that side.
float FitScale(int usable, int dpi, int points);

// One zoom step (×1.4 in, ÷1.4 out); limited is set when the step hit 300
// or 25 and was cut there.
struct ZoomStep {
  float percent;
  bool limited;
};
ZoomStep StepIn(float percent);
ZoomStep StepOut(float percent);

// Scroll position after a step, keeping the point under the cursor:
// in p + trunc((p + c) × 0.4), out p − trunc((p + c) × 2/7).
int ScrollAfterIn(int scroll, int cursor);
int ScrollAfterOut(int scroll, int cursor);

}  // namespace pagegeom
