/*
 * Runs the document reader from opening to closing and checks, after each page that loads, the
 * limits drawing depends on without testing them itself. ExerciseContent wraps raw content bytes
 * in a one-page document and sends it down the same path as a whole file. Failing to open or load
 * is an accepted result; only a broken promise trips a check.
 */
#include "DocumentChecks.h"

#include <string>
#include <vector>

#include "DibImage.h"
#include "FuzzInput.h"
#include "HovWriter.h"
#include "WQBSEFile.h"

using namespace hov;

namespace {

// Bounds the work for one input, since a header can claim up to 65535 pages.
const unsigned kPagesLoaded = 32;

// Each byte as one UTF-16 unit, standing in for the code-page conversion.
std::u16string Widen(const std::string& bytes) {
  std::u16string s;
  for (unsigned char b : bytes) s.push_back(b);
  return s;
}

// Numbers each drawing operation reads.
size_t NumbersOf(uint32_t hash) {
  switch (hash) {
    case op::kw:
    case op::kTc:
    case op::kTf:
      return 1;
    case op::kl:
    case op::km:
    case op::kTd:
      return 2;
    case op::kRE:
    case op::kre:
    case op::kCIR:
    case op::kcir:
    case op::kSM:
    case op::kSMI:
      return 4;
    case op::kc:
    case op::kARC:
    case op::karc:
    case op::kpie:
      return 8;
    default:
      return 0;
  }
}

void CheckPage(WQBSEFile& doc) {
  for (const FontEntry& f : doc.Fonts()) FUZZ_CHECK(f.font.faceName.size() <= 31);
  for (const ResourceEntry& r : doc.Resources()) FUZZ_CHECK(r.name.size() <= 8);
  for (const CommandRecord& cmd : doc.Commands()) {
    FUZZ_CHECK(cmd.numbers.size() >= NumbersOf(cmd.hash));
    if (cmd.hash == op::kRG || cmd.hash == op::krg) FUZZ_CHECK(cmd.integers.size() == 3);
    // A negative index means the name was not found, which drawing skips, so only the others must
    // lie inside the list.
    if (cmd.hash == op::kTf && cmd.index >= 0) FUZZ_CHECK(size_t(cmd.index) < doc.Fonts().size());
    if (cmd.hash == op::kSM && cmd.index >= 0) {
      FUZZ_CHECK(size_t(cmd.index) < doc.Resources().size());
      // The picture as drawing takes it.
      std::vector<uint8_t> dib;
      DibLayout layout;
      if (doc.ReadObject(doc.Resources()[cmd.index].object, &dib) &&
          CheckPackedDib(dib.data(), dib.size(), &layout)) {
        // Written as a subtraction after the offset test, so a huge bitsSize cannot wrap the sum
        // and pass.
        FUZZ_CHECK(layout.bitsOffset <= dib.size() &&
                   layout.bitsSize <= dib.size() - layout.bitsOffset);
      }
    }
  }
}

}  // namespace

void ExerciseDocument(const char* path) {
  WQBSEFile doc(Widen);
  if (!doc.Open(path)) {
    // A refused document must also say why.
    FUZZ_CHECK(doc.GetError() != kErrNone);
    return;
  }
  FUZZ_CHECK(doc.GetPageCount() >= 0);
  for (unsigned n = 1; n <= unsigned(doc.GetPageCount()) && n <= kPagesLoaded; ++n) {
    if (doc.GetPage(n)) CheckPage(doc);
  }
  // One past the last page must be refused; for an empty document that is page 1.
  FUZZ_CHECK(!doc.GetPage(unsigned(doc.GetPageCount()) + 1));
  FUZZ_CHECK(doc.GetErrorText() != nullptr);
  doc.Close();
}

void ExerciseContent(const uint8_t* content, size_t size) {
  HovWriter w;
  uint16_t font = w.AddFont(-12, 400, "Song");
  uint16_t image = w.AddObject(MakeDib24({{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}}));
  uint16_t text = w.AddObject(Bytes(content, content + size));
  // The names F1 and Im1 let content select a font and a picture that really load.
  w.SetPageLists({{w.AddPage(200, 300, text, {{kHovFontType, font, "F1"}, {1, image, "Im1"}})}});
  Bytes bytes = w.Build();
  FuzzFile file(".hov", bytes.data(), bytes.size());
  ExerciseDocument(file.path());
}
