// Page units (1/742 inch), type sizes (1/289 inch) and the mapping to
// device pixels.
#include "TypesetPages.h"

namespace {

const int kPageUnitsPerInch = 742;
const int kFontUnitsPerInch = 289;

// Type sizes by type-size code, page units.
const int kTypeSizes[22] = {54,  62,  72,  82,  92,  108, 124, 144, 162, 186, 216,
                            246, 282, 324, 370, 432, 494, 576, 648, 740, 864, 988};

// Dots per inch times the display ratio, truncated; at least 1 so that no
// conversion divides by zero, and bounded so that no product overflows.
int Scale(int resolution, float ratio) {
  float s = static_cast<float>(resolution) * ratio;
  // The negated test also catches a ratio that is not a number, which a plain "less than" would
  // let through.
  if (!(s >= 1.0f)) return 1;
  // Bounded before the cast, because converting a float beyond the range of int is undefined.
  if (s > 16384.0f) return 16384;
  return static_cast<int>(s);
}

// Origin and offset are page units and go in before scaling; scroll and corner are pixels and go
// in after it. At scale 96, v = 742 with the rest 0 gives 96. The 64-bit product cannot overflow.
int32_t ToDevice(int32_t v, int32_t origin, int32_t offset, int scale, int32_t scroll,
                 int32_t corner) {
  int64_t d = (static_cast<int64_t>(v) - origin + offset) * scale / kPageUnitsPerInch;
  return static_cast<int32_t>(d - scroll + corner);
}

// Inverse of ToDevice with scroll and corner at 0. Both divisions truncate, so a round trip can
// lose units: at scale 96, 1 maps to 0 and back to 0.
int32_t ToPage(int32_t v, int scale, int32_t offset, int32_t origin) {
  return static_cast<int32_t>(static_cast<int64_t>(v) * kPageUnitsPerInch / scale - offset +
                              origin);
}

}  // namespace

int TypesetPages::ScaleX() const { return Scale(resX_, displayRatio_); }

int TypesetPages::ScaleY() const { return Scale(resY_, displayRatio_); }

void TypesetPages::MapPagePoint(PagePoint* p) const {
  p->x = ToDevice(p->x, head_.originX, state_.offsetX, ScaleX(), state_.scrollX, state_.devLeft);
  p->y = ToDevice(p->y, head_.originY, state_.offsetY, ScaleY(), state_.scrollY, state_.devTop);
}

// The two corners are mapped on their own, with no reordering of the edges.
void TypesetPages::MapPageRect(PageRect* r) const {
  PagePoint a = {r->left, r->top}, b = {r->right, r->bottom};
  MapPagePoint(&a);
  MapPagePoint(&b);
  *r = {a.x, a.y, b.x, b.y};
}

void TypesetPages::UnmapDevicePoint(PagePoint* p) const {
  p->x = ToPage(p->x, ScaleX(), state_.offsetX, head_.originX);
  p->y = ToPage(p->y, ScaleY(), state_.offsetY, head_.originY);
}

void TypesetPages::UnmapDeviceRect(PageRect* r) const {
  PagePoint a = {r->left, r->top}, b = {r->right, r->bottom};
  UnmapDevicePoint(&a);
  UnmapDevicePoint(&b);
  *r = {a.x, a.y, b.x, b.y};
}

wqb::PageSize TypesetPages::GetPageSize() const {
  // The product fits an int: 65535 times the largest scale, 16384, stays below 2^31. A width of
  // 7420 at scale 96 gives 960 pixels.
  wqb::PageSize s = {head_.width * ScaleX() / kPageUnitsPerInch,
                     head_.height * ScaleY() / kPageUnitsPerInch};
  return s;
}

wqb::PageSize TypesetPages::GetPageSizePoints() const {
  // 72 points to the inch, independent of resolution and display ratio.
  wqb::PageSize s = {head_.width * 72 / kPageUnitsPerInch, head_.height * 72 / kPageUnitsPerInch};
  return s;
}

// Values of 22 and above are left as they are. Code 5 becomes 108 * 289 / 742 = 42. Call this once
// per value: code 0 becomes 21, which is itself a valid code and would be converted again.
void TypesetPages::TypeSizeToPage(uint16_t* horizontal, uint16_t* vertical) {
  for (uint16_t* v : {horizontal, vertical}) {
    if (*v < 22) *v = static_cast<uint16_t>(kTypeSizes[*v] * kFontUnitsPerInch / kPageUnitsPerInch);
  }
}

// Takes sizes in 1/289 inch, as TypeSizeToPage leaves them, and truncates to whole pixels: 42 at
// scale 96 gives 13.
void TypesetPages::ScaleFontSize(int16_t* horizontal, int16_t* vertical) const {
  *horizontal = static_cast<int16_t>(*horizontal * ScaleX() / kFontUnitsPerInch);
  *vertical = static_cast<int16_t>(*vertical * ScaleY() / kFontUnitsPerInch);
}
