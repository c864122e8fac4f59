// Text of PDF pages through Reader.dll: pages from real producers drawn at
// the places poppler's pdftotext finds their words and selected as it
// reads them, GB text drawn and selected in GB and Big5 mode, Chinese
// text under the Unicode and Big5 CMaps drawn and selected as the same text
// in GB, and Latin text copied as the characters its fonts' encodings name,
// in GB. Drawing is recorded in an enhanced metafile (logical units, 20 per
// point).
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "DibCanvas.h"
#include "FlatApi.h"
#include "PdfFixture.h"

namespace {

const double kTolerance = 1.5;  // points

struct DrawnText {
  double x, y;  // points from the page's top-left corner
  std::wstring text;
  double advance;  // the sum of the record's dx array, points (-1: none)
};
struct DrawnGlyph {
  double left, top, right, bottom;  // points
};
struct Recording {
  std::vector<DrawnText> texts;
  std::vector<DrawnGlyph> glyphs;  // rasteriser glyphs (their coloured pass)
};

int CALLBACK Collect(HDC, HANDLETABLE*, const ENHMETARECORD* r, int, LPARAM param) {
  Recording* out = reinterpret_cast<Recording*>(param);
  if (r->iType == EMR_EXTTEXTOUTW) {
    const EMREXTTEXTOUTW* t = reinterpret_cast<const EMREXTTEXTOUTW*>(r);
    const wchar_t* s =
        reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(r) + t->emrtext.offString);
    double advance = -1;
    if (t->emrtext.offDx) {
      const INT* dx =
          reinterpret_cast<const INT*>(reinterpret_cast<const char*>(r) + t->emrtext.offDx);
      const DWORD step = t->emrtext.fOptions & ETO_PDY ? 2 : 1;
      advance = 0;
      for (DWORD i = 0; i < t->emrtext.nChars; ++i) advance += dx[i * step] / 20.0;
    }
    out->texts.push_back({t->emrtext.ptlReference.x / 20.0, t->emrtext.ptlReference.y / 20.0,
                          std::wstring(s, t->emrtext.nChars), advance});
  } else if (r->iType == EMR_STRETCHDIBITS) {
    const EMRSTRETCHDIBITS* s = reinterpret_cast<const EMRSTRETCHDIBITS*>(r);
    if (s->dwRop == SRCAND || s->dwRop == SRCCOPY)
      out->glyphs.push_back({s->xDest / 20.0, s->yDest / 20.0, (s->xDest + s->cxDest) / 20.0,
                             (s->yDest + s->cyDest) / 20.0});
  }
  return 1;
}

// Draws the current page as for a printer into a metafile.
Recording Record(CReader* doc) {
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  Flat().Draw(doc, nullptr, dc, 1);
  HENHMETAFILE file = CloseEnhMetaFile(dc);
  Recording r;
  EnumEnhMetaFile(nullptr, file, Collect, &r, nullptr);
  DeleteEnhMetaFile(file);
  return r;
}

std::string Folder() { return "fixtures/pdftext/"; }

struct Word {
  std::string file;
  double x0, y0, x1, y1;
  std::string text;
};

// The words of a list in index.txt's form.
std::vector<Word> Words(const std::string& list = "index.txt") {
  std::vector<Word> out;
  std::istringstream lines(pdffix::ReadFile(Folder() + list));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    Word w;
    f >> w.file >> w.x0 >> w.y0 >> w.x1 >> w.y1 >> w.text;
    out.push_back(w);
  }
  return out;
}

CReader* OpenPage(const std::string& file) {
  CReader* doc = Flat().Open((Folder() + file).c_str());
  EXPECT_NE(doc, nullptr) << file;
  if (doc) {
    EXPECT_EQ(Flat().GetPage(doc, 1), 1) << file;
  }
  return doc;
}

