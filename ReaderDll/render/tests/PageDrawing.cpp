/*
 * Opens test documents and draws them as the viewer or a printer would. Draw's last argument is 0
 * for a canvas in DrawOn and 1 for the metafile in EnumPrinted, which then hands the records to a
 * callback. Record uses this with Collect, which tracks the state records in a Recorder and copies
 * that state into a DrawnText at each text record.
 */
#include "PageDrawing.h"

#include <gtest/gtest.h>

#include <map>

#include "PdfFixture.h"

std::unique_ptr<CPVXReader> OpenPage(const std::string& bytes) {
  std::unique_ptr<CPVXReader> r(new CPVXReader);
  // EXPECT rather than ASSERT, which needs a void function; a reader comes back even when opening
  // failed.
  EXPECT_EQ(r->Open(pdffix::WriteFile("draw.pdf", bytes).c_str()), 1);
  EXPECT_EQ(r->GetPage(1), 1);
  return r;
}

void DrawOn(CPVXReader& r, DibCanvas& canvas, int x, int y) {
  POINT offset = {x, y};
  r.SetViewOffset(&offset);
  r.Draw(nullptr, canvas.dc(), 0);
  SetMapMode(canvas.dc(), MM_TEXT);
}

namespace {

struct Recorder {
  std::map<DWORD, LOGFONTW> fonts;  // by handle-table index
  LOGFONTW font = {};
  // These match a new device context's defaults, so they hold for a drawing that never sets them.
  int bkMode = OPAQUE;
  COLORREF textColor = 0, bkColor = 0xFFFFFF;
  std::vector<DrawnText> texts;
};

int CALLBACK Collect(HDC, HANDLETABLE*, const ENHMETARECORD* r, int, LPARAM param) {
  Recorder* out = reinterpret_cast<Recorder*>(param);
  switch (r->iType) {
    case EMR_EXTCREATEFONTINDIRECTW: {
      const auto* f = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(r);
      out->fonts[f->ihFont] = f->elfw.elfLogFont;
      break;
    }
    case EMR_SELECTOBJECT: {
      auto it = out->fonts.find(reinterpret_cast<const EMRSELECTOBJECT*>(r)->ihObject);
      // An index not in the map, such as a stock object's, leaves the font as it is.
      if (it != out->fonts.end()) out->font = it->second;
      break;
    }
    case EMR_SETBKMODE:
      out->bkMode = static_cast<int>(reinterpret_cast<const EMRSETBKMODE*>(r)->iMode);
      break;
    case EMR_SETTEXTCOLOR:
      out->textColor = reinterpret_cast<const EMRSETTEXTCOLOR*>(r)->crColor;
      break;
    case EMR_SETBKCOLOR:
      out->bkColor = reinterpret_cast<const EMRSETBKCOLOR*>(r)->crColor;
      break;
    case EMR_EXTTEXTOUTW: {
      const auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(r);
      // offString counts bytes from the record's start, hence the step through a char pointer.
      const wchar_t* s =
          reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(r) + t->emrtext.offString);
      out->texts.push_back({t->emrtext.ptlReference.x, t->emrtext.ptlReference.y,
                            std::wstring(s, t->emrtext.nChars), out->font, out->bkMode,
                            out->textColor, out->bkColor});
      break;
    }
  }
  return 1;
}

}  // namespace

void EnumPrinted(CPVXReader& r, ENHMFENUMPROC visit, void* data) {
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  r.Draw(nullptr, dc, 1);
  // Closing ends the recording and gives the handle that must be deleted below.
  HENHMETAFILE file = CloseEnhMetaFile(dc);
  EnumEnhMetaFile(nullptr, file, visit, data, nullptr);
  DeleteEnhMetaFile(file);
}

std::vector<DrawnText> Record(CPVXReader& r) {
  Recorder out;
  EnumPrinted(r, Collect, &out);
  return out.texts;
}
