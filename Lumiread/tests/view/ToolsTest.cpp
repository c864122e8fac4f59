// The page view's tools end to end: the real program under the stand-in
// reader library, driven from this process with mouse messages, commands
// and the clipboard. The stand-in paints each page in its colour with a
// black square at page pixels 20 to 39.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include <string>
#include <vector>

#include "ByteReader.h"
#include "Driver.h"
#include "FakeReaderRun.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "ViewRun.h"
#include "WaitFor.h"
#include "WindowSearch.h"

namespace {

const UINT kHandTool = 32785, kZoomInTool = 32788, kZoomOutTool = 32789, kTextTool = 32787,
           kColumnTool = 32799, kImageTool = 32790;
const UINT kSelectAll = 57642, kCopy = 57634, kRecognize = 32860, kBig5 = 32824;
const UINT kScrollDown = 32861;
const COLORREF kPageOne = RGB(40, 200, 120);  // the stand-in's colour of page 1

// GB text, and Big5 text whose Unicode is L"\u6578\u5b57\u6587\u737b".
const char kGbText[] = "数字文献";
const char kGbColumn[] = "栏选文字";
const char kBig5Text[] = "\xBC\xC6\xA6\x72\xA4\xE5\xC4\x6D";
const wchar_t kBig5Unicode[] = L"\u6578\u5b57\u6587\u737b";

// ---- clipboard of this process

class Clipboard {
 public:
  Clipboard() {
    for (int i = 0; i < 100 && !open_; ++i) {
      open_ = ::OpenClipboard(nullptr) != 0;
      if (!open_) ::Sleep(20);
    }
  }
  ~Clipboard() {
    if (open_) ::CloseClipboard();
  }
  bool open() const { return open_; }

 private:
  bool open_ = false;
};

void PutMarker() {
  Clipboard c;
  ::EmptyClipboard();
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, 8);
  strcpy(static_cast<char*>(::GlobalLock(memory)), "marker");
  ::GlobalUnlock(memory);
  ::SetClipboardData(CF_TEXT, memory);
}

std::string ClipboardText() {
  Clipboard c;
  HANDLE data = c.open() ? ::GetClipboardData(CF_TEXT) : nullptr;
  if (!data) return "<none>";
  std::string text(static_cast<const char*>(::GlobalLock(data)));
  ::GlobalUnlock(data);
  return text;
}

std::wstring ClipboardUnicode() {
  Clipboard c;
  HANDLE data = c.open() ? ::GetClipboardData(CF_UNICODETEXT) : nullptr;
  if (!data) return L"<none>";
  std::wstring text(static_cast<const wchar_t*>(::GlobalLock(data)));
  ::GlobalUnlock(data);
  return text;
}

// The clipboard's picture as top-down 32-bit pixels.
struct Picture {
  int width = 0, height = 0;
  std::vector<DWORD> pixels;
  COLORREF At(int x, int y) const {
    DWORD p = pixels[static_cast<size_t>(y) * width + x];
    return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
  }
};

bool ClipboardPicture(Picture* picture) {
  Clipboard c;
  HBITMAP bitmap = c.open() ? static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP)) : nullptr;
  BITMAP info = {};
  if (!bitmap || !::GetObjectA(bitmap, sizeof(info), &info)) return false;
  picture->width = info.bmWidth;
  picture->height = info.bmHeight;
  picture->pixels.resize(static_cast<size_t>(info.bmWidth) * info.bmHeight);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = info.bmWidth;
  bi.bmiHeader.biHeight = -info.bmHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  HDC screen = ::GetDC(nullptr);
  int rows =
      ::GetDIBits(screen, bitmap, 0, info.bmHeight, picture->pixels.data(), &bi, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  return rows == info.bmHeight;
}

// ---- files

void WriteFile(const std::string& path, const std::string& text) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return;
  fputs(text.c_str(), f);
  fclose(f);
}

uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
  return ByteReader(b.data(), b.size()).U32(at);
}

class Tools : public ViewRun {
 protected:
  Tools() : ViewRun("lumiread-tools") {}

