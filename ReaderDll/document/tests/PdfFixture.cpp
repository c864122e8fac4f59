/*
 * Builds PDF and PVX bytes in memory for tests, encodes stream data, and reads and writes files.
 * PdfWriter appends to one string and notes where each object starts, so Xref must come after the
 * objects it is to list. FixtureDocument and OneFontPage drive a writer to make whole documents,
 * and PvxFile wraps finished bytes. Paths given out by WriteFile are kept in a process-wide list
 * and removed at exit.
 */
#include "PdfFixture.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include <string.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#ifndef PVX_BODY_KEY
#error "PVX_BODY_KEY (six byte values) is a build setting"
#endif

namespace pdffix {

namespace {

const unsigned char kKey[6] = {PVX_BODY_KEY};

// Output beyond 63 characters is cut off, so callers pass only numbers through here and join free
// text with +. A format with one number ignores b.
std::string Format(const char* format, long a, long b = 0) {
  char line[64];
  snprintf(line, sizeof line, format, a, b);
  return line;
}

}  // namespace

PdfWriter::PdfWriter(const std::string& header) : out_(header) {}

void PdfWriter::Object(int number, const std::string& body) {
  // Taken before the text is appended, so the offset is that of the object's number. Writing a
  // number again replaces its entry in both maps, and the next section then points at the newer
  // copy.
  pending_[number] = offsets_[number] = Offset();
  if (number > highest_) highest_ = number;
  out_ += Format("%ld 0 obj\n", number) + body + "\nendobj\n";
}

std::string PdfWriter::Stream(const std::string& dict, const std::string& data, long length) {
  if (length < 0) length = static_cast<long>(data.size());
  return "<<" + dict + " /Length " + Format("%ld", length) + ">>\nstream\n" + data + "\nendstream";
}

long PdfWriter::Xref(const XrefOptions& o) {
  long at = Offset();
  out_ += "xref\n";
  std::map<int, long> slots = pending_;
  std::map<int, bool> free;
  // Slot 0 joins the map so that it opens the first run: objects 1, 2 and 5 then give the
  // subsections "0 3" and "5 1".
  if (lastXref_ < 0 && o.withFree0) free[0] = true, slots[0] = 0;
  for (auto it = slots.begin(); it != slots.end();) {
    auto run = it;
    int first = it->first;
    int n = 0;
    while (run != slots.end() && run->first == first + n) ++run, ++n;
    out_ += Format("%ld %ld\n", first, n);
    for (; it != run; ++it) {
      if (free.count(it->first))
        out_ += "0000000000 65535 f \n";
      else
        out_ += Format("%010ld %05ld n \n", it->second, 0);
    }
  }
  out_ += "trailer\n<< /Size " + Format("%ld", o.size < 0 ? highest_ + 1 : o.size);
  if (o.root >= 0) out_ += Format(" /Root %ld 0 R", o.root);
  // Must be worked out before lastXref_ moves to this section. For the first section lastXref_ is
  // still -1, so the default writes no Prev.
  long prev = o.prev == -2 ? lastXref_ : o.prev;
  if (prev >= 0) out_ += Format(" /Prev %ld", prev);
  out_ += " " + o.extra + " >>\n";
  StartXref(at);
  pending_.clear();
  lastXref_ = at;
  return at;
}

void PdfWriter::StartXref(long offset) { out_ += Format("startxref\n%ld\n%%%%EOF\n", offset); }

std::string PageObjectBody(const FixturePage& page, int contentObject) {
  std::string body = "<< /Type /Page /Parent 2 0 R";
  if (!page.mediaBox.empty()) body += " /MediaBox " + page.mediaBox;
  if (!page.content.empty()) body += Format(" /Contents %ld 0 R", contentObject);
  return body + " " + page.extra + " >>";
}

void FixtureDocument::WriteObjects(PdfWriter& w) const {
  w.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (size_t i = 0; i < pages.size(); ++i) kids += Format("%ld 0 R ", 3 + 2 * i);
  std::string tree = "<< /Type /Pages /Kids [" + kids + "] /Count " +
                     (count.empty() ? Format("%ld", static_cast<long>(pages.size())) : count);
  if (!treeMediaBox.empty()) tree += " /MediaBox " + treeMediaBox;
  w.Object(2, tree + " >>");
  for (size_t i = 0; i < pages.size(); ++i) {
    int page = static_cast<int>(3 + 2 * i);
    w.Object(page, PageObjectBody(pages[i], page + 1));
    // A page without content leaves its second number unused, so later pages keep their places:
    // page 1 is object 5 even when object 4 is missing.
    if (!pages[i].content.empty()) w.Object(page + 1, PdfWriter::Stream("", pages[i].content));
  }
}

std::string FixtureDocument::Bytes() const {
  PdfWriter w;
  WriteObjects(w);
  w.Xref();
  return w.Bytes();
}

std::string OneFontPage(const std::string& content, const std::string& font,
                        const std::vector<std::pair<int, std::string>>& more) {
  FixtureDocument d;
  FixturePage p;
  p.content = content;
  p.extra = "/Resources << /Font << /F1 50 0 R >> >>";
  d.pages = {p};
  PdfWriter w;
  d.WriteObjects(w);
  w.Object(50, font);
  for (const auto& object : more) w.Object(object.first, object.second);
  w.Xref();
  return w.Bytes();
}

std::string Flate(const std::string& data) {
  std::string out = "\x78\x01";
  size_t at = 0;
  // Runs once even for empty data, which still needs a final block. 70000 bytes become blocks of
  // 65535 and 4465, only the second marked final.
  do {
    size_t n = std::min<size_t>(data.size() - at, 65535);
    bool last = at + n == data.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xFF);
    out += static_cast<char>((~n >> 8) & 0xFF);
    out.append(data, at, n);
    at += n;
  } while (at < data.size());
  // Adler-32 of the plain data, written high byte first, unlike the block lengths: the single byte
  // 0x61 gives a = b = 98, stored as 00 62 00 62.
  unsigned a = 1, b = 0;
  for (unsigned char c : data) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  unsigned adler = b << 16 | a;
  for (int i = 3; i >= 0; --i) out += static_cast<char>(adler >> (8 * i));
  return out;
}

