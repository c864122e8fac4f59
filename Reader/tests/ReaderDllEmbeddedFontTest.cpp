// An embedded TrueType program through Reader.dll, loaded and unloaded as
// a whole: the program of a face no installed font has ("Lumi Block", made
// at build time) lands in the temporary folder under a cleaned name, is
// installed for this process, draws the page's text, and is uninstalled
// and deleted when the library unloads; a file of that name that the
// library did not make is left alone. Its own program: the library must
// really unload.
#include <gtest/gtest.h>
#include <string.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DibCanvas.h"
#include "FlatApi.h"
#include "PdfFixture.h"
#include "TempFolder.h"

namespace {

const char kFace[] = "Lumi Block";
const uint32_t kBlack = 0, kWhite = 0xFFFFFF;

// Names of the files "LumiBlock-*.ttf" in the temporary folder.
std::vector<std::string> BlockFontFiles() {
  std::vector<std::string> out;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((TempFolder() + "LumiBlock-*.ttf").c_str(), &found);
  for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found))
    out.push_back(found.cFileName);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  return out;
}

int CALLBACK OnFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// The face is known to this process's font enumeration.
bool FaceInstalled() {
  HDC dc = GetDC(nullptr);
  LOGFONTA want = {};
  want.lfCharSet = DEFAULT_CHARSET;
  strcpy(want.lfFaceName, kFace);
  bool found = false;
  EnumFontFamiliesExA(dc, &want, reinterpret_cast<FONTENUMPROCA>(OnFace),
                      reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

// "AAA" at 48 points from (100, 600) in the embedded face. The
// descriptor's font name, which names the temporary file, climbs out of
// the folder: the file must still land in the temporary folder.
std::string BlockPage(const std::string& program) {
  return pdffix::OneFontPage(
      "BT /F1 48 Tf 100 600 Td (AAA) Tj ET",
      "<< /Type /Font /Subtype /TrueType /BaseFont /LumiBlock /FirstChar 65 /LastChar 65 "
      "/Widths [1000] /FontDescriptor 51 0 R >>",
      {{51,
        "<< /Type /FontDescriptor /FontName /..#5C..#5CLumi#20Block /Flags 32 "
        "/FontBBox [0 0 1000 700] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 "
        "/StemV 80 /FontFile2 52 0 R >>"},
       {52,
        pdffix::PdfWriter::Stream("/Filter /FlateDecode /Length1 " + std::to_string(program.size()),
                                  pdffix::Flate(program))}});
}

// The page drawn at 100 % (96 dpi: 4/3 pixels per point) shows three
// filled boxes, the block glyphs: each spans 4.8 .. 43.2 points right of
// its origin (origins 48 points apart) and 33.6 points above the baseline
// at 192 points from the top. A fallback face would leave their insides
// mostly white.
void ExpectBlocks(const DibCanvas& canvas) {
  for (int i = 0; i < 3; ++i) {
    const int left = (100 + 48 * i + 5) * 4 / 3 + 2, right = (100 + 48 * i + 43) * 4 / 3 - 2;
    const int top = (192 - 33) * 4 / 3 + 2, bottom = 192 * 4 / 3 - 2;
    int inked = 0, total = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x, ++total) inked += canvas.At(x, y) == kBlack;
    EXPECT_EQ(inked, total) << "box " << i;
    // Between the boxes and above them the page shows.
    EXPECT_EQ(canvas.At((100 + 48 * i + 46) * 4 / 3, (192 - 16) * 4 / 3), kWhite) << i;
    EXPECT_EQ(canvas.At((100 + 48 * i + 24) * 4 / 3, (192 - 40) * 4 / 3), kWhite) << i;
  }
}

// One life of the library: opens the page, checks the file the library
// wrote (its name out), that the face is installed and draws the page,
// then unloads the library.
void OpenDrawAndUnload(const std::string& document, const std::string& program,
                       const std::vector<std::string>& before, std::string* written) {
  FlatApi api;
  ASSERT_TRUE(api.Load()) << "not found: " << api.missing;
  ASSERT_NE(GetModuleHandleA("PVXDLL.dll"), nullptr);
  CReader* doc = api.Open(document.c_str());
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(api.GetPage(doc, 1), 1);

  std::vector<std::string> files = BlockFontFiles();
  ASSERT_EQ(files.size(), before.size() + 1);
  for (const std::string& f : files)
    if (std::find(before.begin(), before.end(), f) == before.end()) *written = f;
  EXPECT_EQ(pdffix::ReadFile(TempFolder() + *written), program);
  EXPECT_TRUE(FaceInstalled());

  DibCanvas canvas(816, 1056);
  api.SetScale(doc, 100);
  POINT origin = {0, 0};
  api.SetViewOffset(doc, &origin);
  api.Draw(doc, nullptr, canvas.dc(), 0);
  SetMapMode(canvas.dc(), MM_TEXT);
  ExpectBlocks(canvas);

  api.Close(doc);
  ASSERT_TRUE(FreeLibrary(api.dll));
  EXPECT_EQ(GetModuleHandleA("PVXDLL.dll"), nullptr) << "the library stayed loaded";
}

bool IsHex(const std::string& s) {
  return s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(EmbeddedTrueType, InstalledForTheProcessUsedAndRemoved) {
  const std::string program = pdffix::ReadFile("fixtures/fonts/LumiBlock.ttf");
  ASSERT_GT(program.size(), 100u);
  for (const std::string& f : BlockFontFiles())  // left by an aborted run
    DeleteFileA((TempFolder() + f).c_str());
  ASSERT_FALSE(FaceInstalled()) << "the test face must not be installed";
  const std::string document = pdffix::WriteFile("blockfont.pdf", BlockPage(program));

  // The name: the cleaned font name, a hash of the program, ".ttf".
  std::string ours;
  ASSERT_NO_FATAL_FAILURE(OpenDrawAndUnload(document, program, {}, &ours));
  ASSERT_EQ(ours.size(), std::string("LumiBlock-").size() + 16 + 4) << ours;
  EXPECT_EQ(ours.substr(0, 10), "LumiBlock-");
  EXPECT_TRUE(IsHex(ours.substr(10, 16))) << ours;
  EXPECT_EQ(ours.substr(26), ".ttf");
  EXPECT_TRUE(BlockFontFiles().empty()) << "not deleted: " << ours;
  EXPECT_FALSE(FaceInstalled());

  // Someone else's file under that name is neither used, overwritten nor
  // deleted: the library writes its own beside it.
  const std::string foreign = TempFolder() + ours;
  ASSERT_TRUE(pdffix::ReadFile(foreign).empty());
  HANDLE f = CreateFileA(foreign.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  WriteFile(f, "not a font", 10, &n, nullptr);
  CloseHandle(f);
  std::string second;
  ASSERT_NO_FATAL_FAILURE(OpenDrawAndUnload(document, program, {ours}, &second));
  EXPECT_EQ(second, ours.substr(0, 26) + "-2.ttf");
  EXPECT_EQ(BlockFontFiles(), std::vector<std::string>{ours});
  EXPECT_EQ(pdffix::ReadFile(foreign), "not a font");
  EXPECT_FALSE(FaceInstalled());
  DeleteFileA(foreign.c_str());
}

}  // namespace