// A word is drawn where pdftotext finds it: a system-font character with
// its first letter at its left edge on a baseline inside its box, or a
// rasteriser glyph starting there.
bool DrawnAt(const Recording& r, const Word& w) {
  for (const DrawnText& t : r.texts) {
    if (t.text.empty() || t.text[0] != static_cast<wchar_t>(w.text[0])) continue;
    if (fabs(t.x - w.x0) <= kTolerance && t.y >= w.y0 - kTolerance && t.y <= w.y1 + kTolerance)
      return true;
  }
  for (const DrawnGlyph& g : r.glyphs) {
    if (g.left >= w.x0 - kTolerance && g.left <= w.x0 + kTolerance + 2 &&
        g.top >= w.y0 - kTolerance && g.bottom <= w.y1 + kTolerance)
      return true;
  }
  return false;
}

TEST(ReaderDllPdfText, ProducerWordsAreDrawnWherePopplerFindsThem) {
  std::vector<Word> words = Words();
  ASSERT_GT(words.size(), 30u);
  std::string current;
  CReader* doc = nullptr;
  Recording r;
  for (const Word& w : words) {
    if (w.file != current) {
      if (doc) Flat().Close(doc);
      current = w.file;
      doc = OpenPage(w.file);
      ASSERT_NE(doc, nullptr);
      r = Record(doc);
      // Embedded Type 1 programs go through the rasteriser, the rest
      // through system fonts.
      if (w.file == "groff-embedded.pdf") {
        EXPECT_GT(r.glyphs.size(), 50u);
      } else {
        EXPECT_GT(r.texts.size(), 20u) << w.file;
      }
    }
    EXPECT_TRUE(DrawnAt(r, w)) << w.file << " " << w.text << " at " << w.x0 << "," << w.y1;
  }
  if (doc) Flat().Close(doc);
}

