// Mutated documents through Reader.dll, as the viewer calls it: for each of
// WQB, TZ, HOV and PDF, at least 1,000 mutations of the sample and the fixture
// documents are opened, every page turned, drawn (screen and printer) and
// selected in both modes. No call may fault, even inside the library's
// fault guard (a vectored handler sees every fault first), no selection
// may write past its buffer, and no document may take longer than the
// bound. A failing case's file is kept in the working folder.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ContainerFixture.h"
#include "DibCanvas.h"
#include "FaultGuard.h"
#include "FlatApi.h"
#include "HovWriter.h"
#include "Image.h"
#include "JbigPicture.h"
#include "Mutator.h"
#include "PdfFixture.h"
#include "TestFiles.h"

namespace {

using Bytes8 = std::vector<unsigned char>;

const int kMutationsPerFormat = 1000;
const int kPagesPerDocument = 6;
// Compared with GetTickCount differences by the watchdog thread.
const DWORD kBoundMs = 20000;  // per document
// The length told to SelectText; the real buffer is 64 bytes longer.
const int kSelectionBytes = 65536;

// Faults seen by the vectored handler, inside the fault guard or not.
volatile LONG g_faults = 0;
// Code and address describe only the latest fault; g_faults is what tells whether one happened.
volatile DWORD g_faultCode = 0;
void* volatile g_faultAddress = nullptr;

// Counts hardware-style faults only. Other exceptions, such as C++ throws, pass by uncounted,
// since a library may throw and catch them in normal work.
LONG CALLBACK SeeFault(EXCEPTION_POINTERS* e) {
  switch (e->ExceptionRecord->ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
      g_faultCode = e->ExceptionRecord->ExceptionCode;
      g_faultAddress = e->ExceptionRecord->ExceptionAddress;
      // Interlocked because a vectored handler runs on whichever thread faulted.
      InterlockedIncrement(&g_faults);
      break;
    default:
      break;
  }
  // The search goes on, so the library's own guard still handles the fault as it would without
  // this handler.
  return EXCEPTION_CONTINUE_SEARCH;
}

// The module a code address lies in.
std::string ModuleOf(void* address) {
  HMODULE module = nullptr;
  // Stays "?" when no module holds the address, as after a jump into data.
  char name[MAX_PATH] = "?";
  // The flags make the name argument an address to look up and leave the module's reference count
  // alone, so no FreeLibrary is owed.
  if (GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCSTR>(address), &module))
    GetModuleFileNameA(module, name, sizeof name);
  return name;
}

// Ends the program when one document takes longer than the bound.
struct Watchdog {
  // Set by the test thread and polled by the watchdog thread. The fields started and what must be
  // filled in while busy is 0, because they are read once it is set.
  volatile LONG busy = 0;
  volatile DWORD started = 0;
  char what[512] = "";

  static DWORD WINAPI Run(void* self) {
    Watchdog& w = *static_cast<Watchdog*>(self);
    for (;;) {
      Sleep(250);
      // The unsigned difference survives the wrap of the tick counter: started at 0xFFFFFF00 and
      // read at 0x00000100, it gives 512 ms.
      if (w.busy && GetTickCount() - w.started > kBoundMs) {
        fprintf(stderr, "hang: %s took longer than %lu ms\n", w.what, kBoundMs);
        fflush(stderr);
        // Ends the process at once, without destructors or exit handlers that might wait for the
        // stuck thread; hence the flush just before.
        TerminateProcess(GetCurrentProcess(), 3);
      }
    }
  }
};

// Installs the fault handler and the watchdog thread on the first call only; a second handler
// would count each fault twice. The static object lives as long as the thread that reads it.
Watchdog& Watch() {
  static Watchdog w;
  static bool started = false;
  if (!started) {
    started = true;
    // The 1 puts the handler at the front of the vectored handlers, and those run before any
    // frame-based __except.
    AddVectoredExceptionHandler(1, SeeFault);
    // Closing the handle does not stop the thread; it runs until the process ends.
    CloseHandle(CreateThread(nullptr, 0, Watchdog::Run, &w, 0, nullptr));
  }
  return w;
}

// The selection buffer with a guard stretch behind it.
bool SelectionStaysInside(CReader* doc, RECT r, unsigned mode) {
  static std::vector<char> buffer(kSelectionBytes + 64);
  // The whole buffer is filled, not just the guard stretch, so the zero looked for at buffer[n]
  // below must have been written by this call.
  memset(buffer.data(), 0x5A, buffer.size());
  const int n = Flat().SelectText(doc, &r, mode, buffer.data(), kSelectionBytes);
  for (int i = kSelectionBytes; i < kSelectionBytes + 64; ++i)
    if (buffer[i] != 0x5A) return false;
  // The count excludes the terminator: 5 needs a zero at buffer[5], and 65536 fails because no
  // room was left for it. With 0 the buffer may be untouched.
  return n >= 0 && n < kSelectionBytes && (n == 0 || buffer[n] == 0);
}

