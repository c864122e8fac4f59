// The document object of WQB and TZ containers: a typeset page document
// whose pages, pictures and glyph images come from the container.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "TZContent.h"
#include "container/ContainerFile.h"
#include "wits_s72.h"

class CImage;

class WQBREADER_API CWQBFile : public CWitsS72 {
 public:
  CWQBFile();
  ~CWQBFile() override;

  // Closes and frees everything the document holds, pictures included.
  void CloseTypesetFile() override;
  void DrawPictures(HDC dc) override;
  // A user-defined character drawn from its glyph image.
  void DrawGlyphChar(HDC dc, int x, int y, char* code) override;

  // Nonzero when the document is open. A second Open closes the first.
  virtual int Open(const char* path);

  // Makes page `index` (from 0) current with its stream, pictures and glyph
  // images; 0 for a page outside the document or one that cannot be read.
  // A nonempty `exportName` also writes each decoded picture to that file
  // (bilevel as BMP, others as ".jpg"), setting *exportFlag to 1 for a BMP.
  int LoadPageData(int index, const char* exportName, int* exportFlag);
  int ReadCatalogHeader(tagTZ_CONTENT_HEADER* header);
  // `count` items; 0 without a catalogue, for count <= 0 or a short file.
  int ReadCatalogItems(int count, tagTZ_CONTENT_ITEM* items);
  unsigned int GetDocumentType() const { return container_.Header().docType; }

  // The first glyph image of the page for a 2-byte code, or NULL.
  CImage* FindGlyphImage(const char* code);
  // The decoded picture of the page whose collected record equals
  // `record`, or NULL.
  CImage* FindPicture(const PictureRecord& record);

 protected:
  PageDrawing* MakeDrawing() override;

 private:
  void LoadPagePictures(const char* exportName, int* exportFlag);
  void LoadGlyphImages();
  void ExportPicture(CImage& image, const char* name, int* exportFlag);
  void FreeImages();

  wqb::ContainerFile container_;
  _SB_FILE_HEAD_ fileHead_ = {};                  // as stored; a scanned page changes only head_
  std::vector<wqb::PagePicture> pictureRecords_;  // of the current page
  std::unique_ptr<CImage> pictureSlots_[wqb::kMaxPageImages];
  std::unique_ptr<CImage> glyphSlots_[wqb::kMaxPageImages];
  std::vector<wqb::GlyphRecord> glyphRecords_;  // of the current page
};