  // Mouse messages go straight to the view's window procedure.
  void Mouse(UINT message, POINT client, WPARAM flags) const {
    ::SendMessageA(view_, message, flags,
                   MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
  }
  // A drag with the left button from one client point to another.
  void Drag(POINT from, POINT to) const {
    Mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2}, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, to, 0);
  }
  // The page's top-left corner in view coordinates (the last offset given
  // to the reader).
  POINT PageOffset() const {
    POINT offset = {0, 0};
    for (const std::string& line : LogFrom(0))
      sscanf(line.c_str(), "WQBFILE_SetViewOffset %ld %ld", &offset.x, &offset.y);
    return offset;
  }
  // A page-relative pixel as a client point of the view.
  POINT Client(int x, int y) const {
    POINT offset = PageOffset(), scroll = Scroll();
    return {offset.x + x - scroll.x, offset.y + y - scroll.y};
  }
  // The page's pixels at 75 percent.
  static int Pixels(int points, int index = LOGPIXELSX) {
    HDC screen = ::GetDC(nullptr);
    int dpi = ::GetDeviceCaps(screen, index);
    ::ReleaseDC(nullptr, screen);
    return dpi * 75 * points / 7200;
  }
  // Runs a copy and waits for the clipboard to change.
  bool CopyChangesClipboard() const {
    PutMarker();
    Command(kCopy);
    return WaitFor([] { return ClipboardText() != "marker"; }, 3000);
  }
  std::string Log(const std::string& line) const {
    return LogCount(line) > 0 ? line : "missing: " + line;
  }
};

// ---- tools, cursors and states

TEST_F(Tools, ToolButtonsFollowTheTool) {
  Open({"size 600 800"}, 2);
  EXPECT_TRUE(WaitFor([&] { return ButtonChecked(kHandTool); }));
  for (UINT tool : {kTextTool, kColumnTool, kImageTool, kZoomInTool, kZoomOutTool, kHandTool}) {
    Command(tool);
    EXPECT_TRUE(WaitFor([&] {
      return ButtonChecked(tool) && !ButtonChecked(tool == kHandTool ? kTextTool : kHandTool);
    })) << tool;
  }
  // Nothing selected: copy and recognition are off.
  EXPECT_TRUE(WaitFor([&] { return !ButtonEnabled(kCopy) && !ButtonEnabled(kRecognize); }));
}

TEST_F(Tools, HandDragsThePageAndZoomToolsStep) {
  Open({"size 600 800"}, 2);
  RECT client;
  ::GetClientRect(view_, &client);
  POINT mid = {client.right / 2, client.bottom / 2};
  // The pointer rests where the drag starts, so that a move the system
  // makes from it (on the capture, say) starts the drag at the same point
  // as the first move sent; its own move is taken before the button goes
  // down.
  POINT start = {mid.x, mid.y - 10};
  ::ClientToScreen(view_, &start);
  ::SetCursorPos(start.x, start.y);
  ::WaitForInputIdle(viewer_.process(), 2000);
  // The first move after the button goes down only starts the drag.
  Mouse(WM_LBUTTONDOWN, mid, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, {mid.x, mid.y - 10}, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, {mid.x, mid.y - 60}, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, {mid.x, mid.y - 60}, 0);
  EXPECT_EQ(50, Scroll().y);
  // A move without the button does not drag.
  Mouse(WM_MOUSEMOVE, {mid.x, mid.y - 100}, 0);
  EXPECT_EQ(50, Scroll().y);

  RECT r;
  ::GetWindowRect(view_, &r);
  ::SetCursorPos(r.left + mid.x, r.top + mid.y);
  Command(kZoomInTool);
  Mouse(WM_LBUTTONDOWN, mid, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, mid, 0);
  EXPECT_EQ("105.0%", ZoomText());
  Command(kZoomOutTool);
  Mouse(WM_LBUTTONDOWN, mid, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, mid, 0);
  EXPECT_EQ("75.0%", ZoomText());
}

// ---- text selections

