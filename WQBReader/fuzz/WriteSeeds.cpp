// Writes the seeds of the WQB reader's fuzz targets with the test fixture
// writers: <folder>/typeset holds typeset page files of every variant (a
// first byte choosing the extension, as the target reads it), and
// <folder>/container WQB and TZ containers with catalogues, pictures and
// glyph images. Every command of the command table appears with operands.
#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "Coder.h"
#include "ContainerFixture.h"
#include "LowestLayer.h"
#include "PageCommands.h"
#include "PageFixture.h"

namespace {

using fixture::Container;
using fixture::ContainerPage;
using fixture::Family;
using fixture::Head;
using fixture::PageStream;

bool Write(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}

// Operand words that satisfy every operand rule: small counts first, an
// end word for point lists, a name length for named pictures.
const uint16_t kOperands[] = {2,      742,    1484, 2226, 742, 0, 8, 0x4241, 0x4443, 0x4645,
                              0x4847, 0xFF00, 0,    5,    6,   7, 8, 9,      10,     11};

bool PeekOperand(void* source, size_t i, uint16_t* word) {
  (void)source;
  if (i >= sizeof kOperands / sizeof kOperands[0]) return false;
  *word = kOperands[i];
  return true;
}

// Characters: GB text, special codes of both families, supplementary and
// user-defined characters, Latin letters in the first byte range.
const uint16_t kCodes[] = {0xD6D0, 0xB0A1, 0x8E81, 0x90A1, 0x97A5, 0x98A1, 0xA0A1, 0xA0B3,
                           0xA1B5, 0xA5A0, 0xA9A3, 0xAEA1, 0xFDA1, 0xB041, 0xC4E3, 0xA3C1};

void AddCharacters(PageStream& s, int line) {
  s.Cmd(0x8001, {static_cast<uint16_t>(742 + 300 * line)});
  uint16_t x = 742;
  for (uint16_t code : kCodes) {
    s.Char(x, code);
    x = static_cast<uint16_t>(x + 120);
  }
  s.Words({x});  // a position without a character
}

// Every command of the table for `variant`, each followed by characters.
PageStream AllCommands(int variant) {
  PageStream s;
  s.Cmd(0x8003, {6133}).Cmd(0x8003, {8676}).Cmd(0x8002, {0x0C63});
  int line = 0;
  const wqb::PageCommand* other = &FindPageCommand(0x8000);
  std::vector<uint16_t> words;
  for (uint32_t w = 0x8000; w <= 0xFFFF; ++w) {
    const wqb::PageCommand& c = FindPageCommand(uint16_t(w));
    if (&c == other || c.op == wqb::PageOp::kEndPage || c.op == wqb::PageOp::kEndDocument) continue;
    long n = OperandCount(uint16_t(w), variant, PeekOperand, nullptr, 64);
    if (n < 0) continue;
    words.assign(1, uint16_t(w));
    words.insert(words.end(), kOperands, kOperands + n);
    s.Words(words);
    if (w % 4 == 0) AddCharacters(s, line++ % 20);
  }
  AddCharacters(s, 21);
  return s;
}

// Commands of the second family (variant 3), which its loader translates.
PageStream SecondFamily() {
  PageStream s;
  s.Cmd(0x8002, {0x0C63});
  const uint16_t commands[][2] = {
      {0x8006, 5}, {0x8007, 5}, {0x8008, 7},  {0x800A, 13}, {0x800D, 5},  {0x8010, 7},
      {0x8012, 0}, {0x8016, 5}, {0x801A, 3},  {0x801F, 3},  {0x8020, 5},  {0x8022, 1},
      {0x8028, 7}, {0x8042, 3}, {0x8043, 11}, {0x8090, 5},  {0x80F0, 11}, {0x80F2, 9},
      {0x80F3, 1}, {0x80F7, 3}, {0x80F8, 1},  {0x801C, 1},  {0x8070, 1}};
  int line = 0;
  for (const auto& c : commands) {
    std::vector<uint16_t> words(1, c[0]);
    words.insert(words.end(), kOperands + 1, kOperands + 1 + c[1]);
    s.Words(words);
    AddCharacters(s, line++);
  }
  return s;
}

// Two pages: every command, then a page of characters.
PageStream Document(const PageStream& first) {
  PageStream s = first;
  s.EndPage();
  AddCharacters(s, 0);
  s.EndDocument();
  return s;
}

// A JBIG picture block of a black bilevel picture, width x height.
std::string JbigBlock(int width, int height) {
  const int stride = (width + 31) / 32 * 4;
  std::vector<uint8_t> rows(size_t(stride) * height, 0xFF);
  std::string b(40, '\0');
  fixture::PutU32(b, 0, 40);
  fixture::PutU32(b, 4, uint32_t(width));
  fixture::PutU32(b, 8, uint32_t(height));
  fixture::PutU16(b, 12, 1);
  fixture::PutU16(b, 14, 1);
  b += std::string("\xFF\xFF\xFF\0\0\0\0\0", 8);
  std::vector<uint8_t> stream(rows.size() * 2 + 64);
  jbig::CoderState coder;
  jbig::StartEncoder(coder, stream.data(), uint32_t(stream.size()));
  jbig::EncodeLowest(coder, jbig::Plane{rows.data(), width, height, stride});
  jbig::FlushEncoder(coder);
  b.append(reinterpret_cast<const char*>(stream.data()), jbig::EncodedSize(coder));
  return b;
}

Container MakeContainer(bool tz, uint32_t version, uint32_t docType) {
  ContainerPage page;
  page.stream = AllCommands(int(docType == 0x5A48 ? 2 : docType));
  page.stream.EndPage();
  page.pictures = {{0, JbigBlock(48, 20)}, {1, std::string("\xFF\xD8\xFF\xD9", 4)}, {0, ""}};
  page.glyphs = {{0xFDA1, 24, 24, fixture::BlackGlyphRows(24, 24)}};
  ContainerPage text;
  AddCharacters(text.stream, 3);
  text.stream.EndPage();
  text.flag = 0;
  text.pictures = {{0, JbigBlock(300, 40)}};
  Container c;
  c.tz = tz;
  c.version = version;
  c.docType = docType;
  c.catalog = {{"\xB5\xDA\xD2\xBB\xD5\xC2", "1", 1}, {"\xB5\xDA\xB6\xFE\xD5\xC2", "2", 2}};
  c.pages = {page, text};
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string root = argv[1];
  mkdir(root.c_str(), 0755);
  const std::string typeset = root + "/typeset/", container = root + "/container/";
  mkdir(typeset.c_str(), 0755);
  mkdir(container.c_str(), 0755);
  bool ok = true;
  // First byte: extension (0 ".S2", 1 ".S72", 2 ".PS2", 3 another) and,
  // in bits 2-3, the page buffer (0 the file reader's, 2 a small one).
  struct Case {
    const char* name;
    uint8_t choice;
    Family family;
    int variant;
  } cases[] = {{"headerless", 0, Family::kNone, 0}, {"first_s2", 0, Family::kFirst, 1},
               {"s72", 1, Family::kOther, 1},       {"first", 3, Family::kFirst, 2},
               {"ps2", 2, Family::kOther, 4},       {"small_buffer", 8 | 3, Family::kFirst, 2},
               {"other", 3, Family::kOther, 0}};
  for (const Case& c : cases) {
    Head head;
    head.family = c.family;
    head.width = 6133;
    head.height = 8676;
    ok &= Write(typeset + c.name, std::string(1, char(c.choice)) +
                                      fixture::Bytes(head, Document(AllCommands(c.variant))));
  }
  Head second;
  second.family = Family::kSecond;
  ok &= Write(typeset + "second",
              std::string(1, 3) + fixture::Bytes(second, Document(SecondFamily())));

  for (bool tz : {false, true}) {
    for (uint32_t version : {100u, 200u, 400u}) {
      for (uint32_t docType : {1u, 2u, 3u, 0x5A48u}) {
        std::string name = container + (tz ? "tz" : "wqb") + std::to_string(version) + "_" +
                           std::to_string(docType);
        ok &= Write(name, fixture::Bytes(MakeContainer(tz, version, docType)));
      }
    }
  }
  return ok ? 0 : 1;
}