// A document that is refused keeps inside true, so a clean refusal is not a failure.
struct Outcome {
  bool opened = false;
  bool inside = true;  // every selection stayed inside its buffer
};

// Everything the viewer does with a document.
Outcome Exercise(const std::string& path, DibCanvas& canvas) {
  Outcome outcome;
  CReader* doc = Flat().Open(path.c_str());
  if (!doc) return outcome;
  outcome.opened = true;
  bool& ok = outcome.inside;
  tagTZ_CONTENT_HEADER header = {};
  // The count may come from mutated bytes; the cap keeps a wild value from asking for a huge
  // vector.
  if (Flat().GetCatalogHeader(doc, &header) && header.nCount > 0 && header.nCount <= 4096) {
    std::vector<tagTZ_CONTENT_ITEM> items(header.nCount);
    Flat().GetCatalogItem(doc, int(header.nCount), items.data());
  }
  const int pages = Flat().GetPageCount(doc);
  const RECT all = {0, 0, canvas.width(), canvas.height()};
  // On the 640 x 480 canvas this is left 213, top 40, right 640, bottom 240.
  const RECT part = {canvas.width() / 3, 40, canvas.width(), canvas.height() / 2};
  // The page count can be mutated too, so the cap bounds the work; a count of 0 or -1 skips the
  // loop.
  for (int page = 1; page <= pages && page <= kPagesPerDocument; ++page) {
    if (!Flat().GetPage(doc, page)) continue;
    Flat().GetCurPageSize(doc);
    // Odd pages are drawn at 75 %, even ones at 150 %.
    Flat().SetScale(doc, page % 2 ? 75 : 150);
    Flat().ReDraw(doc, 1);
    // Page 2 gives {14, -26}, so both signs of offset are tried.
    POINT offset = {page * 7, -page * 13};
    Flat().SetViewOffset(doc, &offset);
    Flat().Draw(doc, nullptr, canvas.dc(), 0);
    Flat().GetBitmapHandle(doc);
    // The &= keeps an earlier failure, so one bad selection marks the document whatever the later
    // ones do.
    ok &= SelectionStaysInside(doc, all, 0) && SelectionStaysInside(doc, all, 1);
    ok &= SelectionStaysInside(doc, part, 0) && SelectionStaysInside(doc, part, 1);
    Flat().ReDraw(doc, 1);
    Flat().Draw(doc, nullptr, canvas.dc(), 1);
  }
  // Changes both settings after pages have been drawn, then draws page 1 again, so the switch
  // meets a reader already in use.
  Flat().SetBig5(doc, 1);
  Flat().ShowPicture(doc, 0);
  if (pages > 0 && Flat().GetPage(doc, 1)) {
    Flat().Draw(doc, nullptr, canvas.dc(), 0);
    ok &= SelectionStaysInside(doc, all, 0) && SelectionStaysInside(doc, all, 1);
  }
  Flat().ShowPicture(doc, 1);
  Flat().SetBig5(doc, 0);
  Flat().Close(doc);
  return outcome;
}

// Runs `count` mutations spread over the base documents.
void RunMutations(const char* format, const char* extension, const std::vector<Bytes8>& bases,
                  int count) {
  // Also protects the i % bases.size() below from dividing by zero.
  ASSERT_FALSE(bases.empty());
  Watchdog& watch = Watch();
  DibCanvas canvas(640, 480);
  const std::string path = std::string("mutated_") + format + extension;
  int failures = 0, opened = 0;
  // Five failures end the run, which limits the kept files and the output.
  for (int i = 0; i < count && failures < 5; ++i) {
    // Bases take turns: with 5 of them, case 7 uses base 2.
    const Bytes8& base = bases[i % bases.size()];
    std::string what;
    // The first cases run each base unchanged; with 5 bases, case 5 is the first mutation. The
    // case number is the seed, so a reported case can be made again from its number and base.
    Bytes8 bytes = i < int(bases.size()) ? base : Mutator(uint32_t(i)).Mutate(base, &what);
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    snprintf(watch.what, sizeof watch.what, "%s case %d (base %d: %s)", format, i,
             int(i % bases.size()), what.c_str());
    const LONG faultsBefore = g_faults;
    // The start time must be set before busy; the other way round, the watchdog could measure from
    // an older document and end the program.
    watch.started = GetTickCount();
    watch.busy = 1;
    const Outcome outcome = Exercise(path, canvas);
    watch.busy = 0;
    opened += outcome.opened;
    // Compares the counter rather than a return value, because a fault caught inside the library
    // leaves no trace in its results.
    if (g_faults != faultsBefore || !outcome.inside) {
      ++failures;
      const std::string kept =
          std::string("failed_") + format + "_" + std::to_string(i) + extension;
      // Written under its own name because the working file is overwritten by the next case.
      WriteFileBytes(kept, bytes);
      char fault[64] = "a selection wrote past its buffer";
      if (g_faults != faultsBefore) snprintf(fault, sizeof fault, "fault 0x%08lX", g_faultCode);
      ADD_FAILURE() << watch.what << ": " << fault << " in " << ModuleOf(g_faultAddress)
                    << "; file kept as " << kept;
    }
  }
  remove(path.c_str());
  printf("%s: %d documents, %d of them opened\n", format, count, opened);
}

