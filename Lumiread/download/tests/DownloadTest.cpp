// The downloader through Wine's WinInet against a real HTTP server on
// 127.0.0.1: whole downloads, the wanted page first, each fault with its
// message, what a broken download leaves for the next visit, and closing
// while the server stalls.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ContainerFixture.h"
#include "DownLoad.h"
#include "HozServer.h"
#include "RemoteDocument.h"
#include "TempFolder.h"
#include "WaitFor.h"

namespace {

using fixture::Container;
using fixture::ContainerPage;
using fixture::GlyphData;
using fixture::PictureData;

const int kPages = 5;

// The shortcut's question answered by the test.
class TestDownLoad : public CDownLoad {
 public:
  explicit TestDownLoad(const std::string& cache, BOOL replace = FALSE) : replace_(replace) {
    SetCacheFolder(cache.c_str());
    SetTimeout(1500);
  }
  int asked = 0;

 protected:
  BOOL AskReplace(const char*) override {
    ++asked;
    return replace_;
  }

 private:
  BOOL replace_;
};

// Five pages of a version 200 document, each with a stream of some
// kilobytes, a picture and a glyph image.
Container Document(bool tz) {
  Container c;
  c.tz = tz;
  c.version = 200;
  for (int i = 0; i < kPages; ++i) {
    ContainerPage p;
    p.stream.Cmd(0x8001, {300});
    for (int k = 0; k < 2000; ++k)
      p.stream.Char(static_cast<uint16_t>(100 + k % 50), 0xB0A1 + k % 90);
    p.stream.EndPage();
    p.pictures = {PictureData{1, std::string(3000 + i, static_cast<char>('a' + i))}};
    p.glyphs = {GlyphData{0xFEA1, 16, 16, fixture::BlackGlyphRows(16, 16)}};
    c.pages.push_back(p);
  }
  return c;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

const int kWaitMs = 15000;  // for the download thread

class DownloadRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = TempFolder() + "hoz-download\\";
    ::CreateDirectoryA(root.c_str(), nullptr);
    wqb = fixture::Bytes(Document(false));
    WriteAll(root + "doc.wqb", wqb);
    WriteAll(root + "doc.tz", fixture::Bytes(Document(true)));
    std::string damaged = wqb;
    fixture::PutU32(damaged, 8, 0x10000000);  // page count
    WriteAll(root + "damaged.wqb", damaged);
    server = new HozServer;
    ASSERT_TRUE(server->Start(root));
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(server && server->port());
    cache = root + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
    for (const char* name : {"doc.wqb", "doc.wqb.log", "doc.tz", "doc.tz.log", "trace.log"})
      ::DeleteFileA((cache + name).c_str());
    ::RemoveDirectoryA(cache.c_str());
    ::SetEnvironmentVariableA("TRACEWELL_LOG", (root + "trace.log").c_str());
    ::DeleteFileA((root + "trace.log").c_str());
  }

  // Writes a shortcut; an empty URL or type leaves its line out.
  std::string Shortcut(const std::string& url, const std::string& type) {
    std::string path = root + "link.hoz";
    std::string text = "[TARGET]\r\n";
    if (!url.empty()) text += "URL=" + url + "\r\n";
    if (!type.empty()) text += "DOCTYPE=" + type + "\r\n";
    WriteAll(path, text);
    return path;
  }
  // The byte where page `page` (from 1) of the document begins.
  static uint32_t PageOffset(int page) {
    uint32_t entry = fixture::PageTableOffset(Document(false)) + 20 * (page - 1);
    const auto* p = reinterpret_cast<const unsigned char*>(wqb.data() + entry);
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  }
  int StateValue(const std::string& copy, const char* key) {
    return static_cast<int>(
        ::GetPrivateProfileIntA("Information", key, -1, (copy + ".log").c_str()));
  }
  // The pages (from 1) for which has(page) holds, as "1,2,...".
  template <class P>
  static std::string Pages(P has) {
    std::string pages;
    for (int page = 1; page <= kPages; ++page) {
      if (!has(page)) continue;
      pages += (pages.empty() ? "" : ",") + std::to_string(page);
    }
    return pages;
  }
  // The pages recorded complete.
  std::string Recorded(const std::string& copy) {
    return Pages(
        [&](int page) { return StateValue(copy, ("Page" + std::to_string(page)).c_str()) == 1; });
  }
  std::string Ready(CDownLoad& d) {
    return Pages([&](int page) { return d.IsPageReady(page, 0) != 0; });
  }
  std::string Lost(CDownLoad& d) {
    return Pages([&](int page) { return d.IsPageLost(page) != FALSE; });
  }
  // A first visit that copies the whole document into the cache.
  void FetchWholeCopy() {
    TestDownLoad d(cache);
    ASSERT_TRUE(d.OpenShortcut(Shortcut(server->Url("doc.wqb"), "WQB").c_str()));
    ASSERT_TRUE(AllReady(d));
  }
  bool AllReady(CDownLoad& d) {
    return WaitFor([&] { return Ready(d) == "1,2,3,4,5"; }, kWaitMs);
  }
  std::vector<std::string> RequestsSince(size_t mark) {
    std::vector<std::string> all = server->Requests();
    return std::vector<std::string>(all.begin() + std::min(mark, all.size()), all.end());
  }
  static std::string Request(const std::string& path, uint32_t from) {
    return "/" + path + " " + (from ? std::to_string(from) : "-");
  }
  std::string Trace() { return ReadAll(root + "trace.log"); }