std::string WithoutSpace(const std::string& s) {
  std::string out;
  for (char c : s)
    if (!isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

// The first line of each page, selected with both tools, reads as
// pdftotext reads that line's box.
TEST(ReaderDllPdfText, ProducerLinesAreSelectedAsPopplerReadsThem) {
  std::istringstream lines(pdffix::ReadFile(Folder() + "selections.txt"));
  std::string line;
  int pages = 0;
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    std::string file, expected;
    double x, y, w, h;
    f >> file >> x >> y >> w >> h >> expected;
    CReader* doc = OpenPage(file);
    ASSERT_NE(doc, nullptr);
    ++pages;
    // 96 dpi at 100 %: view pixels = points * 4 / 3.
    Flat().SetScale(doc, 100);
    POINT offset = {10, 20};
    Flat().SetViewOffset(doc, &offset);
    auto px = [](double points) { return static_cast<LONG>(points * 4 / 3); };
    std::vector<char> buffer(65536, 'x');
    // Rectangle: every run whose start lies inside it.
    RECT box = {10 + px(x), 20 + px(y), 10 + px(x + w), 20 + px(y + h)};
    int n = Flat().SelectText(doc, &box, 1, buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(n, static_cast<int>(strlen(buffer.data()))) << file;
    EXPECT_EQ(WithoutSpace(buffer.data()), expected) << file << " (rectangle)";
    // Between two points in the middle of the line, left and right of it.
    RECT points = {box.left, (box.top + box.bottom) / 2, box.right, (box.top + box.bottom) / 2};
    Flat().SelectText(doc, &points, 0, buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(WithoutSpace(buffer.data()), expected) << file << " (between points)";
    // A short buffer gets the head of the text and its terminator.
    char small[6] = "xxxxx";
    EXPECT_EQ(Flat().SelectText(doc, &box, 1, small, 4), 3);
    EXPECT_EQ(std::string(small), std::string(buffer.data(), 3)) << file;
    Flat().Close(doc);
  }
  EXPECT_EQ(pages, 5);
}

// Text arrays whose strings hold raw brackets and parentheses: a
// whole-page selection, with either tool, holds the words pdftotext reads,
// in its order.
TEST(ReaderDllPdfText, BracketedWordsAreSelectedWhole) {
  std::istringstream listed(pdffix::ReadFile(Folder() + "ps2pdf-brackets.txt"));
  std::vector<std::string> theirs;
  for (std::string w; listed >> w;) theirs.push_back(w);
  ASSERT_GT(theirs.size(), 20u);
  CReader* doc = OpenPage("ps2pdf-brackets.pdf");
  ASSERT_NE(doc, nullptr);
  Flat().SetScale(doc, 100);
  POINT origin = {0, 0};
  Flat().SetViewOffset(doc, &origin);
  std::vector<char> buffer(65536);
  for (int mode : {1, 0}) {
    RECT all = {0, 0, 816, 1056};
    Flat().SelectText(doc, &all, mode, buffer.data(), static_cast<int>(buffer.size()));
    std::istringstream copied(buffer.data());
    std::vector<std::string> ours;
    for (std::string w; copied >> w;) ours.push_back(w);
    EXPECT_EQ(ours, theirs) << "mode " << mode << ": " << buffer.data();
  }
  Flat().Close(doc);
}

struct BoxColours {
  int blue = 0, dark = 0, white = 0, total = 0;
};

// The colours inside a box of the page (points, 2 points inside its
// edges) drawn at 100 % (96 dpi).
BoxColours ColoursIn(const DibCanvas& canvas, double x, double y, double w, double h) {
  BoxColours c;
  for (int py = static_cast<int>((y + 2) * 4 / 3); py < (y + h - 2) * 4 / 3; ++py) {
    for (int px = static_cast<int>((x + 2) * 4 / 3); px < (x + w - 2) * 4 / 3; ++px) {
      uint32_t p = canvas.At(px, py);
      ++c.total;
      c.blue += p == 0x0000FF;
      c.white += p == 0xFFFFFF;
      c.dark += (p >> 16) < 0x60 && (p >> 8 & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
    }
  }
  return c;
}

// The first line of each page selected and drawn again: white on blue,
// through system fonts and through the rasteriser's glyphs alike.
TEST(ReaderDllPdfText, SelectedProducerLinesAreDrawnHighlighted) {
  std::istringstream lines(pdffix::ReadFile(Folder() + "selections.txt"));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    std::string file;
    double x, y, w, h;
    f >> file >> x >> y >> w >> h;
    CReader* doc = OpenPage(file);
    ASSERT_NE(doc, nullptr);
    Flat().SetScale(doc, 100);
    POINT origin = {0, 0};
    Flat().SetViewOffset(doc, &origin);
    DibCanvas plain(816, 1056);
    Flat().Draw(doc, nullptr, plain.dc(), 0);
    BoxColours before = ColoursIn(plain, x, y, w, h);
    EXPECT_EQ(before.blue, 0) << file;
    EXPECT_GT(before.dark, before.total / 50) << file;
    auto px = [](double points) { return static_cast<LONG>(points * 4 / 3); };
    RECT box = {px(x), px(y), px(x + w), px(y + h)};
    char buffer[512];
    ASSERT_GT(Flat().SelectText(doc, &box, 1, buffer, sizeof buffer), 0) << file;
    Flat().ReDraw(doc, 1);
    DibCanvas drawn(816, 1056);
    Flat().Draw(doc, nullptr, drawn.dc(), 0);
    BoxColours after = ColoursIn(drawn, x, y, w, h);
    EXPECT_GT(after.blue, after.total / 10) << file;
    EXPECT_GT(after.white, after.total / 50) << file;
    EXPECT_EQ(after.dark, 0) << file;
    Flat().Close(doc);
  }
}

// GB text in one of the Chinese faces: "简体" (GB BC F2 CC E5), which is
// "簡體" (Big5 C2 B2 C5 E9) in Big5 mode.
std::string GbPage(const std::string& baseFont) {
  return pdffix::OneFontPage("BT /F1 24 Tf 100 700 Td (\xBC\xF2\xCC\xE5) Tj ET",
                             "<< /Type /Font /Subtype /TrueType /BaseFont /" + baseFont + " >>");
}

TEST(ReaderDllPdfText, GbTextInGbAndBig5Mode) {
  // The Song face by its GB name (installed), and a name not installed.
  for (const char* face : {"#CB#CE#CC#E5", "SimSunNotInstalled"}) {
    std::string path = pdffix::WriteFile("gbtext.pdf", GbPage(face));
    for (int big5 : {0, 1}) {
      CReader* doc = Flat().Open(path.c_str());
      ASSERT_NE(doc, nullptr);
      Flat().SetBig5(doc, big5);
      ASSERT_EQ(Flat().GetPage(doc, 1), 1);
      Recording r = Record(doc);
      std::wstring drawn;
      for (const DrawnText& t : r.texts) drawn += t.text;
      EXPECT_EQ(drawn, big5 ? L"\x7C21\x9AD4" : L"\x7B80\x4F53") << face << " big5 " << big5;
      ASSERT_EQ(r.texts.size(), 2u);
      EXPECT_NEAR(r.texts[0].x, 100, 0.1);
      EXPECT_NEAR(r.texts[0].y, 92, 0.1);   // 792 - 700
      EXPECT_NEAR(r.texts[1].x, 124, 0.1);  // one em further
      char buffer[64];
      Flat().SetScale(doc, 100);
      POINT origin = {0, 0};
      Flat().SetViewOffset(doc, &origin);
      RECT all = {0, 0, 816, 1056};
      ASSERT_EQ(Flat().SelectText(doc, &all, 1, buffer, sizeof buffer), 4);
      EXPECT_EQ(std::string(buffer), big5 ? "\xC2\xB2\xC5\xE9" : "\xBC\xF2\xCC\xE5");
      // Between points, from the middle of the first character to the
      // start of the second: the first alone, never half of it.
      RECT part = {(100 + 12) * 4 / 3, (92 - 10) * 4 / 3, (124 + 2) * 4 / 3, (92 - 10) * 4 / 3};
      ASSERT_EQ(Flat().SelectText(doc, &part, 0, buffer, sizeof buffer), 4);
      RECT first = {(100 + 2) * 4 / 3, (92 - 10) * 4 / 3, (100 + 20) * 4 / 3, (92 - 10) * 4 / 3};
      ASSERT_EQ(Flat().SelectText(doc, &first, 0, buffer, sizeof buffer), 2);
      EXPECT_EQ(std::string(buffer), big5 ? "\xC2\xB2" : "\xBC\xF2");
      Flat().Close(doc);
    }
  }
}

// Chinese text in a Type 0 font of STSong-Light under the CMap `encoding`.
std::string Type0Font(const std::string& encoding) {
  return "<< /Type /Font /Subtype /Type0 /BaseFont /STSong-Light /Encoding /" + encoding +
         " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType0 /BaseFont /STSong-Light "
         "/CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 2 >> >>] >>";
}

// The text as the system's code page writes it.
std::string InCodePage(const std::wstring& text, UINT codePage) {
  char bytes[256];
  int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes,
                              sizeof bytes, nullptr, nullptr);
  return std::string(bytes, n > 0 ? n : 0);
}

std::string Ucs2(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
  return out;
}

// A literal string of any bytes: parentheses, backslashes and control
// bytes escaped, every other byte as it is.
std::string Literal(const std::string& bytes) {
  std::string out = "(";
  for (unsigned char c : bytes) {
    char octal[8];
    snprintf(octal, sizeof octal, "\\%03o", c);
    if (c < 0x20)
      out += octal;
    else if (c == '(' || c == ')' || c == '\\')
      out += {'\\', static_cast<char>(c)};
    else
      out += static_cast<char>(c);
  }
  return out + ")";
}

std::string Hex(const std::string& bytes) {
  std::string out = "<";
  char digits[4];
  for (unsigned char c : bytes) {
    snprintf(digits, sizeof digits, "%02X", c);
    out += digits;
  }
  return out + ">";
}

struct DrawnPage {
  Recording recording;
  std::string copied;  // a selection of the whole page
};

DrawnPage DrawAndSelect(const std::string& path) {
  DrawnPage out;
  CReader* doc = Flat().Open(path.c_str());
  EXPECT_NE(doc, nullptr) << path;
  if (!doc) return out;
  EXPECT_EQ(Flat().GetPage(doc, 1), 1) << path;
  out.recording = Record(doc);
  Flat().SetScale(doc, 100);
  POINT origin = {0, 0};
  Flat().SetViewOffset(doc, &origin);
  RECT all = {0, 0, 816, 1056};
  std::vector<char> buffer(65536);
  Flat().SelectText(doc, &all, 1, buffer.data(), static_cast<int>(buffer.size()));
  out.copied = buffer.data();
  Flat().Close(doc);
  return out;
}

// The same characters drawn at the same places.
void ExpectDrawnAlike(const Recording& ours, const Recording& gbk, const std::string& what) {
  ASSERT_EQ(ours.texts.size(), gbk.texts.size()) << what;
  for (size_t i = 0; i < ours.texts.size(); ++i) {
    EXPECT_EQ(ours.texts[i].text, gbk.texts[i].text) << what << " character " << i;
    EXPECT_NEAR(ours.texts[i].x, gbk.texts[i].x, 0.05) << what << " character " << i;
    EXPECT_NEAR(ours.texts[i].y, gbk.texts[i].y, 0.05) << what << " character " << i;
  }
}

std::wstring Joined(const Recording& r) {
  std::wstring out;
  for (const DrawnText& t : r.texts) out += t.text;
  return out;
}

// Strings under the Unicode and Big5 CMaps draw and copy as the same text
// does under GBK-EUC-H: traditional characters stay traditional, ASCII
// stays one byte, a Big5 trail byte of "\" or "]" is no escape or bracket.
TEST(ReaderDllPdfText, ChineseCMapsDrawAndCopyAsGbk) {
  struct Case {
    const char* encoding;
    std::wstring text;
  } cases[] = {
      // 繁體中文（測試）ABC 123
      {"UniCNS-UCS2-H",
       L"\x7E41\x9AD4\x4E2D\x6587\xFF08\x6E2C\x8A66\xFF09"
       L"ABC 123"},
      // 許功設 ABC 中文。
      {"ETen-B5-H", L"\x8A31\x529F\x8A2D ABC \x4E2D\x6587\x3002"},
  };
  for (const Case& c : cases) {
    const std::string bytes = c.encoding[0] == 'U' ? Ucs2(c.text) : InCodePage(c.text, 950);
    const std::string gbk = InCodePage(c.text, 936);
    auto page = [](const std::string& string, const std::string& encoding) {
      return pdffix::OneFontPage("BT 1 0 0 1 72 700 Tm /F1 24 Tf " + string + " Tj ET",
                                 Type0Font(encoding));
    };
    DrawnPage ours = DrawAndSelect(pdffix::WriteFile("cmap.pdf", page(Literal(bytes), c.encoding)));
    DrawnPage twin = DrawAndSelect(pdffix::WriteFile("gbk.pdf", page(Hex(gbk), "GBK-EUC-H")));
    EXPECT_EQ(Joined(ours.recording), c.text) << c.encoding;
    ExpectDrawnAlike(ours.recording, twin.recording, c.encoding);
    EXPECT_EQ(ours.copied, gbk) << c.encoding;
    EXPECT_EQ(twin.copied, gbk) << c.encoding;
  }
}

// ReportLab's page of Chinese lines (STSong-Light, UniGB-UCS2-H) beside
// the same lines written under GBK-EUC-H.
TEST(ReaderDllPdfText, ReportLabChinesePageDrawsAndCopiesAsGbk) {
  std::istringstream lines(pdffix::ReadFile(Folder() + "reportlab.txt"));
  std::string content, gbk;
  std::wstring text;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream f(line);
    int x = 0, y = 0, size = 0;
    f >> x >> y >> size;
    std::string utf8;
    std::getline(f >> std::ws, utf8);
    wchar_t wide[256];
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide, 256);
    const std::wstring lineText(wide, n > 0 ? n : 0);
    const std::string lineGbk = InCodePage(lineText, 936);
    char place[64];
    snprintf(place, sizeof place, "BT 1 0 0 1 %d %d Tm /F1 %d Tf ", x, y, size);
    content += place + Hex(lineGbk) + " Tj ET\n";
    gbk += (gbk.empty() ? "" : "\r\n") + lineGbk;
    text += lineText;
  }
  ASSERT_FALSE(text.empty());
  DrawnPage ours = DrawAndSelect(Folder() + "reportlab.pdf");
  DrawnPage twin = DrawAndSelect(
      pdffix::WriteFile("reportlab-gbk.pdf", pdffix::OneFontPage(content, Type0Font("GBK-EUC-H"))));
  EXPECT_EQ(Joined(ours.recording), text);
  ExpectDrawnAlike(ours.recording, twin.recording, "reportlab.pdf");
  EXPECT_EQ(ours.copied, gbk);
  EXPECT_EQ(twin.copied, gbk);
}

