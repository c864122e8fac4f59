// Writes the seeds of the content fuzz targets: <folder>/streams holds
// content streams using every operator group and every form of string,
// <folder>/pages whole documents around them (one filtered with ASCIIHex,
// one with two streams, one with images in colour spaces given by
// reference, one with Type 0 fonts of the Chinese CMaps, one with Latin
// fonts' encodings).
#include <stdio.h>
#include <sys/stat.h>

#include <string>

#include "ContentFixture.h"

namespace {

using namespace std::string_literals;

const std::string kStreams[] = {
    "q 1 0 0 1 50 50 cm 0 0 m 100 0 l 100 100 l h S Q",
    "0.5 g 0.2 0.4 0.6 rg 0 0 1 RG 1 0 0 0 k 0 1 0 0 K 2 w 1 J 2 j [3 1] 0 d "
    "10 10 80 40 re f 10 60 m 20 70 30 80 40 90 c 50 60 v 70 80 y b* B B* f* n W n",
    "BT /F1 12 Tf 14 TL 72 700 Td (Hello) Tj T* (World) ' 1 2 (x) \" "
    "[(A) -120 (B)] TJ 2 Tc 1 Tw 90 Tz 3 Ts 1 Tr 1 0 0 1 72 600 Tm 10 10 TD ET",
    "q 100 0 0 100 10 10 cm /Im Do Q q 30 0 0 20 0 0 cm /Gr Do Q /Mk Do /Fm Do",
    "BI /W 4 /H 2 /CS /G /BPC 8 ID \x10\x20\x30\x40\x50\x60\x70\x80 EI "
    "BI /W 8 /H 1 /IM true ID \xAA EI",
    "q q q Q Q Q Q 1 0 0 -1 0 792 cm (unbalanced) Tj ] >> << %comment\n0 0 m",
    // Strings read to their true end: brackets, nested parentheses, a NUL
    // byte, a GBK trail byte "]", spaced hexadecimal digits, escapes, and
    // a string left open at the end.
    "BT /F1 12 Tf [([12])-354(in)] TJ [(a]b) (c[d)] TJ (g(t) > 0) Tj [(f(g(x)))] TJ "
    "[(see [2] 10 10 50 50 re f)] TJ (a\0 10 10 50 50 re f) Tj [(\xD6\xD0\x83]\xCE\xC4)] TJ "
    "<4F 4B> Tj [<48 65\r\n6C 6C 6F> -500 <8 3 5D>] TJ (a\\(b\\)c\\\\\\a\\\r\nd\\n) Tj "
    "ET [(open"s,
};

bool Write(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}

std::string Hex(const std::string& s) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) out += {digits[c >> 4], digits[c & 15]};
  return out + ">";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string root = argv[1];
  mkdir(root.c_str(), 0755);
  mkdir((root + "/streams").c_str(), 0755);
  mkdir((root + "/pages").c_str(), 0755);
  bool ok = true;
  std::string all;
  int n = 0;
  for (const std::string& s : kStreams) {
    ok &= Write(root + "/streams/s" + std::to_string(n++), s);
    all += s + "\n";
  }
  contentfix::OnePage p;
  p.content = all;
  p.resources = "<< /Font << /F1 5 0 R >> /XObject << /Im 6 0 R /Fm 7 0 R >> >>";
  p.objects[5] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  p.objects[6] = pdffix::PdfWriter::Stream(
      "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray "
      "/BitsPerComponent 8 /Filter /ASCIIHexDecode",
      "00FF>");
  p.objects[7] = pdffix::PdfWriter::Stream("/Type /XObject /Subtype /Form", "0 0 m 1 1 l S");
  ok &= Write(root + "/pages/plain.pdf", p.Bytes());
  p.content = Hex(kStreams[2]);
  contentfix::OnePage filtered = p;
  filtered.contents = "8 0 R";
  filtered.objects[8] = pdffix::PdfWriter::Stream("/Filter /ASCIIHexDecode", Hex(kStreams[2]));
  ok &= Write(root + "/pages/filtered.pdf", filtered.Bytes());
  contentfix::OnePage two = filtered;
  two.contents = "[4 0 R 8 0 R]";
  two.content = kStreams[0];
  ok &= Write(root + "/pages/two_streams.pdf", two.Bytes());
  contentfix::OnePage spaces;
  spaces.content = kStreams[3];
  spaces.resources = "<< /XObject << /Im 5 0 R /Gr 6 0 R >> >>";
  spaces.objects[5] = pdffix::PdfWriter::Stream(
      "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace 7 0 R /BitsPerComponent 8",
      std::string("\x00\x01", 2));
  spaces.objects[6] = pdffix::PdfWriter::Stream(
      "/Subtype /Image /Width 2 /Height 1 /ColorSpace [/ICCBased 9 0 R] /BitsPerComponent 8",
      "\x10\x20\x30\x40\x50\x60");
  spaces.objects[7] = "[/Indexed 8 0 R 1 <FF0000 0000FF>]";
  spaces.objects[8] = "[/ICCBased 9 0 R]";
  spaces.objects[9] = pdffix::PdfWriter::Stream("/N 3 /Alternate /DeviceRGB", "profile");
  ok &= Write(root + "/pages/colour_spaces.pdf", spaces.Bytes());
  // Type 0 fonts of the Chinese CMaps: UCS-2, UTF-16 and Big5 strings.
  contentfix::OnePage cmaps;
  cmaps.content =
      "BT /U 12 Tf 72 700 Td [(\x4E\x2D) -100 (\x65\x87\x00"
      "A\xD8)] TJ /T 12 Tf "
      "<D83D DE00 7C21 9AD4 DC00> Tj /B 12 Tf (\xB3\\\\\xA4\xA4"
      "A\xC6\xA1\xA4) Tj ET"s;
  cmaps.resources = "<< /Font << /U 5 0 R /T 6 0 R /B 7 0 R >> >>";
  const char* const names[] = {"UniGB-UCS2-H", "UniCNS-UTF16-V", "ETen-B5-H"};
  for (int i = 0; i < 3; ++i)
    cmaps.objects[5 + i] =
        std::string("<< /Type /Font /Subtype /Type0 /BaseFont /STSong-Light /Encoding /") +
        names[i] +
        " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType0 /BaseFont /STSong-Light "
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 2 >> /DW 1000 >>] >>";
  ok &= Write(root + "/pages/chinese_cmaps.pdf", cmaps.Bytes());
  // Latin fonts: an encoding dictionary with Differences (by reference,
  // over WinAnsi), a base encoding's name, a TrueType font with and one
  // without an Encoding, and codes above 0x7F and below 0x20.
  contentfix::OnePage latin;
  latin.content =
      "BT /D 12 Tf 72 700 Td [(\002nd \214ow) -250 (\223caf\351\224 \000-1)] TJ /M 12 Tf "
      "(\322\216\323) Tj /T 12 Tf (\227\205) Tj /G 12 Tf (\326\320\000\316\304) Tj ET"s;
  latin.resources = "<< /Font << /D 5 0 R /M 6 0 R /T 7 0 R /G 8 0 R >> >>";
  latin.objects[5] = "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding 9 0 R >>";
  latin.objects[6] =
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /MacRomanEncoding >>";
  latin.objects[7] =
      "<< /Type /Font /Subtype /TrueType /BaseFont /Arial /Encoding /WinAnsiEncoding >>";
  latin.objects[8] = "<< /Type /Font /Subtype /TrueType /BaseFont /SimSun >>";
  latin.objects[9] =
      "<< /Type /Encoding /BaseEncoding /WinAnsiEncoding "
      "/Differences [0 /minus 2 /fi /ffi 140 /fl 200 /uni4E2D /g12 /.notdef] >>";
  ok &= Write(root + "/pages/latin_encodings.pdf", latin.Bytes());
  return ok ? 0 : 1;
}