TEST_F(Tools, TextAndColumnSelectionsCopyTheirText) {
  Open({"size 600 800", std::string("select 0 ") + kGbText, std::string("select 1 ") + kGbColumn,
        std::string("select5 0 ") + kBig5Text},
       3);
  Command(kTextTool);
  Command(kScrollDown);
  ASSERT_EQ(100, Scroll().y);
  POINT offset = PageOffset();
  // From the bottom right to the top left, starting left of the page: the
  // selection is clipped to the page, in view coordinates.
  POINT from = Client(200, 300), to = Client(-30, 150);
  Drag(from, to);
  std::string expected = "WQBFILE_SelectText 0 " + std::to_string(offset.x) + " " +
                         std::to_string(offset.y + 150) + " " + std::to_string(offset.x + 200) +
                         " " + std::to_string(offset.y + 300) + " 65536 clean";
  EXPECT_EQ(expected, Log(expected));
  std::vector<std::string> log = LogFrom(0);
  auto select = std::find(log.begin(), log.end(), expected);
  ASSERT_NE(log.end(), select);
  ASSERT_NE(log.end(), select + 1);
  EXPECT_EQ("WQBFILE_ReDraw 1", *(select + 1));
  EXPECT_TRUE(WaitFor([&] { return ButtonEnabled(kCopy) && !ButtonEnabled(kRecognize); }));
  ASSERT_TRUE(CopyChangesClipboard());
  EXPECT_EQ(kGbText, ClipboardText());

  Command(kColumnTool);
  Drag(Client(10, 10), Client(100, 100));
  ASSERT_TRUE(CopyChangesClipboard());
  EXPECT_EQ(kGbColumn, ClipboardText());
  EXPECT_EQ(1, LogCount("WQBFILE_SelectText 1 " + std::to_string(offset.x + 10) + " " +
                        std::to_string(offset.y + 10) + " " + std::to_string(offset.x + 100) + " " +
                        std::to_string(offset.y + 100) + " 65536 clean"));

  // Big5 display: the reader answers in Big5, which other programs read
  // as traditional Chinese.
  Command(kBig5);
  Command(kTextTool);
  Drag(Client(10, 10), Client(100, 100));
  ASSERT_TRUE(CopyChangesClipboard());
  EXPECT_EQ(kBig5Text, ClipboardText());
  EXPECT_EQ(kBig5Unicode, ClipboardUnicode());
}

// A reader that writes nothing leaves no old text behind; a click without
// a move hands over an empty rectangle.
TEST_F(Tools, SelectionStartsEmpty) {
  Open({"size 600 800", std::string("select 0 ") + kGbText}, 2);
  Command(kTextTool);
  Drag(Client(10, 10), Client(100, 100));
  EXPECT_TRUE(WaitFor([&] { return ButtonEnabled(kCopy); }));
  Command(kColumnTool);  // the stand-in has no column answer
  Drag(Client(10, 10), Client(100, 100));
  EXPECT_TRUE(WaitFor([&] { return !ButtonEnabled(kCopy); }));
  PutMarker();
  Command(kCopy);
  Ticks();
  EXPECT_EQ("marker", ClipboardText());

  Command(kTextTool);
  POINT at = Client(50, 50);
  Mouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, at, 0);
  EXPECT_EQ(1, LogCount("WQBFILE_SelectText 0 0 0 0 0 65536 clean"));
  EXPECT_EQ(0, LogCount("WQBFILE_SelectText 0 0 0 0 0 65536 dirty"));
}

TEST_F(Tools, SelectAllTakesThePageInsideTwoPixels) {
  Open({"size 600 800", std::string("select 0 ") + kGbText}, 2);
  POINT offset = PageOffset();
  int w = Pixels(600), h = Pixels(800, LOGPIXELSY);
  Command(kSelectAll);  // the hand tool selects nothing
  EXPECT_EQ(0, LogCount("WQBFILE_SelectText"));
  Command(kTextTool);
  Command(kSelectAll);
  std::string expected = "WQBFILE_SelectText 0 " + std::to_string(offset.x + 2) + " " +
                         std::to_string(offset.y + 2) + " " + std::to_string(offset.x + w - 2) +
                         " " + std::to_string(offset.y + h - 2) + " 65536 clean";
  EXPECT_EQ(expected, Log(expected));
  ASSERT_TRUE(CopyChangesClipboard());
  EXPECT_EQ(kGbText, ClipboardText());
}

// ---- picture copies

class PictureCopy : public Tools, public ::testing::WithParamInterface<bool> {};

