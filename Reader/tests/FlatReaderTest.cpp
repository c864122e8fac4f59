/*
 * Checks the flat functions against the scripted reader: which reader kind an extension selects,
 * what comes back when something fails, and when the object is freed. Each test sets switches in
 * g_script, calls through the handle, then compares the log and the destroyed count. Faults are
 * real access violations, so a test that survives one shows that the flat layer caught it.
 */
#include <gtest/gtest.h>

#include "FakeReader.h"
#include "WQBFILE.h"

namespace {

class FlatReader : public ::testing::Test {
 protected:
  // The script is global, so without this reset calls and switches would leak from one test into
  // the next.
  void SetUp() override { g_script = FakeScript(); }
};

// The upper-case extension also shows that case is ignored.
TEST_F(FlatReader, OpenPicksTheReaderByExtensionAndReturnsTheObject) {
  HWQBFILE f = WQBFILE_Open("C:\\x\\a.PDF");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(WQBFILE_GetPageCount(f), 7);
  WQBFILE_Close(f);
  EXPECT_EQ(g_script.calls,
            (std::vector<std::string>{"PVX:Open", "PVX:GetPageCount", "PVX:Close"}));
  EXPECT_EQ(g_script.destroyed, 1);
}

TEST_F(FlatReader, UnknownExtensionCreatesNothing) {
  EXPECT_EQ(WQBFILE_Open("a.hoz"), nullptr);
  EXPECT_TRUE(g_script.calls.empty());
}

TEST_F(FlatReader, FailedOpenLeavesNoObject) {
  struct {
    const char* what;
    void (*setup)();
  } cases[] = {
      {"Open returns 0", [] { g_script.openResult = 0; }},
      {"Open faults", [] { g_script.faultInOpen = true; }},
  };
  for (const auto& c : cases) {
    // Starts each case with destroyed at 0 and the previous case's switch off.
    g_script = FakeScript();
    c.setup();
    EXPECT_EQ(WQBFILE_Open("a.hov"), nullptr) << c.what;
    // No handle reaches the caller here, so WQBFILE_Open itself has to delete the reader.
    EXPECT_EQ(g_script.destroyed, 1) << c.what;
  }
  // Checked apart from the table because the factory throws before constructing a reader, so there
  // is no destruction to count.
  g_script = FakeScript();
  g_script.throwInCreate = true;
  EXPECT_EQ(WQBFILE_Open("a.hov"), nullptr);
}

TEST_F(FlatReader, NullHandleGivesEveryDefault) {
  EXPECT_EQ(WQBFILE_GetPage(nullptr, 1), 0);
  EXPECT_EQ(WQBFILE_GetPageCount(nullptr), -1);
  SIZE s = WQBFILE_GetCurPageSize(nullptr);
  EXPECT_EQ(s.cx, 0);
  EXPECT_EQ(s.cy, 0);
  tagTZ_CONTENT_HEADER h = {};
  EXPECT_EQ(WQBFILE_GetCatalogHeader(nullptr, &h), 0);
  EXPECT_EQ(WQBFILE_GetCatalogItem(nullptr, 1, nullptr), 0);
  char buf[4] = "abc";
  RECT r = {0, 0, 10, 10};
  EXPECT_EQ(WQBFILE_SelectText(nullptr, &r, 0, buf, 4), 0);
  // The buffer must keep its old text: a NULL handle writes not even a terminator.
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(WQBFILE_FindText(nullptr, nullptr), nullptr);
  EXPECT_EQ(WQBFILE_GetBitmapHandle(nullptr), nullptr);
  POINT p = {1, 2};
  WQBFILE_SetViewOffset(nullptr, &p);
  WQBFILE_SetScale(nullptr, 100);
  WQBFILE_Draw(nullptr, nullptr, nullptr, 0);
  WQBFILE_ReDraw(nullptr, 1);
  WQBFILE_SetBig5(nullptr, 1);
  WQBFILE_ShowPicture(nullptr, 0);
  WQBFILE_Close(nullptr);
  // None of the calls above may have reached a reader.
  EXPECT_TRUE(g_script.calls.empty());
}

TEST_F(FlatReader, FaultInAnOperationGivesTheDefaultAndTheHandleStaysUsable) {
  HWQBFILE f = WQBFILE_Open("book.wqb");
  ASSERT_NE(f, nullptr);
  // Armed only after the open has succeeded, so the fault falls in GetPage alone.
  g_script.faultInGetPage = true;
  EXPECT_EQ(WQBFILE_GetPage(f, 1), 0);
  g_script.faultInGetPage = false;
  EXPECT_EQ(WQBFILE_GetPage(f, 2), 1);
  SIZE s = WQBFILE_GetCurPageSize(f);
  EXPECT_EQ(s.cx, 612);
  EXPECT_EQ(s.cy, 792);
  WQBFILE_Close(f);
}

TEST_F(FlatReader, ObjectIsFreedEvenWhenCloseFaults) {
  HWQBFILE f = WQBFILE_Open("book.tz");
  ASSERT_NE(f, nullptr);
  // The fault strikes before Close returns, yet the delete must still follow; otherwise each
  // failing close would leak a reader.
  g_script.faultInClose = true;
  WQBFILE_Close(f);
  EXPECT_EQ(g_script.destroyed, 1);
}

TEST_F(FlatReader, EveryFunctionReachesItsOperation) {
  HWQBFILE f = WQBFILE_Open("a.hov");
  ASSERT_NE(f, nullptr);
  POINT p = {0, 0};
  RECT r = {0, 0, 1, 1};
  char buf[8];
  tagTZ_CONTENT_HEADER h = {};
  tagTZ_CONTENT_ITEM item = {};
  EXPECT_EQ(WQBFILE_GetPage(f, 1), 1);
  WQBFILE_SetViewOffset(f, &p);
  WQBFILE_SetScale(f, 75);
  WQBFILE_Draw(f, nullptr, nullptr, 1);
  WQBFILE_ReDraw(f, 1);
  EXPECT_EQ(WQBFILE_GetCatalogHeader(f, &h), 1);
  EXPECT_EQ(WQBFILE_GetCatalogItem(f, 1, &item), 1);
  WQBFILE_SetBig5(f, 1);
  WQBFILE_ShowPicture(f, 0);
  EXPECT_EQ(WQBFILE_SelectText(f, &r, 1, buf, 8), 3);
  EXPECT_EQ(WQBFILE_FindText(f, nullptr), nullptr);
  EXPECT_EQ(WQBFILE_GetBitmapHandle(f), nullptr);
  WQBFILE_Close(f);
  // The whole list must match, so a missing, repeated or reordered call fails. GetPageCount and
  // GetCurPageSize are covered by other tests. Draw(1) shows that the printing flag arrives.
  EXPECT_EQ(g_script.calls,
            (std::vector<std::string>{"WQBSE:Open", "WQBSE:GetPage", "WQBSE:SetViewOffset",
                                      "WQBSE:SetScale", "WQBSE:Draw(1)", "WQBSE:ReDraw",
                                      "WQBSE:GetCatalogHeader", "WQBSE:GetCatalogItem",
                                      "WQBSE:SetBig5", "WQBSE:ShowPicture", "WQBSE:SelectText",
                                      "WQBSE:CoFindText", "WQBSE:GetBitmapHandle", "WQBSE:Close"}));
}

}  // namespace
