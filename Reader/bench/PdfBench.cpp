// PDF pages through Reader.dll, timed inside the process (best of several
// rounds; the steady clock is QueryPerformanceCounter under Windows): the
// document opened, its first page read (content streams decoded) and drawn
// at 96 dpi (its images decoded by our filters), beside whole runs of
// mutool draw and pdftoppm on the same page at the same resolution that
// tools/bench timed just before.
// Usage: PdfBench <folder>; the folder holds the pages, index.txt
// ("<file> <description>") and references.txt ("<file> <mutool seconds>
// <pdftoppm seconds>").
#include <stdio.h>
#include <windows.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "Bench.h"
#include "DibCanvas.h"
#include "FlatFunctions.h"

namespace {

const int kRounds = 5;

using bench::Ms;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    printf("usage: PdfBench <folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "\\";
  FlatApi flat;
  if (!flat.Load()) {
    printf("not found: %s\n", flat.missing.c_str());
    return 1;
  }
  std::map<std::string, std::pair<double, double>> references;
  std::ifstream refs(folder + "references.txt");
  for (std::string name; refs >> name;) refs >> references[name].first >> references[name].second;

  std::ifstream index(folder + "index.txt");
  for (std::string line; std::getline(index, line);) {
    std::istringstream words(line);
    std::string name, description;
    words >> name;
    std::getline(words >> std::ws, description);
    const std::string path = folder + name;
    CReader* doc = nullptr;
    const double open = bench::BestOf(kRounds, [&] {
      if (doc) flat.Close(doc);
      doc = flat.Open(path.c_str());
    });
    if (!doc) {
      printf("could not open %s\n", path.c_str());
      continue;
    }
    const double page = bench::BestOf(kRounds, [&] { flat.GetPage(doc, 1); });
    flat.SetScale(doc, 100);
    const SIZE size = flat.GetCurPageSize(doc);
    DibCanvas canvas(size.cx * 96 / 72, size.cy * 96 / 72);
    const double draw = bench::BestOf(kRounds, [&] {
      flat.ReDraw(doc, 1);
      flat.Draw(doc, nullptr, canvas.dc(), 0);
    });
    flat.Close(doc);
    const double ours = open + page + draw;
    const std::string figure = "PDF " + description + ": opened, page read, drawn at 96 dpi";
    const std::string mine = Ms(ours) + " (open " + bench::Format("%.1f", open * 1000) + ", page " +
                             bench::Format("%.1f", page * 1000) + ", draw " +
                             bench::Format("%.1f", draw * 1000) + ")";
    auto it = references.find(name);
    if (it == references.end()) {
      bench::Row(figure, mine, "", "");
      continue;
    }
    bench::Row(figure, mine, "mutool draw run " + Ms(it->second.first),
               bench::Ratio(ours, it->second.first));
    bench::Row(figure, mine, "pdftoppm run " + Ms(it->second.second),
               bench::Ratio(ours, it->second.second));
  }
  return 0;
}
