// The page's content on top of the document core: its resources (font and
// XObject names), its content streams decoded through their filters, and
// the interpreter that hands out one text, path or image command at a
// time, carrying out state operators on the way. No Windows types.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Commands.h"
#include "PdfDocument.h"

namespace pvx {

struct ResourceEntry {
  char name[20];  // at most 19 characters kept
  int object;
};

}  // namespace pvx

// One content stream: its bytes from start, length of them. An unfiltered
// stream keeps its whole object text (the interpreter stops at
// "endstream"); a filtered one keeps the decoded bytes. The buffer always
// ends with a NUL byte.
struct ContentStream {
  std::string buffer;
  size_t start = 0;
  size_t length = 0;
};

class ContentDocument : public PdfDocument {
 public:
  // Largest image bitmap built (bytes of rows); larger images are not drawn.
  static const long long kMaxImageBytes = 256LL << 20;

  ContentDocument();
  ~ContentDocument() override;

  // Open and Close also drop the page's content.
  int Open(const char* path);
  void Close();
  // Selects the page and reads its resources and content streams.
  int GetPage(int n);
  // Starts the current page's content again from the beginning; 0 when n
  // is not the current page (code 23).
  int ReGetPage(int n);

  // The next text, path or image command, kNone when the content is
  // exhausted (or an operand cannot be kept).
  CommandKind GetNextCommand();
  const PathRecord& Path() const { return path_; }
  const TextRecord& Text() const { return text_; }
  const ImageRecord& Image() const { return image_; }
  // The string (or array text) of the last text command, NUL-terminated
  // (empty before the page's first string).
  const char* TextString() const { return textBuffer_.empty() ? "" : textBuffer_.data(); }
  // The last string (not array) with its escapes "\n", "\r", "\t", "\b"
  // and "\f" kept as their bytes: a Latin font names glyphs by those codes.
  const std::string& TextStringWithControls() const { return textWithControls_; }
  const Matrix& Ctm() const { return ctm_; }
  PdfColor FillColor() const { return fillColor_; }
  PdfColor StrokeColor() const { return strokeColor_; }
  // The font named by the last Tf (NULL when it is not in the font list).
  const pvx::ResourceEntry* CurrentFont() const { return currentFont_; }
  float FontSize() const { return fontSize_; }

  // 0: no image (or path) commands are handed out.
  void SetShowPictures(int show) { showPictures_ = show; }
  void SetDrawPaths(int draw) { drawPaths_ = draw; }
  int ShowPictures() const { return showPictures_; }
  int DrawPaths() const { return drawPaths_; }
  // What the text drawer measured for the last text command (logical
  // units); the next command of the line starts after it.
  void AddTextAdvance(float x, float y) {
    text_.advanceX += x;
    text_.advanceY += y;
  }

  const std::vector<pvx::ResourceEntry>& Fonts() const { return fonts_; }
  const std::vector<pvx::ResourceEntry>& XObjects() const { return xobjects_; }
  const std::vector<ContentStream>& Streams() const { return streams_; }
  size_t OperandCount() const { return operands_.size(); }

 private:
  struct SavedState {
    PdfColor fillColor;
    const pvx::ResourceEntry* font;
    float fontSize;
    float rise;
    int renderMode, horizontalScaling;
    float leading, charSpacing, wordSpacing;
    Matrix ctm;
  };

  void ResetPageState();
  // Resources.cpp
  int ReadResources(const char* p, const char* end);
  int ReadResourceList(const char* p, const char* end, std::vector<pvx::ResourceEntry>* list);
  // ContentStreams.cpp
  int GetContentPre(const char* p, const char* end, int depth);
  int LoadContentStream(std::string& text, const char* afterHeader);
  // Interpreter.cpp
  int Push(const char* token);
  int Pop(char* buffer, int size);
  float PopNumber();
  int PushGS();
  int PopGS();
  CommandKind RunOperator(int op);
  void TransformPoint(float* x, float* y) const;
  // Images.cpp
  int ReadXObjectImage(const char* name);
  // Parses from after "BI" through "EI"; returns the position after "EI".
  size_t ReadInlineImage(const ContentStream& s, size_t pos, bool* ready);

  int showPictures_ = 1;
  int drawPaths_ = 1;

  std::vector<pvx::ResourceEntry> fonts_;
  std::vector<pvx::ResourceEntry> xobjects_;
  std::vector<ContentStream> streams_;
  std::set<int> visitedLists_;  // array objects of Contents being read
  size_t streamIndex_ = 0;
  size_t position_ = 0;  // in the current stream's buffer

  std::vector<std::string> operands_;
  std::vector<SavedState> states_;
  std::vector<char> textBuffer_;  // the last string operand, NUL-terminated
  std::string textWithControls_;
  Matrix ctm_;
  PdfColor fillColor_ = 0, strokeColor_ = 0;  // black
  const pvx::ResourceEntry* currentFont_ = nullptr;
  float fontSize_ = 0;
  PathRecord path_;
  TextRecord text_;
  ImageRecord image_;
};
