// Process-wide font table and the font selectors of the page document.
#include <string.h>

#include <vector>

#include "FontFaces.h"
#include "WitsS72.h"

namespace {

OSVERSIONINFOA g_osVersion;
int g_codePage = 936;  // the display code page
std::vector<LOGFONTA> g_fonts;
bool g_fontsBuilt = false;
LOGFONTA g_logFont;  // every font is built through it
char g_overrideFace[32] = "";

// GBK name of the face of slanted Western text (宋体).
const char kSongFace[] = "\xCB\xCE\xCC\xE5";

int CALLBACK AddFont(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM) {
  try {
    g_fonts.push_back(*font);
  } catch (...) {
    return 0;  // no exception may cross the system's frames
  }
  return 1;
}

// Built on first use rather than at library start: GDI must not be called
// under the loader lock.
void BuildFontTable() {
  if (g_fontsBuilt) return;
  g_fontsBuilt = true;
  HWND window = GetActiveWindow();
  HDC dc = GetDC(window);
  memset(&g_logFont, 0, sizeof g_logFont);
  LOGFONTA all = {};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(dc, &all, AddFont, 0, 0);
  ReleaseDC(window, dc);
}

// The face name in the system's code page, in which the installed faces
// are enumerated: a Big5 name on a GB system is found under its GB name.
bool FaceInSystemCodePage(const char* face, char* out, int size) {
  if (g_codePage == static_cast<int>(GetACP())) return false;
  WCHAR wide[LF_FACESIZE];
  int n = MultiByteToWideChar(g_codePage, MB_ERR_INVALID_CHARS, face, -1, wide, LF_FACESIZE);
  return n > 0 && WideCharToMultiByte(CP_ACP, 0, wide, -1, out, size, nullptr, nullptr) > 0;
}

// The character set of the display code page: a face is enumerated once
// per character set it covers, and the one taken last may be any of them,
// while the text is written in the display code page.
BYTE DisplayCharSet() {
  switch (g_codePage) {
    case 936:
      return GB2312_CHARSET;
    case 950:
      return CHINESEBIG5_CHARSET;
    default:
      return DEFAULT_CHARSET;
  }
}

}  // namespace

int CWitsS72::Init() {
  memset(&g_osVersion, 0, sizeof g_osVersion);
  g_osVersion.dwOSVersionInfoSize = sizeof g_osVersion;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExA(&g_osVersion);
#pragma GCC diagnostic pop
  g_codePage = static_cast<int>(GetACP());
  return 1;
}

void CWitsS72::Exit() {
  std::vector<LOGFONTA>().swap(g_fonts);
  g_fontsBuilt = false;
}

int CWitsS72::InstalledFontCount() {
  BuildFontTable();
  return static_cast<int>(g_fonts.size());
}

const LOGFONTA& CWitsS72::InstalledFont(int i) { return g_fonts[i]; }

void CWitsS72::SetDisplayCodePage(int codePage) { g_codePage = codePage; }

int CWitsS72::GetDisplayCodePage() { return g_codePage; }

void CWitsS72::SetOverrideFaceName(const char* face) {
  lstrcpynA(g_overrideFace, face ? face : "", sizeof g_overrideFace);
}

CWitsS72::CWitsS72(size_t pageBufferBytes) : TypesetPages(pageBufferBytes) {
  g_overrideFace[0] = 0;
}

CWitsS72::~CWitsS72() {
  if (font_) DeleteObject(font_);
}

int CWitsS72::FindSystemFont(const char* face) {
  BuildFontTable();
  for (size_t i = g_fonts.size(); i-- > 0;) {
    const char* name = g_fonts[i].lfFaceName;
    if (strchr(name, '@')) continue;
    if (_stricmp(name, face) == 0) return static_cast<int>(i + 1);
  }
  return 0;
}

HFONT CWitsS72::MakeFont(HDC dc) {
  HFONT made = CreateFontIndirectA(&g_logFont);
  if (!made) return nullptr;
  SelectObject(dc, made);
  if (font_) DeleteObject(font_);
  font_ = made;
  return made;
}

