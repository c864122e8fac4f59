// Records of typeset page files and of the page state, as laid out in
// files and in memory. All words little-endian.
#pragma once

#include <stdint.h>

#pragma pack(push, 1)

// 64-byte head of a typeset page file (absent from headerless streams).
struct _SB_FILE_HEAD_ {
  char magic[12];    // family name (8 bytes compared) and version text
  uint16_t originX;  // page units (1/742 inch)
  uint16_t originY;
  uint16_t width;
  uint16_t height;
  uint8_t reserved[44];
};

// Picture record: the 13 operand words of 0x800A, also the picture table.
struct PictureRecord {
  uint16_t id;
  uint16_t x;  // page units in the low 14 bits
  uint16_t y;
  uint16_t width;
  uint16_t height;
  uint16_t name[8];  // one 8-bit character per slot, NUL-terminated
};

#pragma pack(pop)

static_assert(sizeof(_SB_FILE_HEAD_) == 64, "file head is 64 bytes");
static_assert(sizeof(PictureRecord) == 26, "picture record is 26 bytes");

// Plain page point and rectangle, laid out as the platform's POINT and RECT.
struct PagePoint {
  int32_t x, y;
};
struct PageRect {
  int32_t left, top, right, bottom;
};

namespace wqb {

#pragma pack(push, 1)

// One supplementary character of the current page.
struct PZ_INFO {
  uint16_t code;  // code word as stored in the stream
  uint16_t font;  // font number in force when it was read
};

#pragma pack(pop)

static_assert(sizeof(PZ_INFO) == 4, "PZ_INFO is 4 bytes");

// The 13 font-state words, compared as one block by character output.
struct FontState {
  int16_t width;   // horizontal type size, 1/289 inch
  int16_t height;  // vertical type size, 1/289 inch
  int16_t fontNumber;
  int16_t secondFont;
  int16_t glyphClass;
  int16_t vertical;
  int16_t slant;  // tenths of a degree
  int16_t weight;
  int16_t xShift;  // device pixels
  int16_t yShift;
  int16_t symbolFace;
  int16_t emphasis;
  int16_t rotation;  // tenths of a degree, negative clockwise
};

const int kOffsetStackDepth = 12;

// Drawing state shared by the loaders, the renderers and the text walk.
struct TypesetState {
  FontState font;
  FontState lastFont;
  int32_t penX, penY;        // page units
  int32_t scrollX, scrollY;  // device pixels
  int32_t offsetX, offsetY;  // page units
  int32_t offsetStack[kOffsetStackDepth][2];
  int32_t offsetDepth;
  int16_t yAdjust;  // one-shot, page units
  int32_t devLeft, devTop, devRight, devBottom;
  uint32_t colour;  // colour word, or a colour value for marks
};

struct PageSize {
  int32_t cx, cy;
};

#pragma pack(push, 1)

// One marked (selected or found) character of the current page.
struct MarkRecord {
  int32_t x, y;    // page units, origin offsets added
  char text[4];    // GB code, lead byte first, NUL-terminated
  FontState font;  // the font state in force for the character
};

#pragma pack(pop)

static_assert(sizeof(MarkRecord) == 38, "mark record is 38 bytes");

#pragma pack(push, 1)

// A page area given by a stepped outline (page units).
struct RegionRecord {
  int16_t count;  // points, 0 for an empty record, at most 20
  int16_t unused;
  int16_t columnCount;  // per-column values, at most 10
  int16_t x[20];
  int16_t y[20];
  int16_t columns[20];
};

#pragma pack(pop)

static_assert(sizeof(RegionRecord) == 126, "region record is 126 bytes");

}  // namespace wqb