std::string AsciiHex(const std::string& data) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : data) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out + ">";
}

std::string Ascii85(const std::string& data) {
  std::string out;
  for (size_t at = 0; at < data.size(); at += 4) {
    size_t n = std::min<size_t>(4, data.size() - at);
    unsigned v = 0;
    for (size_t i = 0; i < 4; ++i)
      v = v << 8 | (i < n ? static_cast<unsigned char>(data[at + i]) : 0);
    if (v == 0 && n == 4) {
      out += 'z';
      continue;
    }
    char group[5];
    for (int i = 4; i >= 0; --i, v /= 85) group[i] = static_cast<char>('!' + v % 85);
    // n bytes need n + 1 digits, as the decoder can restore the padding: the single byte 0x41
    // becomes "5l".
    out.append(group, n + 1);
  }
  return out + "~>";
}

void PutInt32(std::string& bytes, size_t at, int value) {
  unsigned int u = static_cast<unsigned int>(value);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(u >> (8 * i));
}

std::string PvxCatalogue(const std::vector<CatalogItem>& items) {
  std::string out(132, 0);
  memcpy(&out[0], "Reserved", 8);
  PutInt32(out, 128, static_cast<int>(items.size()));
  for (const CatalogItem& item : items) {
    std::string record(308, 0);
    // Replacing as many bytes as are put in keeps the record at 308 while the text fits. The page
    // may fill bytes 280 to 303, right up to the level.
    record.replace(0, item.title.size(), item.title);
    record.replace(256 + 24, item.page.size(), item.page);
    PutInt32(record, 304, item.level);
    out += record;
  }
  return out;
}

std::string PvxFile(const std::string& pdf, const PvxOptions& o) {
  std::string header(254, 0);
  header.replace(0, o.version.size(), o.version);
  header.replace(8, 11, "test writer");
  int size = o.catalogSize < 0 ? static_cast<int>(o.catalogue.size()) : o.catalogSize;
  PutInt32(header, 40, o.catalogFlag);
  PutInt32(header, 44, size);
  // Where the catalogue starts, just behind the body. XOR keeps the length, so the size of the
  // plain PDF serves here.
  PutInt32(header, 48, static_cast<int>(254 + pdf.size()));
  std::string body = pdf;
  // The key starts with the body, not with the file: body bytes 0 and 6 both use kKey[0]. The same
  // XOR restores the text.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(body[i] ^ kKey[i % 6]);
  return header + body + o.catalogue;
}

// Paths written by this process, removed when it ends.
std::vector<std::string>& WrittenFiles() {
  // Exit handlers run in reverse order of registration. The list is constructed before atexit is
  // called, so it is still alive when the files are removed.
  static std::vector<std::string>* files = [] {
    static std::vector<std::string> list;
    atexit([] {
      for (const std::string& f : WrittenFiles()) remove(f.c_str());
    });
    return &list;
  }();
  return *files;
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
  // Test programs run side by side in one folder: the process id keeps
  // their files apart.
  std::string path = "pdftest-" + std::to_string(getpid()) + "-" + name;
  if (std::find(WrittenFiles().begin(), WrittenFiles().end(), path) == WrittenFiles().end())
    WrittenFiles().push_back(path);
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return path;
}

std::string ReadFile(const std::string& path) {
  std::string out;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return out;
  char chunk[65536];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;) out.append(chunk, n);
  fclose(f);
  return out;
}

std::string ProducerFolder() { return "fixtures/pdf/"; }

std::vector<ProducerFile> ProducerFiles() {
  std::vector<ProducerFile> out;
  std::istringstream lines(ReadFile(ProducerFolder() + "index.txt"));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    ProducerFile file;
    std::string kind, size;
    words >> file.name >> kind;
    if (kind == "error")
      words >> file.error;
    else
      while (words >> size) file.sizes.push_back(size);
    out.push_back(file);
  }
  return out;
}

// Throws when from is absent, so a changed fixture cannot slip through unaltered. A to of another
// length moves the text behind it, while offsets already written in that text stay as they were.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("fixture text not found: " + from);
  return text.replace(at, from.size(), to);
}

}  // namespace pdffix