  static std::string root, wqb;
  static HozServer* server;
  std::string cache;
};

std::string DownloadRun::root, DownloadRun::wqb;
HozServer* DownloadRun::server = nullptr;

TEST_F(DownloadRun, IdleDownloaderHasEveryPageReady) {
  TestDownLoad d(cache);
  EXPECT_EQ(1, d.IsPageReady(1, 1));
  EXPECT_EQ(1, d.IsPageReady(1000, 0));
  EXPECT_FALSE(d.IsPageLost(1));
}

TEST_F(DownloadRun, WholeDocumentArrivesByteForByte) {
  struct Case {
    std::string url, type, name;
  } cases[] = {
      {server->Url("doc.wqb"), "WQB", "doc.wqb"},
      {server->Url("doc.tz"), "TZ", "doc.tz"},
      // Without a scheme the address is taken as HTTP.
      {server->Url("doc.wqb?visit=3").substr(7), "NEWWQB", "doc.wqb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string copy = cache + c.name;
    ::DeleteFileA(copy.c_str());
    ::DeleteFileA((copy + ".log").c_str());
    {
      TestDownLoad d(cache);
      ASSERT_TRUE(d.OpenShortcut(Shortcut(c.url, c.type).c_str())) << d.GetErrorText();
      EXPECT_EQ(copy, std::string(d.GetCachePath()));
      EXPECT_EQ(0, d.asked);
      EXPECT_TRUE(AllReady(d));
      CString failure;
      EXPECT_FALSE(d.HasFailed(&failure)) << failure;
    }
    EXPECT_EQ(ReadAll(root + c.name), ReadAll(copy));
    EXPECT_EQ(1, StateValue(copy, "FileHeader"));
    EXPECT_EQ("1,2,3,4,5", Recorded(copy));
  }
  // The cache folder was made; every page left a line in the log.
  EXPECT_NE(std::string::npos, Trace().find("PageIndex=5,time="));
}

TEST_F(DownloadRun, WantedPageComesNext) {
  size_t mark = server->Requests().size();
  // Everything from page 1 on trickles in.
  std::string url = server->Url("doc.wqb?mode=slow&rate=2048&at=" + std::to_string(PageOffset(1)));
  TestDownLoad d(cache);
  ASSERT_TRUE(d.OpenShortcut(Shortcut(url, "WQB").c_str())) << d.GetErrorText();
  EXPECT_EQ(0, d.IsPageReady(5, 1));
  // Slow is not lost.
  EXPECT_FALSE(d.IsPageLost(5));
  ASSERT_TRUE(WaitFor([&] { return d.IsPageReady(5, 0) != 0; }, kWaitMs));
  EXPECT_EQ(0, d.IsPageReady(2, 0));
  ASSERT_TRUE(AllReady(d));
  // The worker has ended with every page there.
  for (int page = 1; page <= kPages; ++page) EXPECT_FALSE(d.IsPageLost(page)) << page;
  std::vector<std::string> requests = RequestsSince(mark);
  ASSERT_EQ(3u, requests.size());
  EXPECT_EQ(Request("doc.wqb", 0), requests[0]);
  EXPECT_EQ(Request("doc.wqb", PageOffset(5)), requests[1]);
  // Page 1 was either fetched before page 5 or right after it.
  EXPECT_TRUE(requests[2] == Request("doc.wqb", PageOffset(2)) ||
              requests[2] == Request("doc.wqb", PageOffset(1)))
      << requests[2];
}

TEST_F(DownloadRun, OpeningFaultsEndInTheirMessage) {
  const std::string at100 = "&at=100";
  struct Case {
    std::string url, type, message;
  } cases[] = {
      {"", "WQB", "names no URL"},
      {server->Url("doc.wqb"), "", "names no WQB or TZ document"},
      {server->Url("doc.wqb"), "PDF", "names no WQB or TZ document"},
      {server->Url("doc.wqb"), "wqb", "names no WQB or TZ document"},
      {"ftp://127.0.0.1/doc.wqb", "WQB", "Failed to parse the URL"},
      {"http://user@127.0.0.1/doc.wqb", "WQB", "Failed to parse the URL"},
      {server->Url("docs/"), "WQB", "names no file that can be kept in the cache folder"},
      {server->Url("docs/.."), "WQB", "names no file that can be kept in the cache folder"},
      {server->Url("a\\..\\..\\x.wqb"), "WQB",
       "names no file that can be kept in the cache folder"},
      {server->Url("CON.wqb"), "WQB", "names no file that can be kept in the cache folder"},
      {server->Url("doc.pdf"), "WQB", "names no WQB or TZ document"},
      {server->Url("doc.wqb"), "TZ", "does not match"},
      {server->Url("doc.tz"), "WQB", "does not match"},
      {server->Url("doc.wqb?mode=404"), "WQB", "Not open request!"},
      {server->Url("doc.wqb?mode=302"), "WQB", "Not open request!"},
      {"http://127.0.0.1:1/doc.wqb", "WQB", "Not open request!"},
      {server->Url("doc.wqb?mode=chunked"), "WQB", "无法得到文件长度!"},
      {server->Url("doc.wqb?mode=short" + at100), "WQB",
       "Failed to download the header of doc.wqb: The server ended the document at byte 100"},
      {server->Url("doc.wqb?mode=reset" + at100), "WQB",
       "Failed to download the header of doc.wqb"},
      {server->Url("doc.wqb?mode=stall" + at100), "WQB",
       "Failed to download the header of doc.wqb"},
      {server->Url("damaged.wqb"), "WQB", "the page table does not fit in the document"},
  };
  for (const Case& c : cases) {
    TestDownLoad d(cache, TRUE);
    EXPECT_EQ(0, d.OpenShortcut(Shortcut(c.url, c.type).c_str())) << c.url;
    std::string error = d.GetErrorText().str();
    EXPECT_NE(std::string::npos, error.find(c.message)) << c.url << ": " << error;
    EXPECT_EQ(0, d.IsPageReady(1, 1)) << c.url;
    EXPECT_TRUE(d.IsPageLost(1)) << c.url;
    // The failure is also in the log.
    EXPECT_NE(std::string::npos, Trace().find(error)) << c.url;
  }
  // The status of a refused request goes to the log only.
  EXPECT_NE(std::string::npos,
            Trace().find("Failed to retrieve a HTTP 200 status, Status Code:404"));
  EXPECT_NE(std::string::npos,
            Trace().find("Failed to retrieve a HTTP 200 status, Status Code:302"));
  // Nothing was written outside the cache folder.
  EXPECT_FALSE(FileExists(root + "x.wqb"));
}

// A page that does not arrive whole is neither ready nor recorded; the
// next visit fetches only what is missing.
TEST_F(DownloadRun, PageFaultsLeaveTheRestForTheNextVisit) {
  struct Case {
    const char* fault;
    const char* message;
    const char* nextVisit;
  } cases[] = {
      {"short", "The server ended the document at byte", "range"},
      {"reset", "Failed to download page 3", "norange"},
      {"stall", "Failed in call to InternetReadFile", "range"},
  };
  const std::string copy = cache + "doc.wqb";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    ::DeleteFileA(copy.c_str());
    ::DeleteFileA((copy + ".log").c_str());
    std::string at = std::to_string(PageOffset(3) + 100);
    {
      TestDownLoad d(cache);
      std::string url = server->Url(std::string("doc.wqb?mode=") + c.fault + "&at=" + at);
      ASSERT_TRUE(d.OpenShortcut(Shortcut(url, "WQB").c_str())) << d.GetErrorText();
      CString failure;
      ASSERT_TRUE(WaitFor([&] { return d.HasFailed(&failure) != FALSE; }, kWaitMs));
      EXPECT_NE(std::string::npos, std::string(failure).find("Failed to download page 3: "))
          << failure;
      EXPECT_NE(std::string::npos, std::string(failure).find(c.message)) << failure;
      // The worker goes on with pages 4 and 5, which this server never
      // sends either; each ends after its tries.
      EXPECT_TRUE(WaitFor([&] { return Lost(d) == "3,4,5"; }, 4 * kWaitMs)) << Lost(d);
      EXPECT_EQ("1,2", Ready(d));
      // Asking for a later page changes nothing: the worker has ended.
      EXPECT_EQ(0, d.IsPageReady(4, 1));
      EXPECT_EQ("3,4,5", Lost(d));
    }
    EXPECT_EQ(1, StateValue(copy, "FileHeader"));
    EXPECT_EQ("1,2", Recorded(copy));
    size_t mark = server->Requests().size();
    {
      TestDownLoad d(cache, FALSE);
      std::string url = server->Url(std::string("doc.wqb?mode=") + c.nextVisit);
      ASSERT_TRUE(d.OpenShortcut(Shortcut(url, "WQB").c_str())) << d.GetErrorText();
      EXPECT_EQ(1, d.asked);
      EXPECT_TRUE(AllReady(d));
    }
    // The header came from the copy: one request for the length, one from
    // page 3 on.
    std::vector<std::string> requests = RequestsSince(mark);
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ(Request("doc.wqb", 0), requests[0]);
    EXPECT_EQ(Request("doc.wqb", PageOffset(3)), requests[1]);
    EXPECT_EQ(wqb, ReadAll(copy));
    EXPECT_EQ("1,2,3,4,5", Recorded(copy));
  }
}

