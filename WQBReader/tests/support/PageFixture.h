// Fixture writer: builds typeset page streams word by word and writes
// them, with or without a file head, into the test's temporary folder.
#pragma once

#include <stdint.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace fixture {

// The words of one page stream (any number of pages).
class PageStream {
 public:
  // A character: its x-word and its code word (lead byte high).
  PageStream& Char(uint16_t x, uint16_t code);
  // A command word and its operand words.
  PageStream& Cmd(uint16_t command, std::initializer_list<uint16_t> operands = {});
  PageStream& Words(const std::vector<uint16_t>& words);
  PageStream& EndPage() { return Cmd(0x8004, {0}); }
  PageStream& EndDocument() { return Cmd(0x8005); }
  const std::vector<uint16_t>& words() const { return words_; }

 private:
  std::vector<uint16_t> words_;
};

// kOther: a head with neither family's magic; kNone: no head at all.
enum class Family { kNone, kOther, kFirst, kSecond };

// The 64-byte file head.
struct Head {
  Family family = Family::kNone;
  uint16_t originX = 0, originY = 0, width = 0, height = 0;
};

// Little-endian bytes of a head (when it has a family) and the stream.
std::string Bytes(const Head& head, const PageStream& stream);

// Full path of a fixture file in the temporary folder.
std::string Path(const std::string& name);

// Makes a folder in the temporary folder; returns its path with a
// trailing separator.
std::string Folder(const std::string& name);

// Writes bytes to the named fixture file; returns its path.
std::string Write(const std::string& name, const std::string& bytes);

inline std::string Write(const std::string& name, const Head& head, const PageStream& stream) {
  return Write(name, Bytes(head, stream));
}

}  // namespace fixture
