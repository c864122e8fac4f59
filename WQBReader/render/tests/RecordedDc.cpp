/*
 * Turns a drawing into data a test can compare. Record hands the callback a memory metafile,
 * closes it, and has GDI replay it record by record through Collect, which fills the Recording
 * passed as the callback's user data. Prepare loads a page and Show runs its display through
 * Record.
 */
#include "RecordedDc.h"

namespace render_test {

namespace {

int CALLBACK Collect(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  Recording* r = reinterpret_cast<Recording*>(data);
  r->types.push_back(record->iType);
  if (record->iType == EMR_EXTTEXTOUTW) {
    const EMREXTTEXTOUTW* t = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
    // offString counts bytes from the start of the record, hence the BYTE pointer. The length
    // comes from nChars, not from a terminator.
    const wchar_t* s =
        reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(t) + t->emrtext.offString);
    r->texts.push_back({std::wstring(s, t->emrtext.nChars),
                        {t->emrtext.ptlReference.x, t->emrtext.ptlReference.y}});
  } else if (record->iType == EMR_CREATEPEN) {
    r->pens.push_back(reinterpret_cast<const EMRCREATEPEN*>(record)->lopn);
  }
  // A nonzero result keeps the enumeration going.
  return 1;
}

}  // namespace

int Recording::Count(DWORD type) const {
  int n = 0;
  for (DWORD t : types) n += t == type;
  return n;
}

Recording Record(const std::function<void(HDC)>& draw) {
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  draw(dc);
  HENHMETAFILE file = CloseEnhMetaFile(dc);
  Recording r;
  EnumEnhMetaFile(nullptr, file, Collect, &r, nullptr);
  DeleteEnhMetaFile(file);
  return r;
}

void Prepare(CWitsS72& page, int variant, const std::vector<uint16_t>& words) {
  CWitsS72::Init();
  page.SetDocType(variant);
  page.SetResolution(96, 96);
  // The size is passed in bytes, two for each 16-bit word.
  page.SetPageData(reinterpret_cast<const char*>(words.data()), static_cast<int>(words.size() * 2));
}

Recording Show(CWitsS72& page) {
  return Record([&](HDC dc) { page.ShowPage(dc, RECT{0, 0, 800, 1000}, 0, 0, 0); });
}

}  // namespace render_test
