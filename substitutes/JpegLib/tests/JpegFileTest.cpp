// JpegLib.dll as the readers use it: decoding cjpeg's files, writing files
// that decode again, refusing damaged input, leaving COM as it was.
#include "JpegFile.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"
#include "TestImages.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Decodes and keeps the library's buffer only as long as needed.
struct Decoded {
  bool ok = false;
  UINT width = 0, height = 0;
  Bytes rgb;
};

// The stream comes in by value because the library takes a non-const pointer, so a test's own
// bytes stay untouched. An empty stream goes in as a null pointer with length 0. On success the
// pixels are copied out and the library's buffer goes back through FreeBuf, so callers hold
// nothing that needs releasing.
Decoded Decode(Bytes stream) {
  Decoded d;
  // Neither size starts at 0, so a later check for 0 after a refusal proves that the library
  // itself cleared them.
  d.width = d.height = 12345;
  BYTE* rows = JpegFile::JpegBufferStreamToRGB(stream.empty() ? nullptr : stream.data(),
                                               static_cast<UINT>(stream.size()), d.width, d.height);
  if (rows) {
    d.ok = true;
    // Rows are taken as packed, three bytes per pixel with no padding: 37 x 23 pixels give 2553
    // bytes.
    d.rgb.assign(rows, rows + static_cast<size_t>(d.width) * d.height * 3);
    JpegFile::FreeBuf(rows);
  }
  return d;
}

// The path is relative, so this works only while the current folder is the one the tests were
// started in.
Bytes Fixture(const std::string& name) {
  return testimg::ReadBytes(std::string(testimg::kFixtures) + name + ".jpg");
}

// Grey samples repeated as R, G, B.
Bytes AsRgb(const testimg::Pnm& p) {
  if (p.components == 3) return p.samples;
  Bytes rgb;
  // One grey sample of 90 becomes 90, 90, 90, since the decoder is expected to return three bytes
  // per pixel for grey files too.
  for (uint8_t v : p.samples) rgb.insert(rgb.end(), {v, v, v});
  return rgb;
}

std::string WrittenName(const std::string& base) {
  // The call fails when the folder already exists, which is the normal case after the first test,
  // so its result is not looked at.
  CreateDirectoryA(testimg::kWritten, NULL);
  return std::string(testimg::kWritten) + base + ".jpg";
}

// Writes `source` through the library. From quality 20 up its rows stay
// beside the file, for the djpeg check that runs after this program to
// compare; below that djpeg only has to read the file.
Bytes WriteAndRead(const std::string& base, const testimg::Pnm& source, int quality) {
  const std::string name = WrittenName(base);
  // Cuts the four characters of ".jpg", so "round-8x8-3.jpg" is paired with "round-8x8-3.pnm".
  const std::string rows = name.substr(0, name.size() - 4) + ".pnm";
  // Leftovers of an earlier run go first. Otherwise an old picture could pass for fresh output, or
  // old rows could be compared with a new file.
  DeleteFileA(name.c_str());
  DeleteFileA(rows.c_str());
  EXPECT_TRUE(JpegFile::RGBToJpegFile(name.c_str(), const_cast<BYTE*>(source.samples.data()),
                                      source.width, source.height, source.components == 3,
                                      quality));
  if (quality >= 20) WriteFileBytes(rows, testimg::FormatPnm(source));
  return testimg::ReadBytes(name);
}

// True when the frame's components do not all share one sampling factor.
bool ChromaSubsampled(const Bytes& jpeg) {
  // Offsets count from the 0xFF of the frame marker: two marker bytes, two of length, one of
  // precision, two each of height and width, then the component count at 9. Each component takes
  // three bytes from 10 on, with its sampling factors in the second, so they lie at 11, 14 and 17.
  // The stream must contain a frame, which the caller knows because the decode succeeded first.
  uint8_t marker;
  const long frame = testimg::FindFrameMarker(jpeg, &marker);
  const int comps = jpeg[frame + 9];
  for (int c = 1; c < comps; ++c)
    if (jpeg[frame + 11 + 3 * c] != jpeg[frame + 11]) return true;
  return false;
}

