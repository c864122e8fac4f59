// Font dictionaries into font records: names, descriptors, widths and the
// embedded programs handed to the font programs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FontLoader.h"
#include "PdfDocument.h"
#include "PdfFixture.h"
#include "StandardWidths.h"

namespace {

struct Recorder : FontPrograms {
  std::vector<std::string> installed;  // names IsInstalled says yes to
  std::vector<std::string> trueType, type1;
  bool fail = false;
  int IsInstalled(const char* name) override {
    for (const std::string& n : installed)
      if (n == name) return 1;
    return 0;
  }
  int AddTrueType(const char* name, const unsigned char* data, size_t length) override {
    trueType.push_back(std::string(name) + ":" +
                       std::string(reinterpret_cast<const char*>(data), length));
    return !fail;
  }
  int AddType1(const char* name, const unsigned char* data, size_t length,
               char (&path)[260]) override {
    type1.push_back(std::string(name) + ":" +
                    std::string(reinterpret_cast<const char*>(data), length));
    snprintf(path, sizeof path, "T:\\%s.pfb", name);
    return !fail;
  }
};

// Object 10 is the font; more objects from 11 on.
struct Fonts {
  pdffix::PdfWriter w;
  std::unique_ptr<PdfDocument> doc{new PdfDocument};
  Fonts(const std::string& font, const std::vector<std::string>& more = {}) {
    pdffix::FixtureDocument d;
    d.pages = {pdffix::FixturePage()};
    d.WriteObjects(w);
    w.Object(10, font);
    for (size_t i = 0; i < more.size(); ++i) w.Object(static_cast<int>(11 + i), more[i]);
    w.Xref();
    EXPECT_EQ(doc->Open(pdffix::WriteFile("fonts.pdf", w.Bytes()).c_str()), 1);
  }
  int Load(FontRecord* f, Recorder& r) { return LoadFont(*doc, 10, f, r); }
};

TEST(FontLoader, NamesWithSubsetPrefixAndStyle) {
  Fonts fonts("<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Arial#20Black,BoldItalic >>");
  FontRecord f;
  Recorder r;
  ASSERT_EQ(fonts.Load(&f, r), 1);
  EXPECT_STREQ(f.baseFont, "Arial Black");
  EXPECT_EQ(f.bold, 1);
  EXPECT_EQ(f.italic, 1);
  EXPECT_FALSE(f.type1);
  char name[8];
  int italic = 0, bold = 0;
  ReadFontName("/AAAAAA+VeryLongFontName,Bold", name, sizeof name, &italic, &bold);
  EXPECT_STREQ(name, "VeryLon");  // cut to the record's size
  EXPECT_EQ(bold, 1);
}

TEST(FontLoader, DescriptorWidthsAndEncoding) {
  // Widths before FirstChar, a reference to the widths array, codes past
  // 255 and more numbers than codes: only 0..255 up to "]" are kept.
  Fonts fonts(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Foo /Widths 12 0 R /FirstChar 250 /LastChar 300 "
      "/Encoding /UniGB-UCS2-V /FontDescriptor 11 0 R >>",
      {"<< /Type /FontDescriptor /FontName /XYZABC+Foo /Ascent 800 /Descent -200 /AvgWidth 450 "
       "/MissingWidth 333 /ItalicAngle -12 >>",
       "[ 1 2 3 4 5 6 7 8 9 10 ] 99 98"});
  FontRecord f;
  Recorder r;
  ASSERT_EQ(fonts.Load(&f, r), 1);
  EXPECT_TRUE(f.type1);
  EXPECT_STREQ(f.fontName, "Foo");
  EXPECT_STREQ(f.encoding, "/UniGB-UCS2-V");
  EXPECT_EQ(f.ascent, 800);
  EXPECT_EQ(f.descent, -200);
  EXPECT_EQ(f.italicAngle, -12);
  ASSERT_TRUE(f.hasWidths);
  EXPECT_EQ(f.widths[250], 1);
  EXPECT_EQ(f.widths[255], 6);
  EXPECT_EQ(CodeWidth(f, 255), 6);
  EXPECT_EQ(CodeWidth(f, 100), 333);  // MissingWidth below FirstChar
}

TEST(FontLoader, StandardFontsWithoutWidths) {
  Fonts fonts("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
  FontRecord f;
  Recorder r;
  ASSERT_EQ(fonts.Load(&f, r), 1);
  ASSERT_TRUE(f.hasWidths);
  // The AFM widths of Times-Roman: space 250, A 722, z 444.
  EXPECT_EQ(CodeWidth(f, ' '), 250);
  EXPECT_EQ(CodeWidth(f, 'A'), 722);
  EXPECT_EQ(CodeWidth(f, 'z'), 444);
  EXPECT_EQ(FindStandardFont("Arial", 1, 0), FindStandardFont("Helvetica-Bold", 0, 0));
  EXPECT_EQ(FindStandardFont("Unknown", 0, 0), nullptr);
}

TEST(FontLoader, EmbeddedPrograms) {
  const std::string program = "%!PS-AdobeFont-1.0: Foo\nbinary part";
  Fonts fonts("<< /Type /Font /Subtype /Type1 /BaseFont /Foo /FontDescriptor 11 0 R >>",
              {"<< /FontName /Foo /FontFile 12 0 R >>",
               pdffix::PdfWriter::Stream("<< /Length1 24 /Length2 11 /Length3 0", program)});
  FontRecord f;
  Recorder r;
  ASSERT_EQ(fonts.Load(&f, r), 1);
  ASSERT_EQ(r.type1.size(), 1u);
  // Length3 0: completed with 512 zeros in eight lines and cleartomark.
  std::string trailer;
  for (int i = 0; i < 8; ++i) trailer += std::string(64, '0') + "\r\n";
  EXPECT_EQ(r.type1[0], "Foo:" + program + trailer + "cleartomark\r\n");
  EXPECT_TRUE(f.embeddedType1);
  EXPECT_STREQ(f.type1Path, "T:\\Foo.pfb");

  Fonts tt("<< /Type /Font /Subtype /TrueType /BaseFont /Bar /FontDescriptor 11 0 R >>",
           {"<< /FontName /Bar /FontFile2 12 0 R >>",
            pdffix::PdfWriter::Stream("<< /Filter /ASCIIHexDecode", "41424344>")});
  FontRecord g;
  Recorder s;
  ASSERT_EQ(tt.Load(&g, s), 1);
  ASSERT_EQ(s.trueType.size(), 1u);
  EXPECT_EQ(s.trueType[0], "Bar:ABCD");
  // An installed face of that name is used as it is.
  Recorder installed;
  installed.installed = {"Bar"};
  FontRecord h;
  ASSERT_EQ(tt.Load(&h, installed), 1);
  EXPECT_TRUE(installed.trueType.empty());
}

TEST(FontLoader, DamagedFonts) {
  const char* cases[] = {
      "<< /Type /Font /FontDescriptor 99 0 R >>",       // missing descriptor
      "<< /Type /Font /DescendantFonts [ 10 0 R ] >>",  // itself, again and again
      "<< /Widths [ 1 2 3",
      "<< /BaseFont /",
      "<<",
      "garbage",
  };
  for (const char* c : cases) {
    Fonts fonts(c);
    FontRecord f;
    Recorder r;
    fonts.Load(&f, r);  // whatever the result, nothing is overrun
  }
  Fonts missing("<< >>");
  FontRecord f;
  Recorder r;
  EXPECT_EQ(LoadFont(*missing.doc, 77, &f, r), 0);
}

}  // namespace
