/*
 * Runs a drawing callback against an in-memory enhanced metafile, then walks the finished metafile
 * and turns the records of interest into short strings. Record has to close the metafile before it
 * can enumerate it, and the callback appends to the vector passed through the LPARAM. Geometry,
 * Pens and PensBalanced then work on those strings alone, telling the items apart by their first
 * letters.
 */
#include "DrawRecorder.h"

#include <stdio.h>

namespace drawtest {

namespace {

// Returning 1 keeps the enumeration going; 0 would end it early. Record types without a case are
// skipped.
int CALLBACK Collect(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  auto* out = reinterpret_cast<std::vector<std::string>*>(data);
  char text[160];
  switch (record->iType) {
    case EMR_CREATEPEN: {
      auto* r = reinterpret_cast<const EMRCREATEPEN*>(record);
      snprintf(text, sizeof text, "pen %u %ld", r->lopn.lopnStyle, r->lopn.lopnWidth.x);
      break;
    }
    case EMR_EXTCREATEPEN: {
      auto* r = reinterpret_cast<const EMREXTCREATEPEN*>(record);
      // The style word also carries pen type, cap and join bits; the mask leaves the dash style,
      // so both pen records read alike.
      snprintf(text, sizeof text, "pen %lu %lu", r->elp.elpPenStyle & PS_STYLE_MASK,
               r->elp.elpWidth);
      break;
    }
    case EMR_SELECTOBJECT:
      snprintf(text, sizeof text, "sel");
      break;
    case EMR_DELETEOBJECT:
      snprintf(text, sizeof text, "del");
      break;
    case EMR_MOVETOEX: {
      auto* r = reinterpret_cast<const EMRMOVETOEX*>(record);
      snprintf(text, sizeof text, "M %ld,%ld", r->ptl.x, r->ptl.y);
      break;
    }
    case EMR_LINETO: {
      auto* r = reinterpret_cast<const EMRLINETO*>(record);
      snprintf(text, sizeof text, "L %ld,%ld", r->ptl.x, r->ptl.y);
      break;
    }
    case EMR_ELLIPSE: {
      auto* r = reinterpret_cast<const EMRELLIPSE*>(record);
      snprintf(text, sizeof text, "E %ld,%ld,%ld,%ld", r->rclBox.left, r->rclBox.top,
               r->rclBox.right, r->rclBox.bottom);
      break;
    }
    case EMR_EXTTEXTOUTW: {
      auto* r = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
      // offString counts bytes from the start of the record, hence the char pointer.
      const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(record) +
                                                           r->emrtext.offString);
      std::string s = "T ";
      for (DWORD i = 0; i < r->emrtext.nChars; ++i) s += static_cast<char>(chars[i]);
      // Text is pushed directly, as it may be longer than the fixed buffer.
      out->push_back(s);
      return 1;
    }
    default:
      return 1;
  }
  out->push_back(text);
  return 1;
}

std::string Join(const std::vector<std::string>& calls, bool pens) {
  std::string s;
  for (const std::string& c : calls) {
    bool isPen = c.compare(0, 4, "pen ") == 0;
    // Shape items start with a capital, pen and object items with a small letter.
    bool isShape = c[0] == 'M' || c[0] == 'L' || c[0] == 'E' || c[0] == 'T';
    if (pens ? !isPen : !isShape) continue;
    if (!s.empty()) s += ' ';
    s += c;
  }
  return s;
}

}  // namespace

std::vector<std::string> Record(const std::function<void(HDC)>& draw) {
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  draw(dc);
  HENHMETAFILE file = CloseEnhMetaFile(dc);
  std::vector<std::string> calls;
  EnumEnhMetaFile(nullptr, file, Collect, &calls, nullptr);
  DeleteEnhMetaFile(file);
  return calls;
}

std::string Geometry(const std::vector<std::string>& calls) { return Join(calls, false); }

std::string Pens(const std::vector<std::string>& calls) { return Join(calls, true); }

bool PensBalanced(const std::vector<std::string>& calls) {
  int made = 0, selected = 0, deleted = 0;
  for (const std::string& c : calls) {
    made += c.compare(0, 4, "pen ") == 0;
    selected += c == "sel";
    deleted += c == "del";
  }
  // One selection per pen plus one for the previous pen; with no pen made there must be no
  // selection either.
  return made == deleted && selected == (made ? made + 1 : 0);
}

}  // namespace drawtest
