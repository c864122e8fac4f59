// Writers of PDF and PVX test files: objects with their offsets counted,
// classic cross-reference sections (incremental updates chain through
// Prev), and a PVX wrapper that scrambles the body with the build's key
// and appends a catalogue.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pdffix {

struct XrefOptions {
  int size = -1;          // trailer Size; -1: highest object number + 1
  int root = 1;           // -1: no Root
  std::string extra;      // more trailer keys, written as they are
  long prev = -2;         // -2: the previous section (none for the first); -1: no Prev
  bool withFree0 = true;  // the first section lists slot 0 as free
};

class PdfWriter {
 public:
  explicit PdfWriter(const std::string& header = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");

  // "n 0 obj\n<body>\nendobj\n", its offset kept for the next section.
  void Object(int number, const std::string& body);
  // "<<dict /Length n>>\nstream\n<data>\nendstream"; length -1 is the true one.
  static std::string Stream(const std::string& dict, const std::string& data, long length = -1);
  // Bytes written as they are (comments, garbage).
  void Raw(const std::string& bytes) { out_ += bytes; }
  // A section listing the objects written since the previous one (one
  // subsection per run of consecutive numbers), its trailer, startxref
  // and "%%EOF". Returns the section's offset.
  long Xref(const XrefOptions& options = XrefOptions());
  // startxref pointing at an offset, and "%%EOF".
  void StartXref(long offset);

  long Offset() const { return static_cast<long>(out_.size()); }
  // The offset of the newest copy of an object.
  long ObjectOffset(int number) const { return offsets_.at(number); }
  const std::string& Bytes() const { return out_; }

 private:
  std::string out_;
  std::map<int, long> pending_;  // objects since the last section
  std::map<int, long> offsets_;
  int highest_ = 0;
  long lastXref_ = -1;
};

struct FixturePage {
  std::string mediaBox;                       // "" : none (the tree's applies)
  std::string content = "0 0 m 100 100 l S";  // "" : no Contents
  std::string extra;                          // more page keys
};

// Catalog 1, page tree 2, page i at 3 + 2i with its content at 4 + 2i.
struct FixtureDocument {
  std::vector<FixturePage> pages;
  std::string treeMediaBox = "[0 0 612 792]";  // "" : none
  std::string count;                           // "" : the number of pages
  std::string Bytes() const;
  // Writes the objects (no cross-reference) into w.
  void WriteObjects(PdfWriter& w) const;
};

std::string PageObjectBody(const FixturePage& page, int contentObject);

// A one-page document that shows `content` with the font /F1, object 50,
// whose dictionary is `font`; the objects in `more` (number, body) follow.
std::string OneFontPage(const std::string& content, const std::string& font,
                        const std::vector<std::pair<int, std::string>>& more = {});

struct CatalogItem {
  std::string title;
  std::string page;
  int level;
};

// 132-byte catalogue header (count in its last field) and 308-byte items.
std::string PvxCatalogue(const std::vector<CatalogItem>& items);

struct PvxOptions {
  std::string version = "PVX 2.00";
  int catalogFlag = 1;
  std::string catalogue;  // appended in the clear
  int catalogSize = -1;   // -1: the catalogue's length
};

// The PDF behind a 254-byte PVX header, its body scrambled with the key.
std::string PvxFile(const std::string& pdf, const PvxOptions& options = PvxOptions());

// Encoders for stream data: zlib with stored blocks, ASCIIHex with its
// ">", ASCII85 with its "~>".
std::string Flate(const std::string& data);
std::string AsciiHex(const std::string& data);
std::string Ascii85(const std::string& data);

void PutInt32(std::string& bytes, size_t at, int value);
// Writes a file into the working folder ("pdftest-<process id>-" + name;
// removed when the program ends); its path.
std::string WriteFile(const std::string& name, const std::string& bytes);
// The file's bytes ("" when it cannot be read).
std::string ReadFile(const std::string& path);
// The folder of the files made by real producers at build time.
std::string ProducerFolder();

// A file of that folder as its index.txt lists it: the page sizes that
// poppler's pdfinfo reports ("612x792"), or the code the reader refuses it
// with.
struct ProducerFile {
  std::string name;
  std::vector<std::string> sizes;
  int error = 0;
};
std::vector<ProducerFile> ProducerFiles();
// Replaces the first occurrence of from (which must be there) by to.
std::string Replace(std::string text, const std::string& from, const std::string& to);

}  // namespace pdffix