// An answer that ends before the bytes asked for is asked again from the
// first byte missing; the bytes that came stay. Each address of this
// test's server breaks its answers once.
TEST_F(DownloadRun, AnAnswerThatEndsEarlyIsAskedAgainFromWhereTheCopyEnds) {
  const uint32_t first = PageOffset(1) + 1534, range = PageOffset(4) + 700;
  const std::string closeFirst = "close=" + std::to_string(first);
  struct Case {
    std::string query;
    std::vector<uint32_t> asked;  // after the first request
  } cases[] = {
      // The first answer closed part way.
      {closeFirst, {first}},
      // Then the answer to the range asked again closed part way.
      {closeFirst + "&rangeclose=" + std::to_string(range), {first, range}},
      // Then a 206 whose Content-Range covers less than was asked.
      {closeFirst + "&rangeshort=" + std::to_string(range), {first, range}},
      // A server that ignores ranges sends it all again.
      {"mode=norange&" + closeFirst, {first}},
  };
  const std::string copy = cache + "doc.wqb";
  int visit = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    ::DeleteFileA(copy.c_str());
    ::DeleteFileA((copy + ".log").c_str());
    ::DeleteFileA((root + "trace.log").c_str());
    size_t mark = server->Requests().size();
    std::string url = server->Url("doc.wqb?visit=" + std::to_string(++visit) + "&" + c.query);
    {
      TestDownLoad d(cache);
      ASSERT_TRUE(d.OpenShortcut(Shortcut(url, "WQB").c_str())) << d.GetErrorText();
      EXPECT_TRUE(AllReady(d));
      CString failure;
      EXPECT_FALSE(d.HasFailed(&failure)) << failure;
    }
    std::vector<std::string> expected = {Request("doc.wqb", 0)};
    for (uint32_t from : c.asked) expected.push_back(Request("doc.wqb", from));
    EXPECT_EQ(expected, RequestsSince(mark));
    EXPECT_EQ(wqb, ReadAll(copy));
    EXPECT_EQ("1,2,3,4,5", Recorded(copy));
    EXPECT_NE(std::string::npos,
              Trace().find("Asking again from byte " + std::to_string(first) + " in 250 ms"));
  }
}

