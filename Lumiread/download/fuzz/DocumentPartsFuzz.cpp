// The parts of a remote WQB or TZ document that the downloader copies, the
// input being the document as a hostile server sends it: the header parts,
// then the pages as the worker's page loop takes them (the last page asked
// for first, as when the viewer jumps there), into a local copy of zeros.
// Every range asked for must lie inside the document; the header parts
// read back from the local copy must give the same tables as the reader's
// container code gives; and every page copied must read from the local
// copy as it reads from the document. Each input is taken as a WQB and as
// a TZ document. When the top bit of its last byte is set, the server ends
// the document early, at the fraction of its length the other bits give.
#include <stdio.h>
#include <string.h>

#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "DocumentParts.h"
#include "FuzzInput.h"
#include "PageLoop.h"
#include "PageQueue.h"
#include "WQBReader/container/ContainerFile.h"

namespace {

const int kPagesFetched = 16;

// Copies ranges of `document` into `local`; copies reaching `sent` fail.
class Copier : public download::RangeSource {
 public:
  Copier(const uint8_t* document, size_t size, uint64_t sent)
      : local(size), document_(document), size_(size), sent_(sent) {}
  bool Copy(uint64_t offset, uint64_t length, void* keep) override {
    FUZZ_CHECK(wqb::InsideFile(offset, length, size_));
    if (offset + length > sent_) {
      failed = true;
      return false;
    }
    if (length == 0) return true;
    memcpy(&local[offset], document_ + offset, length);
    if (keep) memcpy(keep, document_ + offset, length);
    return true;
  }

  std::vector<uint8_t> local;
  bool failed = false;

 private:
  const uint8_t* document_;
  size_t size_;
  uint64_t sent_;
};

class MemoryRecord : public download::PageRecord {
 public:
  bool Recorded(int page) override { return pages.count(page) != 0; }
  void Record(int page) override { FUZZ_CHECK(pages.insert(page).second); }
  std::set<int> pages;
};

// The reader's view of a document.
struct Reading {
  Reading(const char* extension, const uint8_t* data, size_t size, bool tz)
      : file(extension, data, size), stream(fopen(file.path(), "rb")) {
    if (!stream) abort();
    unsigned char head[wqb::kPageFileHeadBytes];
    ok = container.Read(stream, tz, head);
  }
  ~Reading() { fclose(stream); }
  // Everything the reader reads of page `index`, as bytes.
  std::string Page(int index) {
    if (!container.PageFits(index, SIZE_MAX)) return "unreadable";
    const wqb::PageEntry& page = container.Page(index);
    std::string out = Bytes(page.dataOffset, wqb::PageStreamBytes(page));
    for (const wqb::PagePicture& p : container.PictureRecords(index)) {
      out.append(reinterpret_cast<const char*>(&p.record), sizeof p.record);
      if (p.readable) out += Bytes(p.record.offset, p.record.size);
    }
    for (const wqb::GlyphRecord& g : container.GlyphRecords(index)) {
      out.append(reinterpret_cast<const char*>(&g), sizeof g);
      if (g.width) out += Bytes(g.offset, g.size);
    }
    return out;
  }
  std::string Bytes(uint64_t offset, size_t size) {
    std::string data(size, '\0');
    FUZZ_CHECK(size == 0 || container.ReadAt(offset, &data[0], size));
    return data;
  }

  FuzzFile file;
  FILE* stream;
  wqb::ContainerFile container;
  bool ok = false;
};

bool SameTables(const download::DocumentTables& a, const download::DocumentTables& b) {
  return a.length == b.length && memcmp(&a.header, &b.header, sizeof a.header) == 0 &&
         a.pages.size() == b.pages.size() &&
         (a.pages.empty() ||
          memcmp(a.pages.data(), b.pages.data(), a.pages.size() * sizeof a.pages[0]) == 0);
}

void Download(const uint8_t* data, size_t size, bool tz, uint64_t sent) {
  Copier server(data, size, sent);
  download::DocumentTables tables;
  std::string error;
  if (!download::CopyHeaderParts(server, tz, size, &tables, &error)) {
    FUZZ_CHECK(!error.empty() || server.failed);
    return;
  }
  FUZZ_CHECK(error.empty());
  FUZZ_CHECK(tables.length == size && tables.pages.size() == tables.header.pageCount);

  // Opened again, the header parts come from the local copy.
  Copier cache(server.local.data(), size, size);
  download::DocumentTables again;
  FUZZ_CHECK(download::CopyHeaderParts(cache, tz, size, &again, &error));
  FUZZ_CHECK(SameTables(tables, again));

  const int count = static_cast<int>(tables.header.pageCount);
  download::PageQueue queue;
  queue.Reset(count);
  FUZZ_CHECK(queue.PageCount() == count);
  if (count > 0) FUZZ_CHECK(!queue.IsReady(count, true));
  std::atomic<bool> stop{false};
  MemoryRecord record;
  int fetches = 0;
  const int failed = download::ServePages(queue, stop, record, [&](int page) {
    FUZZ_CHECK(page >= 1 && page <= count);
    if (++fetches >= kPagesFetched) stop = true;
    return download::CopyPageParts(server, tables, page - 1);
  });
  if (failed) FUZZ_CHECK(server.failed);
  for (int page = 1; page <= count; ++page) {
    if (queue.IsFailed(page)) FUZZ_CHECK(!record.Recorded(page) && !queue.IsReady(page, false));
  }
  for (int page : record.pages) FUZZ_CHECK(queue.IsReady(page, false));

  Reading original(tz ? ".tz" : ".wqb", data, size, tz);
  Reading copy(tz ? ".copy.tz" : ".copy.wqb", server.local.data(), size, tz);
  FUZZ_CHECK(original.ok && copy.ok);
  download::DocumentTables read;
  read.length = original.container.Length();
  read.header = original.container.Header();
  for (int i = 0; i < original.container.PageCount(); ++i)
    read.pages.push_back(original.container.Page(i));
  FUZZ_CHECK(SameTables(tables, read));
  for (int page : record.pages) FUZZ_CHECK(original.Page(page - 1) == copy.Page(page - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t last = size > 0 ? data[size - 1] : 0;
  const uint64_t sent = last & 0x80 ? size * uint64_t(last & 0x7F) / 128 : size;
  Download(data, size, false, sent);
  Download(data, size, true, sent);
  return 0;
}