// With and without a page bitmap kept by the reader.
TEST_P(PictureCopy, CopiesTheSelectedPart) {
  bool keeps = GetParam();
  std::vector<std::string> script = {"size 600 800"};
  if (keeps) script.push_back("bitmap");
  Open(script, 2);
  POINT offset = PageOffset();
  Command(kImageTool);
  Drag(Client(10, 10), Client(60, 50));
  EXPECT_TRUE(WaitFor([&] { return ButtonEnabled(kCopy) && ButtonEnabled(kRecognize); }));
  size_t mark = LogSize();
  ASSERT_TRUE(CopyChangesClipboard());
  // Inside the outline: page pixels 11 to 58 and 11 to 48.
  Picture picture;
  ASSERT_TRUE(ClipboardPicture(&picture));
  EXPECT_EQ(48, picture.width);
  EXPECT_EQ(38, picture.height);
  struct Probe {
    int x, y;
    COLORREF colour;
  } probes[] = {{0, 0, kPageOne},       {8, 8, kPageOne},   {9, 9, RGB(0, 0, 0)},
                {28, 28, RGB(0, 0, 0)}, {29, 28, kPageOne}, {47, 37, kPageOne}};
  for (const Probe& p : probes) EXPECT_EQ(p.colour, picture.At(p.x, p.y)) << p.x << "," << p.y;
  std::vector<std::string> calls = LogFrom(mark);
  std::string restore =
      "WQBFILE_SetViewOffset " + std::to_string(offset.x) + " " + std::to_string(offset.y);
  std::vector<std::string> expected =
      keeps ? std::vector<std::string>{"WQBFILE_GetBitmapHandle 1"}
            : std::vector<std::string>{"WQBFILE_GetBitmapHandle 0", "WQBFILE_SetViewOffset 0 0",
                                       "WQBFILE_Draw 0", restore};
  ASSERT_GE(calls.size(), expected.size());
  EXPECT_EQ(expected, std::vector<std::string>(calls.begin(), calls.begin() + expected.size()));

  // Select all: the page inside 2 pixels, inside the outline.
  Command(kSelectAll);
  ASSERT_TRUE(CopyChangesClipboard());
  ASSERT_TRUE(ClipboardPicture(&picture));
  EXPECT_EQ(Pixels(600) - 6, picture.width);
  EXPECT_EQ(Pixels(800, LOGPIXELSY) - 6, picture.height);
}

INSTANTIATE_TEST_SUITE_P(Reader, PictureCopy, ::testing::Bool());

TEST_F(Tools, TinyPicturesAreRefused) {
  Open({"size 600 800"}, 2);
  Command(kImageTool);
  for (SIZE size : {SIZE{2, 40}, SIZE{40, 2}, SIZE{1, 1}}) {
    Drag(Client(100, 100), Client(100 + size.cx, 100 + size.cy));
    PutMarker();
    Command(kCopy);
    Ticks();
    EXPECT_EQ("marker", ClipboardText()) << size.cx << "x" << size.cy;
  }
  // Outside the page: nothing selected.
  Drag(Client(-40, -40), Client(-10, -10));
  EXPECT_TRUE(WaitFor([&] { return !ButtonEnabled(kCopy) && !ButtonEnabled(kRecognize); }));
  EXPECT_TRUE(::IsWindow(viewer_.main()));
}

// ---- recognition

class Recognition : public Tools {
 protected:
  void SetUp() override {
    Tools::SetUp();
    ocr_ = dir_ + "OCR\\";
    ::CreateDirectoryA(ocr_.c_str(), nullptr);
    ASSERT_TRUE(
        ::CopyFileA((ProgramFolder() + "OCR\\OCR.EXE").c_str(), (ocr_ + "OCR.EXE").c_str(), FALSE));
    for (const char* f : {"OCR.ini", "OCR.log", "Image.bmp", "Image.txt"})
      ::DeleteFileA((ocr_ + f).c_str());
  }
  void Answer(const std::string& ini) const { WriteFile(ocr_ + "OCR.ini", "[Answer]\r\n" + ini); }
  // Selects a picture whose bitmap is width x height and starts the
  // recognition.
  void Recognize(int width, int height) const {
    Command(kImageTool);
    Drag(Client(10, 10), Client(10 + width + 2, 10 + height + 2));
    ::PostMessageA(viewer_.main(), WM_COMMAND, kRecognize, 0);
  }
  // The result dialog's text; the dialog is closed. "<none>" when none.
  std::string TakeResult(int timeout = 10000) const {
    HWND dlg = viewer_.WaitDialog("识别结果", timeout);
    if (!dlg) return "<none>";
    char text[256] = {};
    ::SendMessageA(::GetDlgItem(dlg, 1032), WM_GETTEXT, sizeof(text),
                   reinterpret_cast<LPARAM>(text));
    ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    WaitFor([&] { return !::IsWindow(dlg); });
    return text;
  }
  std::vector<std::string> OcrLog() const { return ReadFileLines(ocr_ + "OCR.log"); }
  std::string ocr_;
};

