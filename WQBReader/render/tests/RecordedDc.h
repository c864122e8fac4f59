// Records the GDI calls of a drawing through an enhanced metafile and
// reads them back: record types, text (TextOutA comes back as
// EXTTEXTOUTW) with its reference point, pens.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "WitsS72.h"

namespace render_test {

struct Text {
  std::wstring text;
  POINT at;
};

struct Recording {
  std::vector<DWORD> types;
  std::vector<Text> texts;
  std::vector<LOGPEN> pens;
  int Count(DWORD type) const;
};

Recording Record(const std::function<void(HDC)>& draw);

// A page object with the given variant and stream, at 96 dpi, fonts ready.
void Prepare(CWitsS72& page, int variant, const std::vector<uint16_t>& words);

// Shows the page on a recording device context (page rectangle 0,0 to
// 800,1000).
Recording Show(CWitsS72& page);

}  // namespace render_test
