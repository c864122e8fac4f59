// Pictures of typeset page files: a TIFF file beside the document, named
// after the picture record, or a labelled frame when there is none.
#include <io.h>
#include <string.h>

#include <string>

#include "DrawTools.h"
#include "Drawing.h"
#include "HiTiff.h"

namespace {

// The document's path, a protected field of the page object.
struct DocumentPath : CWitsS72 {
  static const char* Of(const CWitsS72& page) { return page.*(&DocumentPath::path_); }
};

// A name from the document may not leave the document's folder: no
// separators, drive or device colons, or control characters.
bool PlainFileName(const char* name) {
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c; ++c) {
    if (*c == '\\' || *c == '/' || *c == ':' || *c < 0x20 || *c == 0x7F) return false;
  }
  return true;
}

// The picture file's full path beside the document; empty when it cannot
// be formed.
std::string BesideDocument(const CWitsS72& page, const char* name) {
  std::string folder = DocumentPath::Of(page);
  size_t cut = folder.find_last_of("\\/:");
  folder.erase(cut == std::string::npos ? 0 : cut + 1);
  std::string path = folder + name;
  return path.size() < MAX_PATH ? path : std::string();
}

}  // namespace

RECT PageDrawing::PictureRect(const PictureRecord& record) const {
  using draw::Coord;
  return draw::MapRect(page_, Coord(record.x), Coord(record.y),
                       Coord(record.x) + Coord(record.width),
                       Coord(record.y) + Coord(record.height));
}

void PageDrawing::DrawPicture(HDC dc, PictureRecord record) {
  RECT r = PictureRect(record);
  char name[16] = {};  // at most 8 characters and ".TIF"
  page_.GetPictureFileName(record, name);
  HiTiff tiff;
  if (!page_.GetShowPictures()) return;
  std::string path = PlainFileName(name) ? BesideDocument(page_, name) : std::string();
  if (!path.empty() && _access(path.c_str(), 0) == 0) {
    tiff.Read(path.c_str());
    tiff.Show(dc, r);
    return;
  }
  DrawPicturePlaceholder(dc, r, record);
}

void PageDrawing::DrawPicturePlaceholder(HDC dc, const RECT& r, const PictureRecord& record) {
  char name[16] = {};  // at most 8 characters and ".TIF"
  page_.GetPictureFileName(record, name);
  POINT frame[] = {
      {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
  draw::Polyline(dc, frame, 5);
  wqb::TypesetState& s = page_.State();
  s.font.glyphClass = 1;
  s.font.fontNumber = 0;
  s.font.width = 12;
  s.font.height = 12;
  page_.SelectDefaultFont(dc, 0, 12, 12);
  TextOutA(dc, r.left, r.top, name, static_cast<int>(strlen(name)));
  s.lastFont = s.font;
}