// A page the server never completes fails after a bounded number of tries,
// each after a longer pause; the worker goes on with the pages it can get.
TEST_F(DownloadRun, APageThatNeverCompletesFailsAndTheRestArrive) {
  const std::string copy = cache + "doc.wqb";
  const uint32_t hole = PageOffset(3) + 100;
  size_t mark = server->Requests().size();
  {
    TestDownLoad d(cache);
    std::string url = server->Url("doc.wqb?hole=" + std::to_string(hole));
    ASSERT_TRUE(d.OpenShortcut(Shortcut(url, "WQB").c_str())) << d.GetErrorText();
    EXPECT_TRUE(WaitFor([&] { return Ready(d) == "1,2,4,5"; }, kWaitMs)) << Ready(d);
    EXPECT_TRUE(WaitFor([&] { return Lost(d) == "3"; }, kWaitMs)) << Lost(d);
    EXPECT_EQ(std::vector<int>({3}), d.GetLostPages());
    CString failure;
    ASSERT_TRUE(d.HasFailed(&failure));
    EXPECT_EQ(
        "Failed to download page 3: The server ended the document at byte " + std::to_string(hole),
        std::string(failure));
    // Wanting the failed page does not ask for it again.
    EXPECT_EQ(0, d.IsPageReady(3, 1));
  }
  std::vector<std::string> requests = RequestsSince(mark);
  std::vector<std::string> expected = {Request("doc.wqb", 0)};
  for (int i = 0; i < RemoteDocument::kRetries; ++i) expected.push_back(Request("doc.wqb", hole));
  expected.push_back(Request("doc.wqb", PageOffset(4)));
  EXPECT_EQ(expected, requests);
  for (const char* pause : {" in 250 ms", " in 500 ms", " in 1000 ms"})
    EXPECT_NE(std::string::npos,
              Trace().find("Asking again from byte " + std::to_string(hole) + pause))
        << pause;
  EXPECT_EQ("1,2,4,5", Recorded(copy));
  // The bytes of page 3 before the hole are in the copy, and nothing else
  // of it.
  std::string got = ReadAll(copy);
  ASSERT_EQ(wqb.size(), got.size());
  EXPECT_EQ(wqb.substr(0, hole), got.substr(0, hole));
  EXPECT_EQ(std::string(PageOffset(4) - hole, '\0'), got.substr(hole, PageOffset(4) - hole));

  // The next visit asks for page 3 alone.
  mark = server->Requests().size();
  {
    TestDownLoad d(cache, FALSE);
    ASSERT_TRUE(d.OpenShortcut(Shortcut(server->Url("doc.wqb"), "WQB").c_str()));
    EXPECT_TRUE(AllReady(d));
  }
  EXPECT_EQ(std::vector<std::string>({Request("doc.wqb", 0), Request("doc.wqb", PageOffset(3))}),
            RequestsSince(mark));
  EXPECT_EQ(wqb, ReadAll(copy));
}

