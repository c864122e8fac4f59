/*
 * Builds the shared table of installed faces, checks that each entry has a face name, then frees
 * it and checks that pointer and count are reset.
 */
#include <gtest/gtest.h>
#include <string.h>

#include "FontTable.h"

namespace {

TEST(FontTable, HoldsTheInstalledFaces) {
  BuildInstalledFontTable();
  InstalledFonts& table = InstalledFontTable();
  ASSERT_GT(table.count, 0);
  ASSERT_NE(table.fonts, nullptr);
  int named = 0;
  for (int i = 0; i < table.count; ++i)
    if (table.fonts[i].lfFaceName[0]) ++named;
  EXPECT_EQ(named, table.count);
  FreeInstalledFontTable();
  EXPECT_EQ(table.fonts, nullptr);
  EXPECT_EQ(table.count, 0);
}

}  // namespace
