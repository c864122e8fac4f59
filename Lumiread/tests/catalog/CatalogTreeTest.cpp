/*
 * Checks how LayoutCatalog turns a flat list of items with levels into numbered nodes that name
 * their parent. Items builds the raw records from short literals, LayoutCatalog lays them out, and
 * Render folds the nodes back into bracketed text, so that a whole tree is compared as one string.
 * The remaining tests look at the node fields, at titles that are dropped, at text without a
 * terminator and at empty input.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "CatalogTree.h"

namespace {

struct Entry {
  int level;
  const char* title;
  const char* page;
};

std::vector<tagTZ_CONTENT_ITEM> Items(const std::vector<Entry>& entries) {
  std::vector<tagTZ_CONTENT_ITEM> items(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    memset(&items[i], 0, sizeof(items[i]));
    // The record is zeroed first and the copy stops one byte short of the field, so the text stays
    // terminated even when strncpy cuts it.
    strncpy(items[i].szTitle, entries[i].title, sizeof(items[i].szTitle) - 1);
    strncpy(items[i].szPage, entries[i].page, sizeof(items[i].szPage) - 1);
    items[i].nLevel = entries[i].level;
  }
  return items;
}

// The tree as text: "A(B(C),D),E".
std::string Render(const std::vector<CatalogNode>& nodes, uint32_t parent = 0) {
  std::string out;
  for (const CatalogNode& n : nodes) {
    // Parent 0 means the root. Each call scans the whole list for one parent, and a node without
    // children yields "", which ends the recursion and leaves out the brackets.
    if (n.parent != parent) continue;
    if (!out.empty()) out += ",";
    out += n.title;
    std::string children = Render(nodes, n.number);
    if (!children.empty()) out += "(" + children + ")";
  }
  return out;
}

// Items named A, B, C ... with the given levels.
std::string TreeOfLevels(const std::vector<int>& levels) {
  std::vector<Entry> entries;
  // Names are taken by index, so a level list may hold at most ten entries.
  static const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  for (size_t i = 0; i < levels.size(); ++i) entries.push_back({levels[i], names[i], "1"});
  auto items = Items(entries);
  return Render(LayoutCatalog(items.data(), static_cast<int>(items.size())));
}

TEST(CatalogTree, LevelRule) {
  struct Case {
    std::vector<int> levels;
    const char* tree;
  } cases[] = {
      {{1, 2, 3, 2, 1}, "A(B(C),D),E"},
      {{1, 3, 2}, "A(B)"},       // C climbs past A to the root: left out
      {{1, 3, 2, 2}, "A(B),D"},  // then the root is current at level 1
      {{2, 1}, "A,B"},           // a first deeper item goes to the root
      {{2, 2, 3}, "A,B(C)"},     // siblings at the root
      {{1, 1, 1}, "A,B,C"},      //
      {{1, 2, 2, 3, 3, 1}, "A(B,C(D,E)),F"},
      {{1, 2, 3, 4, 2}, "A(B(C(D)),E)"},  // a climb of two steps
      {{1, 2, 4, 3}, "A(B(C))"},          // no ancestor of level 3: left out
      {{0, -1, 1, 0, 2}, "C(E)"},         // levels 0 and less are not shown
      {{0, 0}, ""},                       //
      {{3, 4, 2, 3}, "A(B),D"},           // left out at the root, level 3 kept
      {{}, ""},
  };
  for (const Case& c : cases) {
    std::string levels;
    for (int l : c.levels) levels += std::to_string(l) + " ";
    // The rows have no names, so a failure prints the levels to tell which one it was.
    EXPECT_EQ(c.tree, TreeOfLevels(c.levels)) << levels;
  }
}

TEST(CatalogTree, NumbersLevelsAndPagesInInsertionOrder) {
  auto items = Items(
      {{1, "one", "3"}, {0, "hidden", "4"}, {2, "two", "12"}, {2, "bad", "x7"}, {1, "neg", "-2"}});
  std::vector<CatalogNode> nodes = LayoutCatalog(items.data(), 5);
  ASSERT_EQ(4u, nodes.size());
  // The hidden item uses up no number, so "two" is node 2 although it is the third item. The page
  // "x7" gives 0, while "-2" keeps its sign.
  const uint32_t numbers[] = {1, 2, 3, 4}, parents[] = {0, 1, 1, 0}, levels[] = {1, 2, 2, 1};
  const int pages[] = {3, 12, 0, -2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(numbers[i], nodes[i].number) << i;
    EXPECT_EQ(parents[i], nodes[i].parent) << i;
    EXPECT_EQ(levels[i], nodes[i].level) << i;
    EXPECT_EQ(pages[i], nodes[i].page) << i;
  }
}

TEST(CatalogTree, TitlesWithBothAngleBracketsAreLeftOut) {
  auto items = Items({{1, "a<b>c", "1"},
                      {1, ">first", "1"},
                      {1, "x>y<", "1"},
                      {1, "only <", "1"},
                      {1, "only >", "1"},
                      {1, "<>", "1"}});
  std::vector<CatalogNode> nodes = LayoutCatalog(items.data(), 6);
  ASSERT_EQ(3u, nodes.size());
  EXPECT_EQ(">first", nodes[0].title);
  EXPECT_EQ("only <", nodes[1].title);
  EXPECT_EQ("only >", nodes[2].title);
}

TEST(CatalogTree, UnterminatedFieldsAreReadWithinTheirSize) {
  std::vector<tagTZ_CONTENT_ITEM> items(2);
  // The fill leaves no zero byte in any field, and it overwrites the levels too, so these have to
  // be set after it.
  memset(items.data(), '7', items.size() * sizeof(items[0]));
  items[0].nLevel = 1;
  items[1].nLevel = 1;
  items[1].szTitle[0] = 'B';
  items[1].szTitle[1] = 0;
  std::vector<CatalogNode> nodes = LayoutCatalog(items.data(), 2);
  ASSERT_EQ(2u, nodes.size());
  EXPECT_EQ(std::string(256, '7'), nodes[0].title);
  EXPECT_EQ("B", nodes[1].title);
}

TEST(CatalogTree, NoItems) {
  // Null with a positive count and a valid pointer with a count of 0 or -3 must each give an empty
  // list.
  EXPECT_TRUE(LayoutCatalog(nullptr, 5).empty());
  auto items = Items({{1, "A", "1"}});
  EXPECT_TRUE(LayoutCatalog(items.data(), 0).empty());
  EXPECT_TRUE(LayoutCatalog(items.data(), -3).empty());
}

}  // namespace
