// Writes the seeds of the HOV fuzz targets with the test document writer:
// <folder>/content holds page contents using every operator, <folder>/hov
// whole documents (several pages and page lists, a chunked object table,
// fonts and pictures) around them.
#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "HovWriter.h"

namespace {

// Each entry is the content of one page. The last names a font and a picture that no page has and
// holds oddly formed numbers. Entries must not contain a NUL, since they are read as C strings.
const char* const kContents[] = {
    "m 10 10 l 100 10 l 100 100 S n",
    "w 2.5 RG 255 0 0 rg 0 0 255 re 10 10 50 40 f re 20 20 30 30 B b F",
    "J 1 j 2 Ls 0 MR 1 d c 1 2 3 4 5 6 7 8 S",
    "RE 1 2 3 4 CIR 10 10 40 40 cir 5 5 9 9 ARC 1 2 3 4 5 6 7 8 arc 1 2 3 4 5 6 7 8 "
    "pie 1 2 3 4 5 6 7 8 f",
    "Tf F1 12 Tc 0.5 Td 72 144 Tj (\xD6\xD0\xCE\xC4 text \\) more) Tj (a\\\\b)",
    "SM Im1 10 20 30 40 SMI 1 2 3 4 BI \x01\x02\x03 EI n",
    "Tf F9 3 SM Im9 1 2 3 4 Tf F1 1e5 m 1.5.5 2..3",
};

bool Write(const std::string& path, const Bytes& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that the file is closed even after a short write, and a failed final
  // flush counts as an error.
  return fclose(f) == 0 && ok;
}

Bytes Document(size_t pagesPerList, const std::vector<int>& chunks) {
  HovWriter w;
  uint16_t font = w.AddFont(-16, 700, "\xCB\xCE\xCC\xE5");
  uint16_t image =
      w.AddObject(MakeDib24({{0xFF0000, 0x00FF00, 0x0000FF}, {0, 0xFFFFFF, 0x808080}}));
  std::vector<std::vector<uint16_t>> lists(1);
  for (const char* c : kContents) {
    // A new list is begun only when another page needs it, so none is left empty: 7 pages at 2 per
    // list give 2, 2, 2 and 1.
    if (lists.back().size() == pagesPerList) lists.emplace_back();
    lists.back().push_back(
        w.AddPage(595, 842, w.AddContent(c), {{kHovFontType, font, "F1"}, {1, image, "Im1"}}));
  }
  w.SetPageLists(lists);
  w.chunkSizes = chunks;
  return w.Build();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string root = argv[1];
  // Results are ignored because the folders may already exist; a folder that could not be made
  // shows up as a failed Write.
  mkdir(root.c_str(), 0755);
  mkdir((root + "/content").c_str(), 0755);
  mkdir((root + "/hov").c_str(), 0755);
  bool ok = true;
  int n = 0;
  for (const char* c : kContents) {
    std::string text = c;
    // &= still runs every write after one has failed, and the exit code reports it.
    ok &= Write(root + "/content/c" + std::to_string(n++), Bytes(text.begin(), text.end()));
  }
  ok &= Write(root + "/hov/one_list", Document(100, {}));
  ok &= Write(root + "/hov/chained_lists", Document(2, {}));
  ok &= Write(root + "/hov/chunked_table", Document(3, {2, 3, 4}));
  return ok ? 0 : 1;
}
