// Whole-system figures of the Windows build, timed inside the process (best
// of several rounds; the steady clock is QueryPerformanceCounter under
// Windows):
// - a 500-page WQB document opened through Reader.dll, as the viewer opens
//   it, to its first page drawn (beside the 4-page sample document);
// - one typeset page drawn at 96 dpi, beside a bare GDI TextOutW of the
//   same characters at the same places in the same fonts (recorded from the
//   page's own drawing);
// - a JBIG page picture of an A4 page at 300 dpi decoded and shown at 75 %.
// Usage: SystemBench [folder of the sample documents]
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "Bench.h"
#include "DibCanvas.h"
#include "FlatFunctions.h"
#include "GdiScopes.h"
#include "Image.h"
#include "JbigPicture.h"
#include "TestPlanes.h"

namespace {

const int kRounds = 7;

using bench::Ms;

// Open, catalogue, page count, zoom 75 %, page 1 drawn on a canvas of its
// size, as the viewer does it; false when the document did not open.
bool OpenToFirstPage(FlatApi& flat, const std::string& path, int* pages) {
  CReader* doc = flat.Open(path.c_str());
  if (!doc) return false;
  tagTZ_CONTENT_HEADER header = {};
  if (flat.GetCatalogHeader(doc, &header) && header.nCount > 0) {
    std::vector<tagTZ_CONTENT_ITEM> items(header.nCount);
    flat.GetCatalogItem(doc, header.nCount, items.data());
  }
  *pages = flat.GetPageCount(doc);
  flat.SetScale(doc, 75);
  flat.GetPage(doc, 1);
  const SIZE size = flat.GetCurPageSize(doc);
  const int width = 96 * 75 * size.cx / 7200, height = 96 * 75 * size.cy / 7200;
  DibCanvas canvas(width, height);
  POINT origin = {0, 0};
  flat.SetViewOffset(doc, &origin);
  flat.Draw(doc, nullptr, canvas.dc(), 0);
  flat.Close(doc);
  return true;
}

// One TextOutW as the page's drawing recorded it.
struct TextItem {
  int font;  // index into the fonts
  UINT align;
  POINT at;
  std::wstring text;
};
struct Recording {
  std::vector<LOGFONTW> fonts;
  std::vector<TextItem> items;
  std::vector<int> fontOfHandle;  // metafile handle index -> font, -1 none
  int current = -1;
  UINT align = TA_LEFT | TA_TOP;
};

int CALLBACK Record(HDC, HANDLETABLE*, const ENHMETARECORD* r, int, LPARAM data) {
  Recording& rec = *reinterpret_cast<Recording*>(data);
  switch (r->iType) {
    case EMR_EXTCREATEFONTINDIRECTW: {
      const auto* f = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(r);
      if (rec.fontOfHandle.size() <= f->ihFont) rec.fontOfHandle.resize(f->ihFont + 1, -1);
      rec.fontOfHandle[f->ihFont] = static_cast<int>(rec.fonts.size());
      rec.fonts.push_back(f->elfw.elfLogFont);
      break;
    }
    case EMR_SELECTOBJECT: {
      const DWORD handle = reinterpret_cast<const EMRSELECTOBJECT*>(r)->ihObject;
      if (handle < rec.fontOfHandle.size() && rec.fontOfHandle[handle] >= 0)
        rec.current = rec.fontOfHandle[handle];
      break;
    }
    case EMR_SETTEXTALIGN:
      rec.align = reinterpret_cast<const EMRSETTEXTALIGN*>(r)->iMode;
      break;
    case EMR_EXTTEXTOUTW: {
      const auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(r);
      const wchar_t* chars =
          reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(r) + t->emrtext.offString);
      if (rec.current >= 0 && t->emrtext.nChars > 0)
        rec.items.push_back(TextItem{rec.current, rec.align,
                                     POINT{t->emrtext.ptlReference.x, t->emrtext.ptlReference.y},
                                     std::wstring(chars, t->emrtext.nChars)});
      break;
    }
  }
  return 1;
}