// The listing includes the "." and ".." entries, so an empty folder gives two names and an empty
// set means that the search itself failed.
std::set<std::string> FilesHere() {
  std::set<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA("*", &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do names.insert(found.cFileName);
  while (FindNextFileA(h, &found));
  FindClose(h);
  return names;
}

TEST(JpegFileDecode, CjpegFilesGiveDjpegsPixels) {
  const auto names = testimg::FixtureNames();
  // Without this check a missing or empty index would let the loop run zero times and the test
  // pass.
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    testimg::Pnm ref;
    ASSERT_TRUE(testimg::ParsePnm(
        testimg::ReadBytes(std::string(testimg::kFixtures) + name + ".pnm"), &ref));
    const Bytes jpeg = Fixture(name);
    const Decoded d = Decode(jpeg);
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.width, ref.width);
    ASSERT_EQ(d.height, ref.height);
    const Bytes expected = AsRgb(ref);
    // Compare reads expected.size() bytes from both buffers, so the sizes must be known to agree
    // before it is called.
    ASSERT_EQ(d.rgb.size(), expected.size());
    const auto diff = testimg::Compare(d.rgb.data(), expected.data(), expected.size());
    if (ChromaSubsampled(jpeg)) {
      // How to widen subsampled colour is the decoder's choice: they part
      // at hard colour edges only.
      EXPECT_LE(diff.largest, 16);
      EXPECT_LT(diff.mean, 1.5);
    } else {
      // Without subsampling there is no widening step to differ in, so only small rounding
      // differences are allowed.
      EXPECT_LE(diff.largest, 2);
      EXPECT_LT(diff.mean, 0.5);
    }
  }
}

TEST(JpegFileEncode, WrittenFilesAreBaselineAndDecodeToTheRows) {
  struct Case {
    uint32_t width, height;
    int components;
  };
  // Sizes of 1, 7, 13, 17 and 129 leave partly filled 8 x 8 blocks at the edges. Several colour
  // widths also give rows that are not a multiple of four bytes: 13 pixels take 39 bytes, so a
  // library that assumed rows padded to 40 would shear the picture and miss the limits below.
  const Case cases[] = {{1, 1, 3},    {8, 8, 3}, {13, 7, 3}, {129, 65, 3},
                        {300, 17, 3}, {1, 1, 1}, {17, 9, 1}, {64, 48, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "/" << c.components);
    const testimg::Pnm source = testimg::Pattern(c.width, c.height, c.components);
    const std::string base = "round-" + std::to_string(c.width) + "x" + std::to_string(c.height) +
                             "-" + std::to_string(c.components);
    const Bytes file = WriteAndRead(base, source, 90);
    uint8_t marker = 0;
    const long frame = testimg::FindFrameMarker(file, &marker);
    // Must stop the test here, because a result of -1 would make the index below point in front of
    // the wanted byte.
    ASSERT_GE(frame, 0);
    EXPECT_EQ(marker, 0xC0);  // baseline
    EXPECT_EQ(file[frame + 9], c.components);
    const Decoded d = Decode(file);
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.width, c.width);
    ASSERT_EQ(d.height, c.height);
    const Bytes expected = AsRgb(source);
    const auto diff = testimg::Compare(d.rgb.data(), expected.data(), expected.size());
    // JPEG is lossy, so the rows come back only roughly. The mean catches shifted rows or swapped
    // colours, while the looser limit on the largest difference leaves room for ringing at the
    // pattern's hard edge.
    EXPECT_LT(diff.mean, 4.0);
    EXPECT_LE(diff.largest, 40);
  }
}

TEST(JpegFileEncode, LowerQualityGivesSmallerFiles) {
  const testimg::Pnm source = testimg::Pattern(160, 120, 3);
  size_t last = 0;
  // The order must run from high to low, since each file is compared with the one before it.
  // Quality 5 is below the limit in WriteAndRead, so no rows are stored for it.
  for (int quality : {95, 60, 20, 5}) {
    const Bytes file = WriteAndRead("quality-" + std::to_string(quality), source, quality);
    ASSERT_FALSE(file.empty());
    // Zero marks the first round, which has nothing to be compared with.
    if (last) {
      EXPECT_LT(file.size(), last) << quality;
    }
    last = file.size();
  }
}

