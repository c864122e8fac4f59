/*
 * Pins the binary layout that separately built libraries share. Field offsets in the packed
 * catalogue records are checked while compiling; the virtual table order and the size of a CReader
 * object are checked when the tests run, with SlotOf turning a member pointer into its slot
 * number.
 */
#include <gtest/gtest.h>
#include <stddef.h>
#include <string.h>

#include "CReader.h"

static_assert(offsetof(tagTZ_CONTENT_HEADER, nCount) == 128, "nCount offset");
static_assert(offsetof(tagTZ_CONTENT_ITEM, szExtra) == 256, "szExtra offset");
static_assert(offsetof(tagTZ_CONTENT_ITEM, szPage) == 280, "szPage offset");
// 256 + 24 + 24 = 304, and the four bytes of nLevel complete the 308.
static_assert(offsetof(tagTZ_CONTENT_ITEM, nLevel) == 304, "nLevel offset");

namespace {

// g++ represents a pointer to a virtual member as 1 + its byte offset in the
// virtual table.
template <class F>
int SlotOf(F f) {
  // Only the first pointer-sized part of the member pointer is copied. With 8-byte pointers Open
  // gives 25, and (25 - 1) / 8 = 3.
  ptrdiff_t raw;
  memcpy(&raw, &f, sizeof raw);
  return static_cast<int>((raw - 1) / sizeof(void*));
}

// Inserting or moving a virtual method shifts the slots behind it and fails here.
TEST(ReaderInterface, VirtualSlotsFollowTheDestructorInBindingOrder) {
  // The virtual destructor takes two slots (complete and deleting).
  EXPECT_EQ(SlotOf(&CReader::GetClassNameA), 2);
  EXPECT_EQ(SlotOf(&CReader::Open), 3);
  EXPECT_EQ(SlotOf(&CReader::Close), 4);
  EXPECT_EQ(SlotOf(&CReader::GetPage), 5);
  EXPECT_EQ(SlotOf(&CReader::GetPageCount), 6);
  EXPECT_EQ(SlotOf(&CReader::HasPageCache), 7);
  EXPECT_EQ(SlotOf(&CReader::HasImageCache), 8);
  EXPECT_EQ(SlotOf(&CReader::SetPageCache), 9);
  EXPECT_EQ(SlotOf(&CReader::SetImageCache), 10);
  EXPECT_EQ(SlotOf(&CReader::SetViewOffset), 11);
  EXPECT_EQ(SlotOf(&CReader::Draw), 12);
  EXPECT_EQ(SlotOf(&CReader::ReDraw), 13);
  EXPECT_EQ(SlotOf(&CReader::UseBitmap), 14);
  EXPECT_EQ(SlotOf(&CReader::SetScale), 15);
  EXPECT_EQ(SlotOf(&CReader::GetCurPageSize), 16);
  EXPECT_EQ(SlotOf(&CReader::GetCatalogHeader), 17);
  EXPECT_EQ(SlotOf(&CReader::GetCatalogItem), 18);
  EXPECT_EQ(SlotOf(&CReader::SetBig5), 19);
  EXPECT_EQ(SlotOf(&CReader::ShowPicture), 20);
  EXPECT_EQ(SlotOf(&CReader::SelectText), 21);
  EXPECT_EQ(SlotOf(&CReader::CoFindText), 22);
  EXPECT_EQ(SlotOf(&CReader::GetBitmapHandle), 23);
}

TEST(ReaderInterface, InterfaceHoldsNoStateBeyondItsTable) {
  EXPECT_EQ(sizeof(CReader), sizeof(void*));
}

}  // namespace
