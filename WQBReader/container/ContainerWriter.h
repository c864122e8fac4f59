// Writes a copy of a container: the same header, page-file head,
// catalogue and pages, each page's stream, pictures and glyph images laid
// out anew behind the page table; pictures may be replaced on the way.
#pragma once

#include <stdio.h>

#include <functional>
#include <vector>

#include "ContainerFile.h"

namespace wqb {

// Given a picture's record and stored bytes, fills `replacement` and
// returns true to store other bytes (under the same type), or returns
// false to keep the stored ones.
using PictureRewrite =
    std::function<bool(const PictureBlockRecord& record, const std::vector<unsigned char>& stored,
                       std::vector<unsigned char>* replacement)>;

// Copies the open container `source` into the empty file `out`: a TZ head
// first when `tz` (the source's own, or one with just the magic), then the
// header, `pageFileHead` (64 bytes), the catalogue (version 400 and
// above), the page table, and for every page its stream, its picture
// records each followed by its data, and (version 200) its glyph-image
// records followed by their bitmaps. False when a part of the source
// cannot be read or a write fails.
WQBREADER_API bool CopyContainer(const ContainerFile& source,
                                 const unsigned char pageFileHead[kPageFileHeadBytes], bool tz,
                                 const PictureRewrite& rewrite, FILE* out);

}  // namespace wqb
