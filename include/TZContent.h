// Catalogue records copied raw from a document, and the search record.
#pragma once

#include <stdint.h>

#pragma pack(push, 1)

// Catalogue header: 132 bytes, little-endian.
typedef struct tagTZ_CONTENT_HEADER {
  char Reserved[128];  // not interpreted
  int32_t nCount;      // items that follow; 0 or less means none
} TZ_CONTENT_HEADER;

// Catalogue item: 308 bytes, little-endian.
typedef struct tagTZ_CONTENT_ITEM {
  char szTitle[256];  // NUL-terminated GB text
  char szExtra[24];   // carried, not used
  char szPage[24];    // 1-based page number as decimal text
  int32_t nLevel;     // depth, 1 = top level; 0 or less: not shown
} TZ_CONTENT_ITEM;

#pragma pack(pop)

static_assert(sizeof(tagTZ_CONTENT_HEADER) == 132, "catalogue header is 132 bytes");
static_assert(sizeof(tagTZ_CONTENT_ITEM) == 308, "catalogue item is 308 bytes");

// Search record of CoFindText. No reader fills it and no caller passes one,
// so it is only ever used as a pointer type.
struct tagFINDTEXT;
typedef struct tagFINDTEXT FINDTEXT;
