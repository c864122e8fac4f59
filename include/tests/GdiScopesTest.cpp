#include <gtest/gtest.h>
#include <windows.h>

#include "GdiScopes.h"

namespace {

// The object of a kind selected into a device context now.
HGDIOBJ Current(HDC dc, UINT kind) { return GetCurrentObject(dc, kind); }

TEST(GdiScopes, SelectionIsUndoneAndTheOwnedObjectDeletedAfterIt) {
  gdi::MemoryDc dc(nullptr);
  ASSERT_TRUE(dc.Get());
  HGDIOBJ original = Current(dc, OBJ_PEN);
  HPEN made = nullptr;
  {
    gdi::Owned<HPEN> pen(CreatePen(PS_SOLID, 3, RGB(1, 2, 3)));
    made = pen;
    gdi::Selected selected(dc, pen);
    EXPECT_TRUE(selected.Ok());
    EXPECT_EQ(Current(dc, OBJ_PEN), made);
  }
  EXPECT_EQ(Current(dc, OBJ_PEN), original);
  EXPECT_EQ(GetObjectType(made), 0u);  // deleted
}

// Changes keep the first object replaced as the one restored.
TEST(GdiScopes, ChangedSelectionRestoresTheFirstObject) {
  gdi::MemoryDc dc(nullptr);
  HGDIOBJ original = Current(dc, OBJ_BRUSH);
  gdi::Owned<HBRUSH> red(CreateSolidBrush(RGB(255, 0, 0)));
  gdi::Owned<HBRUSH> blue(CreateSolidBrush(RGB(0, 0, 255)));
  {
    gdi::Selected selected(dc, red);
    selected.Change(blue);
    EXPECT_EQ(Current(dc, OBJ_BRUSH), blue.Get());
    selected.Change(nullptr);  // nothing to select: the brush stays
    EXPECT_EQ(Current(dc, OBJ_BRUSH), blue.Get());
  }
  EXPECT_EQ(Current(dc, OBJ_BRUSH), original);
}

// A selection that did not take place restores nothing, and a later
// change that does is undone.
TEST(GdiScopes, FailedSelectionsLeaveTheContextAlone) {
  gdi::MemoryDc dc(nullptr);
  HGDIOBJ original = Current(dc, OBJ_FONT);
  {
    gdi::Selected none(dc, nullptr);
    EXPECT_FALSE(none.Ok());
    none.Change(GetStockObject(ANSI_FIXED_FONT));
    EXPECT_TRUE(none.Ok());
  }
  EXPECT_EQ(Current(dc, OBJ_FONT), original);
  gdi::Selected noDc(nullptr, GetStockObject(BLACK_PEN));
  EXPECT_FALSE(noDc.Ok());
}

TEST(GdiScopes, OwnershipMovesAndCanBeGivenUp) {
  gdi::Owned<HBRUSH> first(CreateSolidBrush(RGB(0, 255, 0)));
  HBRUSH handle = first;
  gdi::Owned<HBRUSH> second(std::move(first));
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(second.Get(), handle);
  HBRUSH kept = second.Release();
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_NE(GetObjectType(kept), 0u);  // still there: the caller's now
  second.Reset(kept);
  second.Reset();
  EXPECT_EQ(GetObjectType(kept), 0u);
}

}  // namespace