// A JBIG picture block of a bilevel picture with a black frame.
std::string JbigPicture(unsigned short width, unsigned short height) {
  // CImage takes the height first.
  CImage image(height, width);
  // Sets a frame 4 pixels wide, leftmost pixel in the highest bit: x = 10 falls in byte 1 with
  // mask 0x80 >> 2 = 0x20.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (x < 4 || y < 4 || x >= width - 4 || y >= height - 4)
        image.bits[y * image.bytesPerLine + x / 8] |= 0x80 >> (x % 8);
  // Leaves 4096 bytes beyond the raw size, for a block that comes out larger than its picture.
  std::vector<unsigned char> block(image.dataSize + 4096);
  unsigned long n = JBIGEncodePicture(image, block.data(), (unsigned long)block.size());
  return std::string(reinterpret_cast<char*>(block.data()), n);
}

std::vector<uint16_t> PictureCommand(uint16_t id, uint16_t x, uint16_t y) {
  std::vector<uint16_t> w = {0x800A, id, x, y, 742, 742, 'P', 'I', 'C', 0, 0, 0, 0, 0};
  return w;
}

// Containers of the fixture writer: text of both families' special codes,
// rules, pictures, a glyph image, a catalogue.
std::vector<Bytes8> Containers(bool tz) {
  // Two versions times two docType settings give 4 containers.
  std::vector<Bytes8> out;
  for (uint32_t version : {200u, 400u}) {
    fixture::ContainerPage page;
    page.stream.Cmd(0x8070, {100}).Cmd(0x8071, {100}).Words(PictureCommand(1, 742, 742));
    // Characters step 300 units to the right: the first at 742, the eighth at 742 + 7 * 300 =
    // 2842.
    uint16_t x = 742;
    for (uint16_t code : {0xD6D0, 0xCEC4, 0x8E81, 0x90A1, 0xA0A1, 0xFDA1, 0xB0A1, 0xA3C1}) {
      page.stream.Cmd(0x8001, {3000}).Char(x, code);
      x = uint16_t(x + 300);
    }
    page.stream.Cmd(0x8006, {1, 742, 4000, 5000, 4000}).Cmd(0x8017, {0, 742, 4500, 3000, 5500});
    page.stream.EndPage();
    page.pictures = {{0, JbigPicture(96, 64)}};
    page.glyphs = {{0xFDA1, 24, 24, fixture::BlackGlyphRows(24, 24)}};
    // Copied after the first page is complete, so the two differ only in flag.
    fixture::ContainerPage second = page;
    second.flag = 0;
    fixture::Container c;
    c.tz = tz;
    c.version = version;
    c.catalog = {{"\xB5\xDA\xD2\xBB\xD5\xC2", "1", 1}, {"\xB5\xDA\xB6\xFE\xD5\xC2", "2", 2}};
    c.pages = {page, second};
    std::string s = fixture::Bytes(c);
    out.emplace_back(s.begin(), s.end());
    // Builds the same container once more with only docType changed.
    c.docType = 1;
    s = fixture::Bytes(c);
    out.emplace_back(s.begin(), s.end());
  }
  return out;
}