std::wstring FromUtf8(const std::string& utf8) {
  wchar_t wide[1024];
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide, 1024);
  return std::wstring(wide, n > 0 ? n : 0);
}

// The text as the system's code page 936 writes it, a character GB lacks
// as "?".
std::string Gb(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    char bytes[8];
    BOOL lacking = FALSE;
    int n =
        WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, &c, 1, bytes, sizeof bytes, "?", &lacking);
    out += n > 0 && !lacking ? std::string(bytes, n) : std::string("?");
  }
  return out;
}

struct Copy {
  int returned = 0;  // SelectText's value
  std::string text;
};

// The whole current page at 100 %, selected with the rectangle (mode 1)
// or between its corners (mode 0).
Copy SelectWholePage(CReader* doc, unsigned int mode) {
  Flat().SetScale(doc, 100);
  POINT origin = {0, 0};
  Flat().SetViewOffset(doc, &origin);
  SIZE size = Flat().GetCurPageSize(doc);
  RECT all = {0, 0, size.cx * 4 / 3 + 1, size.cy * 4 / 3 + 1};
  std::vector<char> buffer(65536, 'x');
  Copy out;
  out.returned = Flat().SelectText(doc, &all, mode, buffer.data(), static_cast<int>(buffer.size()));
  buffer.back() = 0;
  out.text = buffer.data();
  return out;
}

