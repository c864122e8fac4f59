// The catalogue of a PVX 2.00 document read through the real Reader.dll
// and shown by the viewer's catalogue pane.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "Driver.h"
#include "PdfFixture.h"
#include "RemoteTree.h"
#include "WaitFor.h"
#include "WindowSearch.h"

namespace {

using driver::Viewer;

TEST(PdfCatalogue, PvxCatalogueInThePane) {
  driver::ResetSettings();
  pdffix::FixtureDocument d;
  // Three pages, because the catalogue entries below point at pages 1 to 3.
  d.pages = {pdffix::FixturePage(), pdffix::FixturePage(), pdffix::FixturePage()};
  pdffix::PvxOptions o;
  // "第一章" with "第一节" below it, then "附录".
  o.catalogue = pdffix::PvxCatalogue({{"\xB5\xDA\xD2\xBB\xD5\xC2", "1", 1},
                                      {"\xB5\xDA\xD2\xBB\xBD\xDA", "2", 2},
                                      {"\xB8\xBD\xC2\xBC", "3", 1}});
  std::string name = pdffix::WriteFile("catalogue.pvx", pdffix::PvxFile(d.Bytes(), o));
  char path[MAX_PATH];
  // The viewer runs as a process of its own, so it gets a full path, quoted below in case it holds
  // spaces.
  ASSERT_GT(GetFullPathNameA(name.c_str(), sizeof path, path, nullptr), 0u);
  Viewer v;
  ASSERT_TRUE(v.Start("\"" + std::string(path) + "\""));
  ASSERT_TRUE(WaitFor([&] { return v.ActiveChild() != nullptr; }));
  HWND tree = FindChildOfClass(v.ActiveChild(), "SysTreeView32");
  ASSERT_NE(nullptr, tree);
  // The tree control belongs to the viewer's process, and tree messages that carry pointers are
  // not marshalled between processes, hence the process handle.
  RemoteTree remote(v.process(), tree);
  std::string expected = "\xB5\xDA\xD2\xBB\xD5\xC2(\xB5\xDA\xD2\xBB\xBD\xDA),\xB8\xBD\xC2\xBC";
  // The pane may fill after the window appears, so the text is polled; a failure prints what the
  // tree held last.
  EXPECT_TRUE(WaitFor([&] { return remote.Render() == expected; })) << remote.Render();
  EXPECT_TRUE(v.Close());
  driver::ResetSettings();
}

}  // namespace