std::vector<Bytes8> HovDocuments() {
  std::vector<Bytes8> out;
  for (int lists : {1, 2}) {
    HovWriter w;
    uint16_t font = w.AddFont(-16, 700, "\xCB\xCE\xCC\xE5");
    uint16_t image = w.AddObject(MakeDib24({{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}}));
    std::vector<std::vector<uint16_t>> pageLists(lists);
    const char* contents[] = {
        "w 2 RG 255 0 0 rg 0 0 255 m 10 10 l 200 10 l 200 200 S re 20 20 50 40 f",
        "Tf F1 12 Td 72 144 Tj (\xD6\xD0\xCE\xC4 text) Tc 0.5 Tj (more)",
        "SM Im1 10 20 30 40 c 1 2 3 4 5 6 7 8 S CIR 10 10 40 40 B pie 1 2 3 4 5 6 7 8 f",
    };
    int n = 0;
    // Pages are dealt out in turn: with two lists, the first and third go to list 0 and the second
    // to list 1.
    for (const char* c : contents) {
      pageLists[n++ % lists].push_back(
          w.AddPage(595, 842, w.AddContent(c), {{kHovFontType, font, "F1"}, {1, image, "Im1"}}));
    }
    w.SetPageLists(pageLists);
    if (lists == 2) w.chunkSizes = {2, 3};
    out.push_back(w.Build());
  }
  return out;
}

// Files of the outside producers, a nested page tree of the fixture
// writer, and a PVX file (a PDF behind its header) with a catalogue.
std::vector<Bytes8> PdfDocuments() {
  std::vector<Bytes8> out;
  for (const char* name : {"ps2pdf.pdf", "qpdf-qdf.pdf", "incremental.pdf"}) {
    Bytes8 bytes;
    // An unreadable file is left out here; the count check in the Pdf test then fails.
    if (ReadFileBytes(pdffix::ProducerFolder() + name, &bytes)) out.push_back(bytes);
  }
  pdffix::PdfWriter w;
  w.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
  // The root's Count of 3 counts the leaf pages 3, 7 and 11, not its two direct kids. Pages 3 and
  // 11 inherit this MediaBox, page 7 has its own, and page 11 has no Contents.
  w.Object(2, "<< /Type /Pages /Kids [3 0 R 10 0 R] /Count 3 /MediaBox [0 0 595 842] >>");
  w.Object(3, "<< /Type /Page /Parent 2 0 R /Contents 20 0 R >>");
  w.Object(10, "<< /Type /Pages /Parent 2 0 R /Kids [7 0 R 11 0 R] /Count 2 >>");
  w.Object(7, "<< /Type /Page /Parent 10 0 R /MediaBox [0 0 300 200] /Contents [20 0 R] >>");
  w.Object(11, "<< /Type /Page /Parent 10 0 R /CropBox [10 10 200 100] >>");
  w.Object(20, pdffix::PdfWriter::Stream("", "0 0 m 100 100 l S"));
  w.Xref();
  out.emplace_back(w.Bytes().begin(), w.Bytes().end());
  pdffix::PvxOptions options;
  options.catalogue = pdffix::PvxCatalogue({{"\xB5\xDA\xD2\xBB\xD5\xC2", "1", 1}});
  const std::string pvx = pdffix::PvxFile(w.Bytes(), options);
  out.emplace_back(pvx.begin(), pvx.end());
  return out;
}

// Tests the detector itself: if faults caught by the guard went unseen, the mutation tests would
// pass without proving anything.
TEST(MutatedDocuments, FaultsInsideTheGuardAreSeen) {
  Watch();
  const LONG before = g_faults;
  // Volatile keeps the compiler from dropping the write.
  EXPECT_FALSE(fault::Guard([] { *static_cast<volatile int*>(nullptr) = 1; }));
  EXPECT_EQ(g_faults, before + 1);
  EXPECT_EQ(g_faultCode, DWORD(EXCEPTION_ACCESS_VIOLATION));
}

TEST(MutatedDocuments, Wqb) {
  std::vector<Bytes8> bases = Containers(false);
  Bytes8 sample;
  ASSERT_TRUE(ReadFileBytes("samples/sample.wqb", &sample));
  // Put in front, so case 0 is the untouched sample.
  bases.insert(bases.begin(), sample);
  RunMutations("wqb", ".wqb", bases, kMutationsPerFormat);
}

TEST(MutatedDocuments, Tz) { RunMutations("tz", ".tz", Containers(true), kMutationsPerFormat); }

TEST(MutatedDocuments, Hov) { RunMutations("hov", ".hov", HovDocuments(), kMutationsPerFormat); }

TEST(MutatedDocuments, Pdf) {
  std::vector<Bytes8> bases = PdfDocuments();
  // Three producer files, the nested tree and the PVX file; fails if a producer file could not be
  // read, instead of testing less unnoticed.
  ASSERT_EQ(bases.size(), 5u);
  RunMutations("pdf", ".pdf", bases, kMutationsPerFormat);
}

}  // namespace