// The bytes below 0x20 other than the "\r\n" between lines, with their
// places ("" when there are none).
std::string ControlBytes(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20) continue;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    char place[32];
    snprintf(place, sizeof place, "%02X at %u ", c, static_cast<unsigned>(i));
    out += place;
  }
  return out;
}

std::vector<std::string> WordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Latin pages of pdfTeX (ligatures below 0x20, math minus signs at code 0),
// groff (ligatures and quotes under Differences) and ReportLab (WinAnsi
// bytes above 0x7F), the whole page selected with either tool: pdftotext's
// words in its order, in GB, and nothing else.
TEST(ReaderDllPdfText, LatinProducerPagesCopyPopplersWordsInGb) {
  for (const std::string name : {"pdftex-latin", "groff-latin", "reportlab-latin"}) {
    std::istringstream listed(pdffix::ReadFile(Folder() + name + ".txt"));
    std::vector<std::string> theirs;
    for (std::string w; listed >> w;) theirs.push_back(Gb(FromUtf8(w)));
    ASSERT_GT(theirs.size(), 15u) << name;
    CReader* doc = OpenPage(name + ".pdf");
    ASSERT_NE(doc, nullptr);
    for (unsigned int mode : {1u, 0u}) {
      const Copy copy = SelectWholePage(doc, mode);
      EXPECT_EQ(copy.returned, static_cast<int>(copy.text.size())) << name << " mode " << mode;
      EXPECT_EQ(ControlBytes(copy.text), "") << name << " mode " << mode;
      EXPECT_EQ(WordsOf(copy.text), theirs) << name << " mode " << mode << ": " << copy.text;
    }
    Flat().Close(doc);
  }
}