void TypesetPage(FlatApi& flat, const std::string& path) {
  CReader* doc = flat.Open(path.c_str());
  if (!doc) {
    printf("could not open %s\n", path.c_str());
    return;
  }
  flat.SetScale(doc, 100);
  flat.GetPage(doc, 1);
  const SIZE size = flat.GetCurPageSize(doc);
  const int width = 96 * size.cx / 72, height = 96 * size.cy / 72;
  DibCanvas canvas(width, height);
  POINT origin = {0, 0};
  flat.SetViewOffset(doc, &origin);
  const double ours = bench::BestOf(kRounds, [&] {
    flat.ReDraw(doc, 1);  // drop the cached page bitmap: render anew
    flat.Draw(doc, nullptr, canvas.dc(), 0);
  });

  // The same page drawn for printing into a metafile (96 dpi), its text
  // calls read back and replayed bare.
  HDC emf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  flat.Draw(doc, nullptr, emf, 1);
  HENHMETAFILE recorded = CloseEnhMetaFile(emf);
  flat.Close(doc);
  Recording rec;
  EnumEnhMetaFile(nullptr, recorded, Record, &rec, nullptr);
  DeleteEnhMetaFile(recorded);
  std::vector<gdi::Owned<HFONT>> fonts;
  for (const LOGFONTW& lf : rec.fonts) fonts.emplace_back(CreateFontIndirectW(&lf));
  size_t characters = 0;
  for (const TextItem& item : rec.items) characters += item.text.size();
  const double bare = bench::BestOf(kRounds, [&] {
    canvas.Fill(RGB(255, 255, 255));
    gdi::Selected font(canvas.dc(), fonts.empty() ? nullptr : fonts[0].Get());
    SetBkMode(canvas.dc(), TRANSPARENT);
    for (const TextItem& item : rec.items) {
      font.Change(fonts[item.font]);
      SetTextAlign(canvas.dc(), item.align);
      TextOutW(canvas.dc(), item.at.x, item.at.y, item.text.c_str(),
               static_cast<int>(item.text.size()));
    }
    GdiFlush();
  });
  bench::Row(bench::Format("Typeset page drawn at 96 dpi (%.0f characters)",
                           static_cast<double>(characters)),
             Ms(ours), "bare TextOutW " + Ms(bare), bench::Ratio(ours, bare));
}

void JbigPage() {
  const int width = 2480, height = 3508;
  jbig_test::TestPlane page(width, height);
  page.Fill(jbig_test::Pattern::Scanned, 2026);
  CImage image(static_cast<unsigned short>(height), static_cast<unsigned short>(width));
  std::memcpy(image.bits, page.Rows().data(), page.Rows().size());
  std::vector<unsigned char> block(page.Rows().size() + 4096);
  const unsigned long size = JBIGEncodePicture(image, block.data(), block.size());
  // The page at 75 % on a 96 dpi screen.
  RECT rect = {0, 0, width * 96 * 3 / (300 * 4), height * 96 * 3 / (300 * 4)};
  DibCanvas canvas(rect.right, rect.bottom);
  bool decoded = true;
  const double shown = bench::BestOf(kRounds, [&] {
    CImage picture;
    decoded = decoded && JBIGDecodePicture(block.data(), size, picture) == 1;
    picture.Show(canvas.dc(), rect);
    GdiFlush();
  });
  const double decode = bench::BestOf(kRounds, [&] {
    CImage picture;
    JBIGDecodePicture(block.data(), size, picture);
  });
  if (!decoded) printf("the JBIG picture did not decode\n");
  bench::Row(bench::Format("JBIG page picture (A4 300 dpi, %.0f KB) decoded and shown at 75 %%",
                           size / 1e3),
             Ms(shown), "decoding alone " + Ms(decode), "");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = std::string(argc > 1 ? argv[1] : ".") + "\\samples\\";
  FlatApi flat;
  if (!flat.Load()) {
    printf("not found: %s\n", flat.missing.c_str());
    return 1;
  }
  int pages = 0, samplePages = 0;
  bool ok = true;
  const double big = bench::BestOf(
      kRounds, [&] { ok = ok && OpenToFirstPage(flat, folder + "sample-500.wqb", &pages); });
  const double small = bench::BestOf(
      kRounds, [&] { ok = ok && OpenToFirstPage(flat, folder + "sample.wqb", &samplePages); });
  if (!ok) printf("a sample document did not open\n");
  bench::Row(bench::Format("%.0f-page WQB document opened to its first page drawn", pages), Ms(big),
             bench::Format("%.0f-page sample ", samplePages) + Ms(small), bench::Ratio(big, small));
  TypesetPage(flat, folder + "sample.wqb");
  JbigPage();
  return 0;
}
