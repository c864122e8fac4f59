// Pictures of container pages in their stored forms: JBIG picture blocks
// (type 0) and JPEG streams (type 1), decoded into images and made from
// them.
#pragma once

#include <stddef.h>

#include <memory>
#include <vector>

class CImage;

namespace wqb {

const unsigned kJbigPicture = 0;
const unsigned kJpegPicture = 1;

// A JBIG picture block of 1, 4, 8 or 24 bits; a bilevel picture comes out
// white on 0 and black on 1 at 300 dots per inch. NULL when refused.
std::unique_ptr<CImage> DecodeJbigPicture(const unsigned char* data, size_t size);
// A baseline JPEG stream as a 24-bit picture; NULL when refused.
std::unique_ptr<CImage> DecodeJpegPicture(unsigned char* data, size_t size);

// The JPEG stream (colour, quality 60) of an 8- or 24-bit picture, which
// is turned into top-down R, G, B rows on the way (it can no longer be
// drawn). Written through a temporary file of its own. Empty when the
// picture has another depth or the stream cannot be made.
std::vector<unsigned char> EncodeJpegPicture(CImage& image);

}  // namespace wqb
