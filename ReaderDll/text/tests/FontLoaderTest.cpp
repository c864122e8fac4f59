// Font dictionaries into font records: names, descriptors, widths, the
// embedded programs handed to the font programs, and the glyph names of a
// simple font's codes with the text they copy as.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CopiedText.h"
#include "FontEncoding.h"
#include "FontLoader.h"
#include "PdfDocument.h"
#include "PdfFixture.h"
#include "StandardWidths.h"

namespace {

// Stands in for the font programs and keeps each embedded program as "name:bytes", so that one
// string comparison checks both the name and the data the loader handed over.
struct Recorder : FontPrograms {
  std::vector<std::string> installed;  // names IsInstalled says yes to
  std::vector<std::string> trueType, type1;
  // Makes both Add calls return 0; the program is recorded all the same.
  bool fail = false;
  int IsInstalled(const char* name) override {
    for (const std::string& n : installed)
      if (n == name) return 1;
    return 0;
  }
  int AddTrueType(const char* name, const unsigned char* data, size_t length) override {
    // The string is built with the length because a font program may hold zero bytes, at which a
    // plain C string would stop.
    trueType.push_back(std::string(name) + ":" +
                       std::string(reinterpret_cast<const char*>(data), length));
    return !fail;
  }
  int AddType1(const char* name, const unsigned char* data, size_t length,
               char (&path)[260]) override {
    type1.push_back(std::string(name) + ":" +
                    std::string(reinterpret_cast<const char*>(data), length));
    // No file is written. The made-up path only has to come back in the record's type1Path, where
    // EmbeddedPrograms looks for it.
    snprintf(path, sizeof path, "T:\\%s.pfb", name);
    return !fail;
  }
};

// Object 10 is the font; more objects from 11 on.
struct Fonts {
  pdffix::PdfWriter w;
  std::unique_ptr<PdfDocument> doc{new PdfDocument};
  // References inside the font text depend on the order of more: "11 0 R" means more[0] and "12 0
  // R" means more[1]. A descriptor therefore comes first and its stream or widths array second.
  Fonts(const std::string& font, const std::vector<std::string>& more = {}) {
    pdffix::FixtureDocument d;
    d.pages = {pdffix::FixturePage()};
    d.WriteObjects(w);
    w.Object(10, font);
    for (size_t i = 0; i < more.size(); ++i) w.Object(static_cast<int>(11 + i), more[i]);
    w.Xref();
    // googletest's ASSERT macros cannot be used in a constructor, so a failed open is recorded
    // here and the test still goes on.
    EXPECT_EQ(doc->Open(pdffix::WriteFile("fonts.pdf", w.Bytes()).c_str()), 1);
  }
  int Load(FontRecord* f, Recorder& r) { return LoadFont(*doc, 10, f, r); }
};

TEST(FontLoader, NamesWithSubsetPrefixAndStyle) {
  Fonts fonts("<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Arial#20Black,BoldItalic >>");
  FontRecord f;
  Recorder r;
  ASSERT_EQ(fonts.Load(&f, r), 1);
  // Three things are undone here: the subset prefix "ABCDEF+" goes, "#20" becomes a space, and the
  // styles after the comma turn into the two flags.
  EXPECT_STREQ(f.baseFont, "Arial Black");
  EXPECT_EQ(f.bold, 1);
  EXPECT_EQ(f.italic, 1);
  EXPECT_FALSE(f.type1);
  char name[8];
  int italic = 0, bold = 0;
  // The buffer holds seven characters and the terminator. ",Bold" lies well past that, yet the
  // flag must still be set, so the style may not be looked for in the shortened name.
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
  // FirstChar is 250, so the ten numbers belong to codes 250 to 259. Code 250 gets 1 and code 255
  // gets 6; 7 to 10 would fall on codes 256 to 259 and are dropped.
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
  // The font has no Widths array, yet the flag is set: the loader fills the widths from the
  // built-in metrics of the standard font.
  ASSERT_TRUE(f.hasWidths);
  // The AFM widths of Times-Roman: space 250, A 722, z 444.
  EXPECT_EQ(CodeWidth(f, ' '), 250);
  EXPECT_EQ(CodeWidth(f, 'A'), 722);
  EXPECT_EQ(CodeWidth(f, 'z'), 444);
  // The pointers are compared, so both calls must reach the same table entry. The first finds it
  // by an alias and the bold flag, the second by a name that already holds the style.
  EXPECT_EQ(FindStandardFont("Arial", 1, 0), FindStandardFont("Helvetica-Bold", 0, 0));
  // A font that is not a standard one gives null, which callers have to check before they read
  // widths.
  EXPECT_EQ(FindStandardFont("Unknown", 0, 0), nullptr);
}

TEST(FontLoader, EmbeddedPrograms) {
  // The first line with its newline is 24 bytes and the rest is 11, which are the Length1 and
  // Length2 given in the stream below.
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
  // The program must come first and unchanged; the trailer is only appended to it.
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
  // The stream's filter is undone before the program is handed over: the hex digits 41 42 43 44
  // arrive as the four bytes ABCD.
  EXPECT_EQ(s.trueType[0], "Bar:ABCD");
  // An installed face of that name is used as it is.
  Recorder installed;
  installed.installed = {"Bar"};
  FontRecord h;
  // This is the same document as before. Only the recorder differs, so the empty list must come
  // from its answer that Bar is installed.
  ASSERT_EQ(tt.Load(&h, installed), 1);
  EXPECT_TRUE(installed.trueType.empty());
}

// A Type 1 program's cleartext with its own encoding, then its binary part.
std::string Type1Program(const std::string& encoding) {
  // The notice and the comment both hold a false /Encoding, one of them in a string with escaped
  // parentheses. The "dup 1 /A put" after eexec is a false entry. A reader that searched for plain
  // text would take one of these for the real encoding.
  return "%!PS-AdobeFont-1.0: CMR10\n/FontName /CMR10 def\n"
         "/Notice (no /Encoding here \\(really\\)) readonly def\n% /Encoding in a comment\n" +
         encoding + "\ncurrentfile eexec\n\x8f\x01\x02 dup 1 /A put def";
}

// The text a whole run of a font copies as: the font read as the viewer
// reads it (chineseFace: its installed face is a Chinese one) and every
// character selected.
std::string Copied(const std::string& font, const std::vector<std::string>& more,
                   const std::string& run, bool chineseFace = false) {
  // Font, record and names are locals that outlive the layout. This matters because the parameters
  // below hold pointers into f and not copies.
  Fonts fonts(font, more);
  FontRecord f;
  Recorder r;
  // The result is not checked, so that damaged fonts also go through layout and copying with
  // whatever the record then holds.
  fonts.Load(&f, r);
  LayoutParams p;
  p.font = &f;
  // This one answer picks the path. Either each byte is a code looked up in codeNames, or the run
  // is read as double-byte text and the names are left unset.
  const bool latin = ReadsNamedCodes(f, chineseFace);
  if (latin) p.codeNames = &f.codeNames;
  p.doubleByte = !latin;  // drawn by the Song face otherwise
  p.hem = p.vem = 200;
  TextLayout layout;
  // The size is passed because several runs contain zero bytes.
  LayoutRun(p, run.data(), static_cast<int>(run.size()), false, &layout);
  for (Glyph& g : layout.glyphs) g.selected = true;
  CopiedText copied;
  copied.Add(layout, 0, 0);
  return copied.Text();
}

TEST(FontLoader, CodesCopyAsTheCharactersTheirNamesStandFor) {
  // Copied text is in GB bytes, so the expected characters are written as their two-byte codes. A
  // character that GB lacks is expected as "?".
  const std::string quotes = "\xA1\xB0", quoted = "\xA1\xB1", emDash = "\xA1\xAA",
                    enDash = "\xA8\x43", eAcute = "\xA8\xA6", zhong = "\xD6\xD0", wen = "\xCE\xC4";
  const std::string type1 = "<< /Type /Font /Subtype /Type1 /BaseFont /Foo ";
  const std::string trueType = "<< /Type /Font /Subtype /TrueType /BaseFont /Arial ";
  // The descriptor is passed as object 11 and points to object 12, so the program stream must be
  // the second entry of more.
  const std::string descriptor = "<< /FontName /CMR10 /FontFile 12 0 R >>";
  auto program = [](const std::string& encoding) {
    return pdffix::PdfWriter::Stream("<< /Length3 0", Type1Program(encoding));
  };
  struct Case {
    const char* what;
    std::string font;
    std::vector<std::string> more;
    // A run with a zero byte is built with an explicit length, since a plain literal would end at
    // that byte.
    std::string run, copied;
    // Most cases leave this out, and aggregate initialisation then makes it false.
    bool chineseFace;
  } cases[] = {
      {"WinAnsi",
       type1 + "/Encoding /WinAnsiEncoding >>",
       {},
       "\x93Quoted\x94 \x97 caf\xE9 \x96 \x95",
       quotes + "Quoted" + quoted + " " + emDash + " caf" + eAcute + " " + enDash + " ?"},
      {"WinAnsi's unused codes are bullets",
       type1 + "/Encoding /WinAnsiEncoding >>",
       {},
       "\x81\x9D",
       "??"},  // bullets, which GB lacks
      {"MacRoman",
       type1 + "/Encoding /MacRomanEncoding >>",
       {},
       "\xD2\x8E\xD3",
       quotes + eAcute + quoted},
      {"Standard without an Encoding",
       type1 + ">>",
       {},
       "\xAA\xAE\xBA`'",
       quotes + "fi" + quoted + "\xA1\xAE\xA1\xAF"},
      {"Differences over WinAnsi by reference",
       type1 + "/Encoding 11 0 R >>",
       {"<< /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [2 /fi 140 /fl] >>"},
       "\x02nd \x8Cow \x93",
       "find flow " + quotes},
      {"Differences over MacRoman",
       type1 + "/Encoding << /BaseEncoding /MacRomanEncoding "
               "/Differences [ 65 /uni4E2D /uni6587 ] >> >>",
       {},
       "AB\x8E",
       zhong + wen + eAcute},
      {"Differences over Standard: ligatures and minus",
       type1 + "/Encoding << /Differences [1 /ff /fi /fl /ffi /ffl 0 /minus 150 /endash] >> >>",
       {},
       std::string("\x01\x02\x03\x04\x05-\x00-\x96", 9),
       "fffiflffiffl---" + enDash},  // a hyphen, a minus, a hyphen
      {"Differences by reference, names escaped",
       type1 + "/Encoding << /Differences 11 0 R >> >>",
       {"[ 97 /e#61cute 300 /A /B 98 /C ]"},
       "abc",
       eAcute + "Cc"},
      {"names with no character copy nothing",
       type1 + "/Encoding << /Differences [65 /g123 /.notdef /uni0009 /uni0E01] >> >>",
       {},
       "ABCDE",
       "?E"},
      {"a Type 1 program's own encoding",
       type1 + "/FontDescriptor 11 0 R >>",
       {descriptor, program("/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n"
                            "dup 12 /fi put\ndup 92 /quotedblleft put\ndup 34 /quotedblright put\n"
                            "dup 110 /n put dup 100 /d put dup 72 /H put dup 105 /i put\n"
                            "dup 32 /space put readonly def")},
       "\x0Cnd \x5CHi\x22 A",
       "find " + quotes + "Hi" + quoted + " "},
      {"Differences over a program's own encoding",
       type1 + "/FontDescriptor 11 0 R /Encoding << /Differences [65 /A] >> >>",
       {descriptor, program("/Encoding 256 array\ndup 12 /fi put\nreadonly def")},
       "\x0C\x41",
       "fiA"},
      {"a program's StandardEncoding",
       type1 + "/FontDescriptor 11 0 R >>",
       {descriptor, program("/Encoding StandardEncoding def")},
       "\xAE",
       "fi"},
      {"TrueType with WinAnsi",
       trueType + "/Encoding /WinAnsiEncoding >>",
       {},
       "\x93\xE9",
       quotes + eAcute},
      {"GB-era TrueType: GB bytes, a NUL dropped",
       trueType + ">>",
       {},
       std::string("\xD6\xD0\x00\xCE\xC4 A", 7),
       zhong + wen + " A"},
      {"TrueType with a CMap's name: GB bytes",
       trueType + "/Encoding /GBK-EUC-H >>",
       {},
       "\xD6\xD0",
       zhong},
      {"TrueType named in Chinese: GB bytes",
       "<< /Type /Font /Subtype /TrueType /BaseFont /#CB#CE#CC#E5 /Encoding /WinAnsiEncoding >>",
       {},
       "\xD6\xD0",
       zhong},
      {"TrueType of a Chinese face: GB bytes",
       trueType + "/Encoding /WinAnsiEncoding >>",
       {},
       "\xD6\xD0",
       zhong,
       true},
      {"Type 1 of a Chinese face stays Latin",
       type1 + "/Encoding /WinAnsiEncoding >>",
       {},
       "\xE9",
       eAcute,
       true},
      {"Type 0 Identity-H: control bytes dropped",
       "<< /Type /Font /Subtype /Type0 /BaseFont /Foo /Encoding /Identity-H >>",
       {},
       std::string("\x00\x41\x00\x42\x01\x0A\x00\x43", 8),
       "ABC"},
  };
  // Some cases traced. In "[ 97 /e#61cute 300 /A /B 98 /C ]" a number restarts the count, so 97 is
  // eacute, 300 and 301 are out of range, 98 is C, and c keeps its base name. In the case of names
  // with no character, A, B and C copy nothing, D is U+0E01 and gives "?", and E keeps its base
  // name. Where Differences lie over a program's encoding, code 12 takes fi from the program and
  // 65 takes A from Differences.
  for (const Case& c : cases)
    EXPECT_EQ(Copied(c.font, c.more, c.run, c.chineseFace), c.copied) << c.what;
}

// Differences and program encodings that are damaged give what they can.
TEST(FontLoader, DamagedEncodings) {
  const std::string type1 = "<< /Type /Font /Subtype /Type1 /BaseFont /Foo ";
  // In the first entry only /a has a valid code, 255; /b and /c would be 256 and 257, and the
  // other two numbers are negative or too large for an int. The others are cut short or refer back
  // to the font or to themselves.
  const char* encodings[] = {
      "/Encoding << /Differences [ 255 /a /b /c -1 /d 99999999999 /e ] >>",
      "/Encoding << /Differences [ /a 65 ",
      "/Encoding << /Differences 11 0 R >>",  // a loop through itself
      "/Encoding 10 0 R",
      "/Encoding << /BaseEncoding 10 0 R >>",
      "/Encoding <<",
      "/Encoding [",
  };
  for (const char* e : encodings) {
    // The literal is split because a hex escape takes every hex digit that follows, and "\xFFA"
    // would be read as one character.
    const std::string copied = Copied(type1 + e + " >>", {"11 0 R"},
                                      "\xFF"
                                      "A");
    // The text itself is left open. Two codes may copy as two bytes at most, and getting here at
    // all shows that the looping references come to an end.
    EXPECT_LE(copied.size(), 2u) << e;
  }
  std::vector<std::string> names;
  // The data stops before the "put" that would complete the entry. The array was found, so the
  // result is true with all 256 places present, but code 12 stays without a name.
  const std::string cut = "/Encoding 256 array dup 12 /fi";
  EXPECT_TRUE(
      ReadType1Encoding(reinterpret_cast<const unsigned char*>(cut.data()), cut.size(), &names));
  ASSERT_EQ(names.size(), 256u);
  EXPECT_EQ(names[12], "");
  // This /Encoding comes after eexec, where the cleartext ends, so it must not count.
  const std::string none = "/FontName /X def currentfile eexec /Encoding StandardEncoding";
  EXPECT_FALSE(
      ReadType1Encoding(reinterpret_cast<const unsigned char*>(none.data()), none.size(), &names));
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
  // Each font goes through the whole loader. The descendant that points back to object 10 would
  // recurse without end if the loader did not limit it.
  for (const char* c : cases) {
    Fonts fonts(c);
    FontRecord f;
    Recorder r;
    fonts.Load(&f, r);  // whatever the result, nothing is overrun
  }
  Fonts missing("<< >>");
  FontRecord f;
  Recorder r;
  // Load is tied to object 10, so LoadFont is called directly with a number the document does not
  // have.
  EXPECT_EQ(LoadFont(*missing.doc, 77, &f, r), 0);
}

}  // namespace