// Closing while the worker waits a minute to ask again ends the wait: the
// worker ends within the bound, and asks nothing more.
TEST_F(DownloadRun, ClosingEndsThePauseBeforeTheNextTry) {
  const uint32_t hole = PageOffset(2) + 50;
  auto* d = new TestDownLoad(cache);
  d->SetRetryPause(60000);
  std::string url = server->Url("doc.wqb?hole=" + std::to_string(hole));
  ASSERT_TRUE(d->OpenShortcut(Shortcut(url, "WQB").c_str())) << d->GetErrorText();
  const std::string pausing = "Asking again from byte " + std::to_string(hole) + " in 60000 ms";
  ASSERT_TRUE(WaitFor([&] { return Trace().find(pausing) != std::string::npos; }, kWaitMs));
  size_t asked = server->Requests().size();
  DWORD start = ::GetTickCount();
  d->Disconnect();
  EXPECT_LT(::GetTickCount() - start, CDownLoad::kStopWaitMs + 1000);
  delete d;
  EXPECT_EQ(std::string::npos, Trace().find("still reading"));
  ::Sleep(1500);
  EXPECT_EQ(asked, server->Requests().size());
}

TEST_F(DownloadRun, ARangeFromTheWrongByteIsRefused) {
  const std::string copy = cache + "doc.wqb";
  std::string at = std::to_string(PageOffset(3) + 100);
  {
    TestDownLoad d(cache);
    ASSERT_TRUE(
        d.OpenShortcut(Shortcut(server->Url("doc.wqb?mode=short&at=" + at), "WQB").c_str()));
    CString failure;
    ASSERT_TRUE(WaitFor([&] { return d.HasFailed(&failure) != FALSE; }, kWaitMs));
  }
  TestDownLoad d(cache, FALSE);
  ASSERT_TRUE(d.OpenShortcut(Shortcut(server->Url("doc.wqb?mode=badrange"), "WQB").c_str()));
  CString failure;
  ASSERT_TRUE(WaitFor([&] { return d.HasFailed(&failure) != FALSE; }, kWaitMs));
  EXPECT_NE(std::string::npos, std::string(failure).find("answered the range from byte " +
                                                         std::to_string(PageOffset(3))))
      << failure;
  EXPECT_EQ("1,2", Ready(d));
  EXPECT_EQ("1,2", Recorded(copy));
}

