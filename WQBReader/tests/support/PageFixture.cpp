/*
 * Turns a list of 16-bit words into page-stream bytes, low byte first, optionally behind a 64-byte
 * head, and writes them to the test's temporary folder. PageStream's methods append to one word
 * list and return the stream, so a page reads as a chain of calls.
 */
#include "PageFixture.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#ifdef _WIN32
#include <direct.h>
#else
#include <sys/stat.h>
#endif

namespace fixture {

namespace {
// The literal is split because a hex escape would otherwise swallow the digit that follows it.
const char kFirstMagic[] =
    "\xB1\xB1\xB4\xF3\xB6\xFE\xC9\xA8"
    "1.0";
const char kSecondMagic[] =
    "\xBB\xAA\xB9\xE2\xB6\xFE\xC9\xA8"
    "2.0";

void PutWord(std::string* out, uint16_t w) {
  out->push_back(static_cast<char>(w & 0xFF));
  out->push_back(static_cast<char>(w >> 8));
}
}  // namespace

PageStream& PageStream::Char(uint16_t x, uint16_t code) {
  words_.push_back(x);
  words_.push_back(code);
  return *this;
}

PageStream& PageStream::Cmd(uint16_t command, std::initializer_list<uint16_t> operands) {
  words_.push_back(command);
  words_.insert(words_.end(), operands);
  return *this;
}

PageStream& PageStream::Words(const std::vector<uint16_t>& words) {
  words_.insert(words_.end(), words.begin(), words.end());
  return *this;
}

std::string Bytes(const Head& head, const PageStream& stream) {
  std::string out;
  if (head.family != Family::kNone) {
    char magic[12] = {};
    if (head.family != Family::kOther) {
      // Copies 8 name bytes and 3 version characters; the twelfth byte stays zero.
      memcpy(magic, head.family == Family::kFirst ? kFirstMagic : kSecondMagic, 11);
    }
    out.append(magic, sizeof magic);
    for (uint16_t w : {head.originX, head.originY, head.width, head.height}) PutWord(&out, w);
    // 12 magic bytes, 8 bytes of origin and size and these 44 make 64.
    out.append(44, '\0');
  }
  for (uint16_t w : stream.words()) PutWord(&out, w);
  return out;
}

std::string Path(const std::string& name) { return ::testing::TempDir() + name; }

std::string Folder(const std::string& name) {
  std::string path = Path(name);
#ifdef _WIN32
  // The result is ignored, so a folder left by an earlier run is no error.
  _mkdir(path.c_str());
  return path + "\\";
#else
  mkdir(path.c_str(), 0755);
  return path + "/";
#endif
}

std::string Write(const std::string& name, const std::string& bytes) {
  std::string path = Path(name);
  // Binary mode keeps Windows from expanding 0x0A bytes inside the words.
  FILE* f = fopen(path.c_str(), "wb");
  EXPECT_TRUE(f != nullptr) << path;
  if (f) {
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  return path;
}

}  // namespace fixture
