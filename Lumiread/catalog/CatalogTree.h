// Where each catalogue item goes in the catalogue tree: items stand in
// document order, depth first, with a level each (1 = top). No window
// types, so it also builds natively.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "TZContent.h"

struct CatalogNode {
  uint32_t number;  // 1, 2, 3 ... in insertion order; the tree item's data
  uint32_t parent;  // number of the parent item, 0 for the tree root
  uint32_t level;
  int32_t page;  // szPage read with atoi; 0 when it is no number
  std::string title;
};

// The items to insert, in insertion order. Items of level 0 or less, titles
// holding both '<' and '>', and items whose level finds no place are left
// out. Text fields are read only within their size.
std::vector<CatalogNode> LayoutCatalog(const tagTZ_CONTENT_ITEM* items, int count);
