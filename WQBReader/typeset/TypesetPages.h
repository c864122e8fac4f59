// The platform-free part of the typeset page document: one open typeset
// page file with its page offset table, the current page's command stream,
// its picture records and supplementary characters, the drawing state and
// the page-unit mapping. CWitsS72 adds fonts and drawing on top of it.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "TypesetTypes.h"
#include "WQBReaderApi.h"

class WordStream;

namespace wqb {

// Upper-cased extension of a path's file name (after its last '.'), empty
// without one; folder names play no role.
std::string FileExtension(const char* path);

}  // namespace wqb

class WQBREADER_API TypesetPages {
 public:
  // Table and buffer sizes (enumerators, so that no data crosses the DLL).
  enum : int {
    kMaxOffsets = 2048,  // so at most 2047 pages
    kMaxPictures = 128,  // per page
    kMaxBuZi = 1024,     // supplementary characters per page
    kContextBytes = 32,  // per supplementary character
    kContextChars = 8,
    kPathBytes = 260,
    kFileBufferBytes = 819200,
    kContainerBufferBytes = 409600,
  };

  explicit TypesetPages(size_t pageBufferBytes = kFileBufferBytes);
  virtual ~TypesetPages();
  TypesetPages(const TypesetPages&) = delete;
  TypesetPages& operator=(const TypesetPages&) = delete;

  // Opening and pages. The path is never changed.
  int OpenTypesetFile(const char* path);
  // Closes the file and frees the page tables; a container replaces it.
  virtual void CloseTypesetFile();
  int LoadPage(int index);  // index from 0
  // Reads the page at the file position with the loader of the document
  // type: 0 at the end of a page, 1 at the end of the document.
  virtual int LoadPageStream();

  int CurPage() const { return curPage_; }
  int GetPageCount() const { return pageCount_; }
  int GetDocType() const { return docType_; }
  void SetDocType(int type) { docType_ = type; }
  void SetDisplayRatio(float ratio) { displayRatio_ = ratio; }
  float GetDisplayRatio() const { return displayRatio_; }
  void SetResolution(int x, int y) { resX_ = x, resY_ = y; }
  int GetResolutionX() const { return resX_; }
  int GetResolutionY() const { return resY_; }
  // The open file's path; empty when no file is open.
  const char* GetPath() const { return file_ ? path_ : ""; }
  void SetRegionOverlay(int on) { regionOverlay_ = on; }
  void SetShowPictures(int on) { showPictures_ = on; }
  int GetShowPictures() const { return showPictures_; }
  const _SB_FILE_HEAD_& GetFileHeader() const { return head_; }
  void SetFileHeader(const _SB_FILE_HEAD_& head) { head_ = head; }
  // Page offset i (i up to the page count); 0 outside.
  uint32_t GetPageOffset(int i) const;

  // The current page's command stream as loaded (translated for variant
  // 3) and the number of words in it.
  const uint16_t* GetPageBuffer() const { return pageBuffer_; }
  int GetPageWords() const { return pageWords_; }
  // Bytes the current page takes in the file.
  int GetPageLength() const { return pageLength_; }
  // The page's stream as stored in the file (types 0, 1, 3) or as loaded
  // (types 2, 4); the loaded page is left as it is.
  int GetPageDataSize();
  const uint16_t* GetPageData();
  // Replaces the current page with the caller's bytes.
  void SetPageData(const char* data, int size);

  int GetPagePictureCount() const { return pictureCount_; }
  const PictureRecord* GetPicture(int i) const;
  int GetBuZiCount() const { return buZiCount_; }
  void GetBuZiAfterChar(int i, char* out) const;
  wqb::PZ_INFO GetBiZiInfo(int i) const;

  // Page units and device mapping.
  int ScaleX() const;
  int ScaleY() const;
  void MapPageRect(PageRect* r) const;
  void MapPagePoint(PagePoint* p) const;
  void UnmapDevicePoint(PagePoint* p) const;
  void UnmapDeviceRect(PageRect* r) const;
  wqb::PageSize GetPageSize() const;
  wqb::PageSize GetPageSizePoints() const;
  static void TypeSizeToPage(uint16_t* horizontal, uint16_t* vertical);
  void ScaleFontSize(int16_t* horizontal, int16_t* vertical) const;