TEST_F(Recognition, RoundTripWithTheImageFile) {
  Open({"size 600 800"}, 2);
  Answer("Text=识别结果文字\r\n");
  struct Case {
    int width, height;
    uint32_t rowSize;
  } cases[] = {{33, 20, 8}, {32, 20, 4}};
  for (const Case& c : cases) {
    ::DeleteFileA((ocr_ + "OCR.log").c_str());
    Recognize(c.width, c.height);
    EXPECT_EQ("识别结果文字", TakeResult()) << c.width;
    std::vector<unsigned char> bmp;
    ReadFileBytes(ocr_ + "Image.bmp", &bmp);
    uint32_t image = c.rowSize * c.height;
    ASSERT_EQ(62 + image, bmp.size()) << c.width;
    EXPECT_EQ('B', bmp[0]);
    EXPECT_EQ('M', bmp[1]);
    struct Field {
      size_t at;
      uint32_t value;
    } fields[] = {{2, 62 + image},
                  {10, 62},
                  {14, 40},
                  {18, static_cast<uint32_t>(c.width)},
                  {22, static_cast<uint32_t>(c.height)},
                  {26, 1 | 1 << 16},
                  {30, 0},
                  {34, image},
                  {38, 96},
                  {42, 96},
                  {46, 0},
                  {50, 0},
                  {54, 0},
                  {58, 0xFFFFFF}};
    for (const Field& f : fields) EXPECT_EQ(f.value, U32(bmp, f.at)) << "offset " << f.at;
    // The black square covers page pixels 20 to 39: inside the picture
    // from 9 on (the outline and the pixel inside it are left out); the
    // light page is white.
    std::vector<std::string> log = OcrLog();
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ("command \"" + ocr_ + "OCR.EXE\" Image.bmp Image.txt", log[0]);
    EXPECT_EQ("folder " + dir_ + "OCR", log[1]);
    int dark = (std::min(c.width, 29) - 9) * (std::min(c.height, 29) - 9);
    EXPECT_EQ("image " + std::to_string(c.width) + " " + std::to_string(c.height) + " " +
                  std::to_string(dark),
              log[2]);
  }
}

TEST_F(Recognition, FailuresShowTheirMessage) {
  Open({"size 600 800"}, 2);
  // An error exit: the message, no result.
  Answer("Exit=1\r\n");
  Recognize(40, 30);
  EXPECT_EQ("识别过程中发生错误!", TakeMessage(10000));
  EXPECT_EQ("<none>", TakeResult(500));
  // A program that writes nothing never shows an old result.
  Answer("Write=0\r\n");
  WriteFile(ocr_ + "Image.txt", "OLD");
  Recognize(40, 30);
  EXPECT_EQ("", TakeResult());
  // No program: the image is written, the program cannot start.
  ::DeleteFileA((ocr_ + "OCR.EXE").c_str());
  Recognize(40, 30);
  EXPECT_EQ("不能保存图像文件!", TakeMessage());
  // No folder: the image cannot be written.
  for (const char* f : {"OCR.ini", "OCR.log", "Image.bmp", "Image.txt"})
    ::DeleteFileA((ocr_ + f).c_str());
  ASSERT_TRUE(::RemoveDirectoryA(ocr_.c_str()));
  Recognize(40, 30);
  EXPECT_EQ("不能保存图像文件!", TakeMessage());
  EXPECT_EQ("<none>", TakeResult(500));
}

}  // namespace