TEST(JpegFileEncode, ReplacesAnExistingFile) {
  const std::string name = WrittenName("replaced");
  // The old content is far longer than the new picture, whose raw rows take just 300 bytes. If the
  // library wrote over the start without cutting the file, the size would stay at 100000.
  WriteFileBytes(name, Bytes(100000, 0x55));
  const testimg::Pnm source = testimg::Pattern(10, 10, 3);
  ASSERT_TRUE(JpegFile::RGBToJpegFile(name.c_str(), const_cast<BYTE*>(source.samples.data()), 10,
                                      10, TRUE, 75));
  const Bytes file = testimg::ReadBytes(name);
  EXPECT_LT(file.size(), 100000u);
  EXPECT_TRUE(Decode(file).ok);
  DeleteFileA(name.c_str());
}

TEST(JpegFileEncode, RefusesBadArgumentsAndWritesNothing) {
  const testimg::Pnm source = testimg::Pattern(4, 4, 3);
  BYTE* rows = const_cast<BYTE*>(source.samples.data());
  const std::string name = WrittenName("refused");
  // Each call is wrapped in a lambda so that differing arguments fit one table. The lambdas
  // capture by reference and run in the loop below, while rows and name are still alive.
  struct Case {
    const char* what;
    std::function<BOOL()> call;
  };
  // The buffer holds 4 x 4 x 3 = 48 bytes, so the oversized cases have to be refused by their
  // sizes before rows are read. A width of 65536 is one more than the format's 16-bit field can
  // hold. 60000 x 60000 grey samples make 3,600,000,000 bytes, which no longer fits a signed
  // 32-bit integer.
  const Case cases[] = {
      {"no name", [&] { return JpegFile::RGBToJpegFile(nullptr, rows, 4, 4, TRUE, 75); }},
      {"empty name", [&] { return JpegFile::RGBToJpegFile("", rows, 4, 4, TRUE, 75); }},
      {"no rows", [&] { return JpegFile::RGBToJpegFile(name.c_str(), nullptr, 4, 4, TRUE, 75); }},
      {"zero width", [&] { return JpegFile::RGBToJpegFile(name.c_str(), rows, 0, 4, TRUE, 75); }},
      {"zero height", [&] { return JpegFile::RGBToJpegFile(name.c_str(), rows, 4, 0, TRUE, 75); }},
      {"width past the format",
       [&] { return JpegFile::RGBToJpegFile(name.c_str(), rows, 65536, 1, TRUE, 75); }},
      {"absurd area",
       [&] { return JpegFile::RGBToJpegFile(name.c_str(), rows, 60000, 60000, FALSE, 75); }},
      {"folder missing",
       [&] { return JpegFile::RGBToJpegFile("no-such-folder\\x.jpg", rows, 4, 4, TRUE, 75); }},
  };
  for (const Case& c : cases) {
    // Deleting before each call keeps a file written by one case from being blamed on the next.
    DeleteFileA(name.c_str());
    EXPECT_FALSE(c.call()) << c.what;
    EXPECT_EQ(GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES) << c.what;
  }
}