TEST_F(DownloadRun, ReplacingFetchesEverythingAgain) {
  const std::string copy = cache + "doc.wqb";
  ASSERT_NO_FATAL_FAILURE(FetchWholeCopy());
  std::string spoilt = wqb;
  spoilt[PageOffset(2) + 7] ^= 0x55;
  WriteAll(copy, spoilt);
  size_t mark = server->Requests().size();
  {
    TestDownLoad d(cache, TRUE);
    ASSERT_TRUE(d.OpenShortcut(Shortcut(server->Url("doc.wqb"), "WQB").c_str()));
    EXPECT_EQ(1, d.asked);
    ASSERT_TRUE(AllReady(d));
  }
  EXPECT_EQ(std::vector<std::string>({Request("doc.wqb", 0)}), RequestsSince(mark));
  EXPECT_EQ(wqb, ReadAll(copy));
  EXPECT_EQ("1,2,3,4,5", Recorded(copy));
}

TEST_F(DownloadRun, ACopyOfAnotherLengthIsNotReused) {
  const std::string copy = cache + "doc.wqb";
  ASSERT_NO_FATAL_FAILURE(FetchWholeCopy());
  WriteAll(copy, wqb + "more");
  TestDownLoad d(cache, FALSE);
  EXPECT_EQ(0, d.OpenShortcut(Shortcut(server->Url("doc.wqb"), "WQB").c_str()));
  EXPECT_NE(std::string::npos, std::string(d.GetErrorText()).find("does not have the length"))
      << d.GetErrorText();
}

// The record of complete pages goes only once the new copy exists.
TEST_F(DownloadRun, StateStaysWhenTheCopyCannotBeReplaced) {
  const std::string copy = cache + "doc.wqb";
  ASSERT_NO_FATAL_FAILURE(FetchWholeCopy());
  HANDLE held = ::CreateFileA(copy.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  TestDownLoad d(cache, TRUE);
  EXPECT_EQ(0, d.OpenShortcut(Shortcut(server->Url("doc.wqb"), "WQB").c_str()));
  ::CloseHandle(held);
  EXPECT_NE(std::string::npos, std::string(d.GetErrorText()).find("Failed in open file for write"))
      << d.GetErrorText();
  EXPECT_EQ("1,2,3,4,5", Recorded(copy));
}

TEST_F(DownloadRun, ClosingDuringAStallReturnsWithinTheBound) {
  std::string url = server->Url("doc.wqb?mode=stall&at=" + std::to_string(PageOffset(2) + 50));
  auto* d = new TestDownLoad(cache);
  d->SetTimeout(60000);
  ASSERT_TRUE(d->OpenShortcut(Shortcut(url, "WQB").c_str())) << d->GetErrorText();
  ASSERT_TRUE(WaitFor([&] { return d->IsPageReady(1, 0) != 0; }, kWaitMs));
  ::Sleep(300);  // the worker now waits for page 2
  EXPECT_EQ("", Lost(*d));
  DWORD start = ::GetTickCount();
  d->Disconnect();
  EXPECT_LT(::GetTickCount() - start, CDownLoad::kStopWaitMs + 1000);
  // Once the download is ended, no page still missing will come.
  EXPECT_TRUE(d->IsPageLost(2));
  delete d;
}

}  // namespace
