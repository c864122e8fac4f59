// The colour space of an image XObject: a device name, the value given by
// reference, an ICC-based space drawn in the device space of its
// component count (the profile is not applied), or an indexed space over a
// grey or RGB base with its lookup as a stream or a string. No Windows
// types.
#pragma once

#include <vector>

class PdfDocument;

namespace pvx {

struct ColorSpace {
  enum Kind { kNone, kGray, kRgb, kCmyk, kIndexed } kind = kNone;
  // Indexed: (highest index + 1) entries of R, G, B; entries the lookup
  // does not fill are black.
  std::vector<unsigned char> lookup;
};

// The colour space whose value starts at p (the image's dictionary text
// up to end). False when the image cannot be drawn in it: a family that is
// not read (Separation, DeviceN, Lab, Pattern, ...), a broken reference or
// a chain longer than PdfDocument::kMaxReferenceHops,
// an indexed space with a base other than grey or RGB, a highest index
// outside 0..255, a lookup that cannot be read or decoded.
bool ReadColorSpace(PdfDocument& doc, const char* p, const char* end, ColorSpace* cs);

}  // namespace pvx
