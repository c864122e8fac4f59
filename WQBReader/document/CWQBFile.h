// The document object of WQB and TZ containers: a typeset page document
// whose pages, pictures and glyph images come from the container.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "TZContent.h"
#include "container/ContainerFile.h"
#include "WitsS72.h"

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

  // Writes the document to `path` as a new container with its bilevel
  // pictures recompressed at 200 dots per inch (300 kept for documents of
  // scanned pages); a TZ head comes first when `path` names a TZ file.
  // Written beside the target and renamed, so a failure leaves nothing
  // under its name. 0 on success, -1 when the output cannot be created,
  // -2 when the document cannot be read in full or a write fails.
  int SaveAsRecompressed(const char* path, int unused);
  // Rewrites in the file every character whose code begins with the bytes
  // of `hexText` (two hexadecimal digits a byte) to `code` (first byte x
  // 256 + second byte); returns how many. The current page is loaded again.
  int ReplaceCharCode(const char* hexText, unsigned short code);
  // `value` when the current page's flag is 0; otherwise the index of the
  // first page with that flag, or 0.
  int FindPageByFlag(int value);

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
  // Replaces the matching codes of the loaded page in the file, which is
  // open for writing; returns how many.
  int ReplaceInPage(const char* bytes, size_t count, unsigned short code);

  wqb::ContainerFile container_;
  _SB_FILE_HEAD_ fileHead_ = {};                  // as stored; a scanned page changes only head_
  std::vector<wqb::PagePicture> pictureRecords_;  // of the current page
  std::unique_ptr<CImage> pictureSlots_[wqb::kMaxPageImages];
  std::unique_ptr<CImage> glyphSlots_[wqb::kMaxPageImages];
  std::vector<wqb::GlyphRecord> glyphRecords_;  // of the current page
};
