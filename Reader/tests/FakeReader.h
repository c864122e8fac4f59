// A scripted reader standing in for the real reader classes.
#pragma once

#include <string>
#include <vector>

#include "CReader.h"
#include "ReaderKind.h"

// The switches are read when an operation runs, so a test may flip them between calls. Assigning a
// fresh FakeScript resets the switches, the log and the count together.
struct FakeScript {
  int openResult = 1;
  bool faultInOpen = false;
  bool throwInCreate = false;
  bool faultInGetPage = false;
  bool faultInClose = false;
  std::vector<std::string> calls;  // "<kind>:<operation>"
  // Counted by the destructor, not by Close, so a test can tell a closed reader from a freed one.
  int destroyed = 0;
};

extern FakeScript g_script;

// Most operations log their name first and then return a fixed value that differs from the
// NULL-handle default where the type allows it: a page count of 7 against -1, for example.
class FakeReader : public CReader {
 public:
  explicit FakeReader(flat::ReaderKind kind) : kind_(kind) {}
  ~FakeReader() override;
  const char* GetClassNameA() override { return "FakeReader"; }
  int Open(const char* path) override;
  void Close() override;
  int GetPage(unsigned int page) override;
  int GetPageCount() override { return Log("GetPageCount"), 7; }
  int HasPageCache() override { return 0; }
  int HasImageCache() override { return 0; }
  void SetPageCache(unsigned int) override {}
  void SetImageCache(int) override {}
  void SetViewOffset(tagPOINT*) override { Log("SetViewOffset"); }
  // The flag goes into the log entry, which lets a test check that it was passed through.
  void Draw(HWND, HDC, int printing) override { Log(printing ? "Draw(1)" : "Draw(0)"); }
  void ReDraw(int) override { Log("ReDraw"); }
  void UseBitmap(int) override {}
  void SetScale(unsigned int) override { Log("SetScale"); }
  tagSIZE GetCurPageSize() override { return Log("GetCurPageSize"), tagSIZE{612, 792}; }
  int GetCatalogHeader(tagTZ_CONTENT_HEADER*) override { return Log("GetCatalogHeader"), 1; }
  int GetCatalogItem(int, tagTZ_CONTENT_ITEM*) override { return Log("GetCatalogItem"), 1; }
  void SetBig5(int) override { Log("SetBig5"); }
  void ShowPicture(int) override { Log("ShowPicture"); }
  int SelectText(tagRECT*, unsigned int, char*, int) override { return Log("SelectText"), 3; }
  // Reached through WQBFILE_FindText, so the log shows this name and not FindText.
  tagFINDTEXT* CoFindText(tagFINDTEXT*) override { return Log("CoFindText"), nullptr; }
  HBITMAP GetBitmapHandle() override { return Log("GetBitmapHandle"), nullptr; }

 private:
  void Log(const char* what);
  flat::ReaderKind kind_;
};
