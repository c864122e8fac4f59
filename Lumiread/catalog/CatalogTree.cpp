/*
 * Turns a flat list of catalogue items, each with a level, into numbered nodes that name their
 * parent. One forward pass keeps the number and level of the last placed item and compares each
 * new item's level with that one. Parents stand before their children in the result, so a caller
 * can insert the nodes in order.
 */
#include "CatalogTree.h"

#include <stdlib.h>
#include <string.h>

namespace {

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The placed node of that number, or null for 0 and unknown numbers.
const CatalogNode* Find(const std::vector<CatalogNode>& nodes, uint32_t number) {
  for (const CatalogNode& n : nodes)
    if (n.number == number) return &n;
  return nullptr;
}

}  // namespace

std::vector<CatalogNode> LayoutCatalog(const tagTZ_CONTENT_ITEM* items, int count) {
  std::vector<CatalogNode> nodes;
  uint32_t current = 0;  // last inserted item; 0 is the root
  int previous = 0;      // level of the last inserted item
  for (int i = 0; items && i < count; ++i) {
    const tagTZ_CONTENT_ITEM& item = items[i];
    std::string title = Field(item.szTitle, sizeof(item.szTitle));
    int level = item.nLevel;
    if (level <= 0) continue;
    if (title.find('<') != std::string::npos && title.find('>') != std::string::npos) continue;
    uint32_t parent = 0;
    if (level == 1) {
      parent = 0;
    } else if (level > previous) {
      parent = current;
    } else if (level == previous) {
      const CatalogNode* cur = Find(nodes, current);
      parent = cur ? cur->parent : 0;
    } else {
      // Climb until an ancestor of the same level; its parent takes the item.
      bool placed = false;
      // For levels 1, 2, 3, 2 the fourth item climbs from node 3 to node 2, which has its level,
      // and takes node 2's parent, node 1. For levels 1, 3, 2 no ancestor has level 2, so the
      // third item is dropped.
      const CatalogNode* node = Find(nodes, current);
      while (node) {
        const CatalogNode* up = Find(nodes, node->parent);
        current = node->parent;
        if (!up) break;
        previous = static_cast<int>(up->level);
        if (previous <= 0) break;
        if (previous == level) {
          parent = up->parent;
          placed = true;
          break;
        }
        node = up;
      }
      if (!placed) continue;
    }
    std::string page = Field(item.szPage, sizeof(item.szPage));
    CatalogNode node;
    node.number = static_cast<uint32_t>(nodes.size() + 1);
    node.parent = parent;
    node.level = static_cast<uint32_t>(level);
    node.page = atoi(page.c_str());
    node.title = title;
    nodes.push_back(node);
    current = node.number;
    previous = level;
  }
  return nodes;
}