  // Special codes (two-byte codes drawn from the symbol faces).
  int IsSpecialCode(const char* code) const;
  void MapSpecialCode(char* code);
  void SpecialCodeToText(char* code) const;
  static int IsUserDefinedChar(const char* code);
  static int IsSupplementaryChar(const char* code);

  // Text of the current page. NextTextElement steps from an element of
  // the page buffer to the next character: its code string in `code`, its
  // position in the pen and the font state of the commands passed in the
  // state; NULL at the end of the page.
  const uint16_t* NextTextElement(const uint16_t* position, char code[3]);
  // Text of the characters whose centre lies in `rect` (device pixels
  // relative to the page's top-left corner); returns its length.
  int GetText(PageRect rect, char* buffer, int length);
  // Text from the first character the rectangle from `start` to `end`
  // touches up to `end`, in reading order, in the device space of the last
  // rendering; returns its length.
  int GetTextInPoints(PagePoint start, PagePoint end, char* buffer, int length);
  // Marks every occurrence of `text` (spaces in it skipped); returns the
  // number of occurrences.
  int MarkString(const char* text);
  const std::vector<wqb::MarkRecord>& Marks() const { return marks_; }
  void ClearMarks() { marks_.clear(); }
  char* GetPictureFileName(const PictureRecord& record, char* out) const;
  // Picture i's file name; false (and an empty name) for no such picture.
  bool GetPagePictureFileName(int i, char* out) const;
  // Picture i's rectangle in device pixels; empty for no such picture.
  PageRect GetPagePictureInfo(int i) const;

  wqb::TypesetState& State() { return state_; }
  const wqb::TypesetState& State() const { return state_; }

 protected:
  // Converts GB text of the display to and from the display code page
  // (Big5 while Big5 display is on); nothing here.
  virtual void ToDisplayCode(char* text, int length) const {}
  virtual void FromDisplayCode(char* text, int length) const {}
  virtual bool DisplaysBig5() const { return false; }
  // Empties the pen, the offsets and the font state before a text walk.
  void ResetWalk();

  int regionOverlay_ = 0;
  int showPictures_ = 0;
  int docType_ = 0;
  char path_[kPathBytes] = {};
  FILE* file_ = nullptr;
  uint16_t* pageBuffer_ = nullptr;
  size_t pageBufferWords_ = 0;
  size_t fileBufferBytes_;  // page buffer size allocated at open
  int pageLength_ = 0;      // bytes of the current page in the file
  _SB_FILE_HEAD_ head_ = {};
  wqb::TypesetState state_ = {};
  float displayRatio_ = 1.0f;
  int curPage_ = 0;
  uint32_t* offsets_ = nullptr;  // kMaxOffsets entries
  int pageCount_ = 0;
  PictureRecord* pictures_ = nullptr;  // kMaxPictures records
  int buZiCount_ = 0;
  wqb::PZ_INFO buZi_[kMaxBuZi] = {};
  char buZiContext_[kMaxBuZi][kContextBytes] = {};
  int pictureCount_ = 0;
  int pictureCursor_ = 0;
  int resX_ = 72, resY_ = 72;
  int pageWords_ = 0;                   // words of the current page in the buffer
  std::vector<wqb::MarkRecord> marks_;  // marked characters of the current page

 private:
  enum class Loader { kHeaderless, kCommon };
  void DecideVariant();
  void ScanPages();
  int RunLoader(Loader kind);
  int RunTranslatingLoader();
  void BeginLoad();
  int EndLoad(int result);
  bool Put(const uint16_t* words, size_t n);
  bool Room(size_t n) const { return loadWritten_ + n <= pageBufferWords_; }
  bool TakeCharacter(WordStream& in, uint16_t xword, bool* ended);
  int Overflow(WordStream& in, size_t consumed);
  void NoteCharacter(uint16_t code);
  void AddPicture(const PictureRecord& record);
  void NotePicture(uint16_t command, const uint16_t* ops, size_t n);
  bool PutChecked(const uint16_t* words, size_t n);
  static int SkipToCommand(WordStream& in);

  size_t loadWritten_ = 0;  // words written by the running loader
  int contextIndex_ = -1;   // supplementary character collecting context
  int contextCount_ = 0;
  std::vector<uint16_t> rawPage_;  // GetPageData's copy of the file bytes
};