// Helvetica's width of a character (thousandths of the size), -1 when not
// listed here.
double HelveticaWidth(wchar_t c) {
  static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz";
  static const int kLetterWidths[] = {556, 556, 500, 556, 556, 278, 556, 556, 222,
                                      222, 500, 222, 833, 556, 556, 556, 556, 333,
                                      500, 278, 556, 500, 722, 500, 500, 500};
  static const struct {
    wchar_t c;
    int width;
  } kOthers[] = {{L'Q', 778},      {L',', 278},      {L'.', 278},      {L'\xE9', 556},
                 {L'\xEF', 278},   {L'\xE7', 500},   {L'\x201C', 333}, {L'\x201D', 333},
                 {L'\x2018', 222}, {L'\x2019', 222}, {L'\x2013', 556}, {L'\x2014', 1000},
                 {L'\x2026', 1000}};
  if (c >= L'0' && c <= L'9') return 556;
  for (int i = 0; kLetters[i]; ++i)
    if (kLetters[i] == c) return kLetterWidths[i];
  for (const auto& o : kOthers)
    if (o.c == c) return o.width;
  return -1;
}

// ReportLab's Latin page (standard fonts, WinAnsiEncoding): the system-font
// records of the left double quote, the em dash and e acute stand where
// pdftotext puts them (inside a word, its box shared out by Helvetica's
// widths; the generator checks that this holds for the page's every font),
// and along a line no record starts before the previous one's advance ends.
TEST(ReaderDllPdfText, ReportLabLatinCharactersAreDrawnWherePopplerPutsThem) {
  const std::vector<Word> words = Words("reportlab-latin-words.txt");
  ASSERT_GT(words.size(), 15u);
  CReader* doc = OpenPage("reportlab-latin.pdf");
  ASSERT_NE(doc, nullptr);
  const Recording r = Record(doc);
  Flat().Close(doc);
  ASSERT_GT(r.texts.size(), 80u);
  int placed = 0;
  for (const Word& w : words) {
    const std::wstring text = FromUtf8(w.text);
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != L'\x201C' && text[i] != L'\x2014' && text[i] != L'\xE9') continue;
      double x = w.x0;
      if (i > 0) {
        double before = 0, whole = 0;
        for (size_t k = 0; k < text.size(); ++k) {
          const double width = HelveticaWidth(text[k]);
          ASSERT_GE(width, 0) << "no width for U+" << std::hex << static_cast<int>(text[k]);
          whole += width;
          if (k < i) before += width;
        }
        x += (w.x1 - w.x0) * before / whole;
      }
      bool drawn = false;
      for (const DrawnText& t : r.texts)
        drawn |= !t.text.empty() && t.text[0] == text[i] && fabs(t.x - x) <= kTolerance &&
                 t.y >= w.y0 - kTolerance && t.y <= w.y1 + kTolerance;
      EXPECT_TRUE(drawn) << "U+" << std::hex << static_cast<int>(text[i]) << std::dec << " of word "
                         << w.x0 << "," << w.y1 << " not drawn at " << x;
      ++placed;
    }
  }
  EXPECT_GT(placed, 8);
  for (size_t i = 0; i < r.texts.size(); ++i) {
    const DrawnText& t = r.texts[i];
    EXPECT_GE(t.advance, 0) << "record " << i << " has no dx array";
    if (i == 0 || fabs(t.y - r.texts[i - 1].y) > 0.5) continue;
    const DrawnText& last = r.texts[i - 1];
    EXPECT_GE(t.x, last.x + last.advance - 0.1)
        << "record " << i << " at " << t.x << "," << t.y << " starts inside the previous one";
  }
}

