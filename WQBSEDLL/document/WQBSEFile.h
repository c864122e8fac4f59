// A HOV document: header, chained object table, page lists, and per page
// its head, resources, fonts and content parsed into commands. No Windows
// types, so it also builds natively.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "ContentCommands.h"
#include "ContentReader.h"

namespace hov {

// Error codes; GetErrorText gives their texts.
enum WQBSEError {
  kErrNone = 0,
  kErrNullPointer = 1,
  kErrOpenFile = 2,
  kErrNotRecognised = 3,
  kErrVersion = 4,
  kErrNotWQBSE = 5,
  kErrFileIO = 6,
  kErrInvalidNumber = 7,  // never set
  kErrPageIndex = 8,
};

// Converts text in the system code page to UTF-16.
typedef std::u16string (*TextWidener)(const std::string& bytes);

struct ObjectEntry {
  uint32_t offset = 0;
  uint32_t length = 0;  // object head included
};

struct PageHead {
  uint16_t width = 0;    // points
  uint16_t height = 0;   // points
  uint16_t content = 0;  // object number of the content
  uint16_t resourceCount = 0;
};

const uint16_t kFontResource = 13;

struct ResourceEntry {
  uint16_t type = 0;
  uint16_t object = 0;
  std::string name;  // up to 8 bytes, the padding dropped
};

// The numeric fields of the file's LOGFONTA and its face name in UTF-16
// (at most 31 characters).
struct FontSpec {
  int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
  uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0;
  uint8_t outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
  std::u16string faceName;
};

struct FontEntry {
  std::string name;  // resource name
  FontSpec font;
};

class WQBSEFile {
 public:
  explicit WQBSEFile(TextWidener widen);
  virtual ~WQBSEFile();
  WQBSEFile(const WQBSEFile&) = delete;
  WQBSEFile& operator=(const WQBSEFile&) = delete;

  int Open(const char* path);
  void Close();
  // Loads page n (from 1) and parses its content; the page is read again on
  // every call.
  int GetPage(unsigned int n);
  int GetPageCount() const { return pageCount_; }
  const PageHead& CurrentPageHead() const { return head_; }

  int GetError() const { return error_; }
  void SetError(int code);  // the first code wins
  const char* GetErrorText();

  const std::vector<ResourceEntry>& Resources() const { return resources_; }
  const std::vector<FontEntry>& Fonts() const { return fonts_; }
  const std::vector<CommandRecord>& Commands() const { return commands_; }
  int FindResource(const std::string& name) const;
  int FindFont(const std::string& name) const;
  // The body of object n (its 4-byte head dropped); false when the object
  // is missing, damaged or carries another number.
  bool ReadObject(uint32_t n, std::vector<uint8_t>* body);

 private:
  int ReadHeader();
  int LoadObjectTable(uint32_t offset);
  void LoadPageList(uint16_t object, uint32_t firstIndex);
  int LoadPage(uint32_t index);
  int LoadFonts();
  int LoadContent(uint16_t n);
  int ParseContent();
  void DispatchOperator(uint32_t hash, ContentCursor& c);
  bool ReadObjectBytes(uint32_t n, std::vector<uint8_t>* bytes);
  bool ReadAt(uint32_t offset, void* buffer, uint32_t length);
  void ClearPage();

  TextWidener widen_;
  int error_ = kErrNone;
  FILE* file_ = nullptr;
  uint64_t fileSize_ = 0;
  uint16_t firstPageList_ = 0;
  uint16_t pageCount_ = 0;
  std::vector<ObjectEntry> objects_;  // indexed by object number, 0..object count
  std::vector<uint16_t> pageIndex_;   // page object numbers in page order
  PageHead head_;
  std::vector<ResourceEntry> resources_;
  std::vector<uint8_t> content_;  // whole content object, head included
  std::vector<FontEntry> fonts_;
  std::vector<CommandRecord> commands_;
};

}  // namespace hov