TEST(JpegFileEncode, RowsShorterThanTheSizeGiveFalseNotACrash) {
  // A caller's buffer that ends at a page without access behind it.
  SYSTEM_INFO info;
  // The page size is asked for because protection works on whole pages. With pages of 4096 bytes
  // and rows of 3000, the second row already runs into the blocked page, although the call claims
  // 3,000,000 bytes.
  GetSystemInfo(&info);
  BYTE* pages = static_cast<BYTE*>(
      VirtualAlloc(NULL, info.dwPageSize * 2, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(pages, nullptr);
  // VirtualProtect fails without a place to store the former protection, so the variable is needed
  // although it is not read.
  DWORD old;
  VirtualProtect(pages + info.dwPageSize, info.dwPageSize, PAGE_NOACCESS, &old);
  const std::string name = WrittenName("short-rows");
  DeleteFileA(name.c_str());
  EXPECT_FALSE(JpegFile::RGBToJpegFile(name.c_str(), pages, 1000, 1000, TRUE, 75));
  // The fault comes after encoding may have begun, so this also checks that no partial file stays
  // behind.
  EXPECT_EQ(GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES);
  // With MEM_RELEASE the size must be 0, and the whole reservation goes at once, the blocked page
  // included.
  VirtualFree(pages, 0, MEM_RELEASE);
}

TEST(JpegFileDecode, RefusesMissingAndDamagedStreams) {
  const Bytes good = Fixture("colour-37x23");
  ASSERT_FALSE(good.empty());
  Bytes garbage(500);
  // The bytes start 7, 138, so the stream already lacks the 0xFF 0xD8 that opens a JPEG. The fixed
  // formula gives the same garbage on each run.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 131 + 7);
  Bytes noEoi = good;
  // The last two bytes are the EOI marker; the coded data before it stays whole.
  noEoi.resize(noEoi.size() - 2);
  Bytes huge = good;  // a frame of 65535 x 65535 pixels
  uint8_t marker;
  const long frame = testimg::FindFrameMarker(huge, &marker);
  ASSERT_GE(frame, 0);
  // Bytes 5 to 8 of the frame are height and width. At three bytes per pixel the claimed picture
  // needs 12,884,508,675 bytes, more than a 32-bit size can express.
  for (int i = 5; i < 9; ++i) huge[frame + i] = 0xFF;
  Bytes wider = good;  // the frame says 38 pixels, the data holds 37
  // Byte 8 is the low half of the width. The high half is already 0 for a width of 37, so one byte
  // is enough.
  wider[frame + 8] = 38;
  Bytes undefinedTable = good;  // the first component names quantisation table 3
  undefinedTable[frame + 12] = 3;
  struct Case {
    const char* what;
    Bytes stream;
  };
  const Case cases[] = {{"empty", {}},        {"SOI only", {0xFF, 0xD8}},
                        {"garbage", garbage}, {"no EOI", noEoi},
                        {"huge frame", huge}, {"undefined quantisation table", undefinedTable}};
  for (const Case& c : cases) {
    // Decode sets both sizes to 12345 beforehand, so the zeros below have to come from the
    // library.
    const Decoded d = Decode(c.stream);
    EXPECT_FALSE(d.ok) << c.what;
    EXPECT_EQ(d.width, 0u) << c.what;
    EXPECT_EQ(d.height, 0u) << c.what;
  }
  // A length of 0 with a real buffer.
  UINT w = 7, h = 7;
  EXPECT_EQ(JpegFile::JpegBufferStreamToRGB(const_cast<BYTE*>(good.data()), 0, w, h), nullptr);
  EXPECT_EQ(w, 0u);
  // Decoding the wider frame may succeed only at the size the frame names.
  const Decoded d = Decode(wider);
  if (d.ok) {
    EXPECT_EQ(d.width, 38u);
  }
  // Passes by returning: releasing a null buffer has to be harmless.
  JpegFile::FreeBuf(nullptr);
}

TEST(JpegFileDecode, EveryTruncationIsRefused) {
  for (const char* name : {"colour-37x23", "grey-63x41-progressive"}) {
    const Bytes good = Fixture(name);
    // Tries lengths 1, 8, 15 and so on rather than each one. The assertion ends the test at the
    // first prefix that is accepted.
    for (size_t n = 1; n < good.size(); n += 7)
      ASSERT_FALSE(Decode(Bytes(good.begin(), good.begin() + n)).ok) << name << " " << n;
  }
}

TEST(JpegFileDecode, DamagedHeaderBytesNeverCrash) {
  const Bytes good = Fixture("colour-9x7-422");
  // Every byte ahead of the first scan's coded data, set to a few values.
  size_t scanData = 0;
  // Looks for the first 0xFF 0xDA pair after SOI by plain search. The scan head's length counts
  // its own two bytes but not the marker, hence i + 2 + length: a marker at 600 with length 12
  // puts the coded data at 614.
  for (size_t i = 2; i + 3 < good.size(); ++i)
    if (good[i] == 0xFF && good[i + 1] == 0xDA) {
      scanData = i + 2 + ((good[i + 2] << 8) | good[i + 3]);
      break;
    }
  ASSERT_GT(scanData, 0u);
  int decoded = 0;
  for (size_t i = 0; i < scanData; ++i)
    for (uint8_t v : {0x00, 0x01, 0x7F, 0xFF}) {
      Bytes damaged = good;
      damaged[i] = v;
      const Decoded d = Decode(damaged);
      if (d.ok) {
        ++decoded;
        // A damaged header may still decode, but success has to come with a picture that has
        // pixels.
        EXPECT_GT(d.width * d.height, 0u) << i;
      }
    }
  EXPECT_GT(decoded, 0);  // damage in unused bytes leaves the picture readable
}

// Runs `body` on a new thread whose COM state `setup` chose.
void OnThread(DWORD apartment, bool initialise, const std::function<void()>& body) {
  // A fresh thread has no COM state of its own, so S_OK is the expected answer to its first
  // initialisation. A failed assertion leaves just the lambda, so body is skipped while the test
  // goes on. Joining before the return keeps what body captured by reference alive.
  std::thread t([&] {
    if (initialise) {
      ASSERT_EQ(CoInitializeEx(NULL, apartment), S_OK);
    }
    body();
    if (initialise) CoUninitialize();
  });
  t.join();
}

TEST(JpegFileCom, WorksInEveryApartmentAndLeavesItAsItWas) {
  const Bytes good = Fixture("colour-37x23");
  const testimg::Pnm source = testimg::Pattern(5, 5, 3);
  const std::string name = WrittenName("com");
  auto both = [&] {
    EXPECT_TRUE(Decode(good).ok);
    EXPECT_TRUE(JpegFile::RGBToJpegFile(name.c_str(), const_cast<BYTE*>(source.samples.data()), 5,
                                        5, TRUE, 75));
  };
  // Not initialised: afterwards the thread is still without COM.
  OnThread(0, false, [&] {
    both();
    // S_OK means this is the thread's first initialisation. Had the library left its own behind,
    // the answer would be S_FALSE, or an error for a different apartment kind.
    EXPECT_EQ(CoInitializeEx(NULL, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
  });
  // The caller's apartment stays, with its own count.
  for (DWORD apartment : {COINIT_APARTMENTTHREADED, COINIT_MULTITHREADED})
    OnThread(apartment, true, [&] {
      both();
      // S_FALSE says that the apartment still exists with the same kind. If the library had
      // uninitialised once too often, the count would have dropped to zero and this call would
      // give S_OK. The call raises the count itself, so it is undone on the next line.
      EXPECT_EQ(CoInitializeEx(NULL, apartment), S_FALSE) << apartment;
      CoUninitialize();
    });
  DeleteFileA(name.c_str());
}

TEST(JpegFile, LeavesNoFilesInTheCurrentFolder) {
  // Work from an empty folder of its own, so that other test programs
  // writing beside this one cannot disturb the check.
  const Bytes jpeg = Fixture("grey-17x9");
  const std::string target = WrittenName("no-leftovers");
  char full[MAX_PATH];
  // The target has to be made absolute before the current folder changes, because kWritten is
  // relative. The fixture is read early for the same reason.
  ASSERT_NE(GetFullPathNameA(target.c_str(), MAX_PATH, full, nullptr), 0u);
  char home[MAX_PATH];
  ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, home), 0u);
  // The process id keeps two runs at the same time from sharing a folder. Creation must succeed,
  // so the folder is known to be new and empty.
  const std::string scratch =
      std::string(home) + "\\jpeg-cwd-" + std::to_string(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryA(scratch.c_str(), NULL));
  ASSERT_TRUE(SetCurrentDirectoryA(scratch.c_str()));
  EXPECT_TRUE(Decode(jpeg).ok);
  const testimg::Pnm source = testimg::Pattern(30, 20, 3);
  EXPECT_TRUE(
      JpegFile::RGBToJpegFile(full, const_cast<BYTE*>(source.samples.data()), 30, 20, TRUE, 60));
  // The listing is taken while the scratch folder is still current, and judged only after the old
  // folder is back, so that a failure leaves later tests in the right place.
  const auto left = FilesHere();
  SetCurrentDirectoryA(home);
  // Windows does not remove a folder that is a process's current one, so this has to follow the
  // change back to home.
  RemoveDirectoryA(scratch.c_str());
  EXPECT_EQ(left, (std::set<std::string>{".", ".."}));
  // Reads through the relative name, which shows both that the picture went to its target and that
  // the current folder was restored.
  EXPECT_TRUE(Decode(testimg::ReadBytes(target)).ok);
}

}  // namespace