// One-font pages, the whole page copied: the characters that the codes'
// glyph names give in GB (a character GB lacks as "?", ligatures as their
// letters, the minus sign as "-", a name without a character as nothing);
// GB text of a font without an encoding, and a Type 0 string, as their
// bytes without the ones below 0x20.
TEST(ReaderDllPdfText, OneFontPagesCopyTheCharactersTheirCodesName) {
  const std::string simplified = "\xBC\xF2\xCC\xE5\xD6\xD0\xCE\xC4";  // 简体中文
  struct Case {
    const char* what;
    std::string shown;  // text-showing operators
    std::string font;
    std::vector<std::pair<int, std::string>> more;
    std::string copied;  // GB
  } cases[] = {
      {"WinAnsi",
       "(\\223Quoted\\224 text \\227 caf\\351) Tj",
       "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
       {},
       Gb(L"\x201CQuoted\x201D text \x2014 caf\xE9")},
      {"MacRoman",
       "(\\322Mac\\323 \\321 caf\\216 \\320 na\\225ve\\311) Tj",
       "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /MacRomanEncoding >>",
       {},
       Gb(L"\x201CMac\x201D \x2014 caf\xE9 \x2013 na\xEFve\x2026")},
      {"Differences by reference",
       "(\\002nd the \\214ow caf\\351) Tj",
       "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding 51 0 R >>",
       {{51, "<< /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [2 /fi 140 /fl] >>"}},
       "find the flow " + Gb(L"caf\xE9")},
      {"uni names and a name without a character",
       "(\\200Hi\\201 caf\\202 \\203end) Tj",
       "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences "
       "[128 /uni201C /uni201D /uni00E9 /xyzzy] >> >>",
       {},
       Gb(L"\x201CHi\x201D caf\xE9 end")},
      {"ligatures and minus",
       "(o\\001 o\\002ce ba\\003e \\004nd \\005ow \\0061) Tj",
       "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding << /BaseEncoding "
       "/WinAnsiEncoding /Differences [1 /ff /ffi /ffl /fi /fl /minus] >> >>",
       {},
       "off office baffle find flow -1"},
      {"ligatures at control codes, written as escapes",
       "(\\fnd the \\row) Tj [( \\fle) -300 (\\n)] TJ",
       "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding << /Differences "
       "[10 /ffi 12 /fi /fl] >> >>",
       {},
       "find the flow file ffi"},
      {"TrueType with an encoding",
       "(\\223Hi\\224 \\226 na\\357ve \\205) Tj",
       "<< /Type /Font /Subtype /TrueType /BaseFont /Arial /Encoding /WinAnsiEncoding >>",
       {},
       Gb(L"\x201CHi\x201D \x2013 na\xEFve \x2026")},
      {"GB without an encoding, NUL codes",
       "(\xBC\xF2\xCC\xE5\\000\xD6\xD0) Tj <00> Tj (\xCE\xC4) Tj",
       "<< /Type /Font /Subtype /TrueType /BaseFont /SimSun >>",
       {},
       simplified},
      {"Identity-H with NUL bytes",
       "<BCF20000CCE500310032> Tj",
       Type0Font("Identity-H"),
       {},
       "\xBC\xF2\xCC\xE5"
       "12"},
  };
  for (const Case& c : cases) {
    const std::string path = pdffix::WriteFile(
        "latin.pdf",
        pdffix::OneFontPage("BT /F1 24 Tf 72 700 Td " + c.shown + " ET", c.font, c.more));
    CReader* doc = Flat().Open(path.c_str());
    ASSERT_NE(doc, nullptr) << c.what;
    ASSERT_EQ(Flat().GetPage(doc, 1), 1) << c.what;
    const Copy copy = SelectWholePage(doc, 1);
    EXPECT_EQ(copy.text, c.copied) << c.what;
    EXPECT_EQ(copy.returned, static_cast<int>(copy.text.size())) << c.what;
    EXPECT_EQ(ControlBytes(copy.text), "") << c.what;
    Flat().Close(doc);
  }
}

}  // namespace
