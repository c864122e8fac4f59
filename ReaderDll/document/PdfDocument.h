// The document core of the PDF and PVX reader: the file (a PVX body is
// descrambled as it is read), the trailer, the cross-reference chain,
// objects read by number as raw text, the catalog, the page tree and the
// current page. No Windows types; CPDFReader adds drawing on top.
#pragma once

#include <stdio.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "PvxHeader.h"

struct XrefEntry {
  int offset = 0;  // body offset
  int generation = 0;
  int objectNumber = -1;  // the number found at the offset; -1 when free
  char type = 'f';        // 'n' in use, 'f' free
};

// x0, y0, x1, y1 in whole points, normalised so that x0 <= x1, y0 <= y1.
struct PdfBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct PdfSize {
  int cx = 0, cy = 0;
};

class PdfDocument {
 public:
  // Largest Size accepted (the format's own limit on object numbers).
  static const int kMaxXrefSize = 8388608;
  // Deepest page tree and longest Prev chain followed.
  static const int kMaxTreeDepth = 256;
  static const int kMaxXrefSections = 512;

  PdfDocument();
  virtual ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // 1 when the file opened as PDF or PVX with its trailer, cross-reference
  // chain, catalog and page tree; 0 with the error code set otherwise.
  int Open(const char* path);
  void Close();
  int IsOpen() const { return file_ != nullptr; }

  // Makes page n (1-based) current; 0 outside 1..page count (code 23) or
  // when the page object cannot be read.
  int GetPage(int n);
  int GetPageCount() const { return static_cast<int>(pageList_.size()); }
  int CurrentPage() const { return currentPage_; }
  // The page MediaBox when the current page has one, else the document's.
  PdfSize GetCurPageSize() const;
  const PdfBox& MediaBoxInUse() const { return hasPageMediaBox_ ? pageMediaBox_ : mediaBox_; }
  const PdfBox& PageCropBox() const { return pageCropBox_; }
  // The current page's Resources and Contents values as they stand in its
  // dictionary ("" when it has none).
  const std::string& PageResources() const { return pageResources_; }
  const std::string& PageContents() const { return pageContents_; }

  int ErrorCode() const { return errorCode_; }
  const char* GetErrorText() const;
  // Keeps the first error of an operation.
  void SetError(int code);
  // Open, GetPage and ReGetPage start their operation with code 0.
  void SetErrorCode(int code) { errorCode_ = code; }

  int IsPvx() const { return pvx_; }
  const PvxHeader& Header() const { return header_; }
  int XrefSize() const { return size_; }
  int PageObject(int n) const { return pageList_[n - 1]; }

  // File access. Positions from the beginning are body offsets (a PVX file
  // adds its 254-byte header); -1 on failure (code 9), also for a position
  // before the start of the body.
  long MoveFilePointer(int method, long distance);
  // Reads up to count bytes at the current position (position -1) or at
  // an absolute file position; *bytesRead gets the count. 0 on failure.
  int ReadFileData(void* buffer, long count, long* bytesRead, long position = -1);

  // The object's text from its number through "endobj", NUL-terminated
  // (stream data included). 0 when it is not in the table (code 18) or
  // cannot be read.
  int ReadObjToBufferByID(int number, std::string* text);
  // Longest run of references to references followed to a value.
  static const int kMaxReferenceHops = 8;
  // The value at p (up to end), followed through references to the object
  // that holds it: p and end then delimit that object's text after its
  // header, which *holder keeps (left as it is when p holds no reference).
  // 0 for a longer chain (a loop among them) or an object that cannot be
  // read.
  int ResolveValue(const char*& p, const char*& end, std::string* holder);

  // The PVX 2.00 catalogue: 1 when the file has one (a "PVX 2.00" header
  // with catalogue flag 1 and a size) and the 132-byte header, or count
  // 308-byte items after it, lie within that size and the file; the
  // records are filled then, and left as they are otherwise.
  bool HasCatalogue() const;
  int GetCatalogHeader(unsigned char* header);
  int GetCatalogItem(int count, unsigned char* items);
  // Body offset of the object, -1 when no in-use entry holds it.
  int ObjectOffset(int number) const;

 protected:
  // After a page whose content cannot be read: no page is current.
  void DropCurrentPage() { currentPage_ = 0; }

 private:
  int OpenFile(const char* path);
  int GetTrailer();
  int ReadXrefToBuffer(long offset, std::string* text);
  int GetXref();
  int GetXrefSection(const char* text, const char* end);
  // The object number at a body offset (-1 when none is there); 0 when
  // the file cannot be read.
  int GetObjID(long offset, int* number);
  int GetRoot();
  int GetPages();
  int GetKids(int number, int depth);
  int GetPageContent();
  void AddPage(int number);
  int ReadCatalogue(unsigned char* header, int count, unsigned char* items);

  FILE* file_ = nullptr;
  long fileLength_ = 0;
  long bodyStart_ = 0;  // 254 for PVX
  int pvx_ = 0;
  PvxHeader header_ = {};
  int errorCode_ = 0;

  // Trailer.
  int size_ = 0;
  int prev_ = -1;
  int root_ = -1;
  int info_ = -1;
  int startXref_ = 0;
  // Slots listed by some section, the newest section's entry in each.
  std::map<int, XrefEntry> xref_;
  // Found object number -> body offset of the first in-use slot holding it.
  std::unordered_map<int, int> offsetByNumber_;

  // Page tree.
  int pages_ = -1;
  PdfBox mediaBox_;
  std::vector<int> pageList_;  // object numbers of the leaves, document order
  int pageCapacity_ = 0;       // leaves kept: Count, at most Size
  int leavesFound_ = 0;
  std::set<int> visitedNodes_;

  // Current page.
  int currentPage_ = 0;
  PdfBox pageMediaBox_, pageCropBox_;
  bool hasPageMediaBox_ = false;
  char pageType_[5] = "";
  std::string pageResources_, pageContents_;
};