HFONT CWitsS72::SelectChineseFont(HDC dc, int fontNumber, int width, int height) {
  const char* face =
      g_overrideFace[0] ? g_overrideFace : ChineseFace(g_codePage, ChineseFaceIndex(fontNumber));
  int found = FindSystemFont(face);
  if (!found) found = FindSystemFont(ChineseFace(g_codePage, 0));
  char local[LF_FACESIZE];
  if (!found && FaceInSystemCodePage(face, local, sizeof local)) found = FindSystemFont(local);
  if (!found) return nullptr;
  wqb::FontState& s = state_.font;
  g_logFont = g_fonts[found - 1];
  g_logFont.lfCharSet = DisplayCharSet();
  g_logFont.lfHeight = -height;
  g_logFont.lfQuality = DRAFT_QUALITY;
  g_logFont.lfWidth = width == height ? 0 : width / 2;
  g_logFont.lfEscapement = g_logFont.lfOrientation = s.rotation == -9000 ? -900 : s.rotation;
  switch (s.rotation) {
    case -900:
    case -9000:
      s.xShift += height;
      break;
    case -2700:
      s.yShift += height;
      break;
    case -1800:
      s.yShift += height, s.xShift += height;
      break;
    case 900:
      s.yShift -= height;
      break;
    case 1800:
      s.yShift -= height, s.xShift += height;
      break;
    case 2700:
      s.xShift -= width;
      break;
    default:
      break;
  }
  g_logFont.lfWeight = s.weight;
  g_logFont.lfItalic = s.slant != 0;
  return MakeFont(dc);
}

HFONT CWitsS72::SelectDefaultFont(HDC dc, int, int width, int height) {
  const wqb::FontState& s = state_.font;
  if (s.slant == 0) return SelectChineseFont(dc, s.fontNumber, width, height);
  int found = FindSystemFont(kSongFace);
  if (!found) return nullptr;
  g_logFont = g_fonts[found - 1];
  g_logFont.lfCharSet = DisplayCharSet();
  g_logFont.lfHeight = -height;
  g_logFont.lfQuality = DRAFT_QUALITY;
  g_logFont.lfWidth = width;
  g_logFont.lfItalic = 1;
  g_logFont.lfWeight = FW_NORMAL;
  if (s.vertical || s.slant >= 151 || s.slant < -150) {
    g_logFont.lfEscapement = g_logFont.lfOrientation = s.slant;
  }
  return MakeFont(dc);
}

HFONT CWitsS72::SelectSymbolFont(HDC dc, int, int width, int height) {
  wqb::FontState& s = state_.font;
  int found = FindSystemFont(SymbolFace(s.symbolFace));
  if (!found) found = FindSystemFont(SymbolFace(0));
  if (!found) return nullptr;
  g_logFont = g_fonts[found - 1];
  g_logFont.lfHeight = -height;
  g_logFont.lfQuality = DRAFT_QUALITY;
  g_logFont.lfWidth = width == height ? 0 : width * 2 / 3;
  g_logFont.lfEscapement = g_logFont.lfOrientation = s.rotation == -9000 ? -900 : s.rotation;
  bool firstKinds = docType_ == 0 || docType_ == 1;
  int r = s.rotation;
  if (r == -900 || r == -9000 || (r == -910 && !firstKinds)) {
    s.xShift += height;
  } else if (r == -2700 || r == 900) {
    s.yShift += height;
  } else if (r == -1800 || r == 1800) {
    if (firstKinds) {
      s.yShift += height / 2;
    } else {
      s.yShift += height * 3 / 2, s.xShift += height;
    }
  } else if (r == 2700) {
    s.xShift += width;
  } else if (r > -1800 && r < -900 && !firstKinds) {
    s.xShift += height;
    s.yShift += height * (-900 - r) / 900;
  }
  g_logFont.lfItalic = s.slant != 0;
  g_logFont.lfWeight = s.weight;
  if (g_osVersion.dwPlatformId == VER_PLATFORM_WIN32_NT) g_logFont.lfCharSet = SYMBOL_CHARSET;
  return MakeFont(dc);
}
