// Names of temporary font files: cleaned names and hashes of the bytes.
#include <gtest/gtest.h>

#include <string>

#include "FontFileName.h"

namespace {

// The length is passed on its own, so the hash covers just these bytes, and a null font name
// reaches the function as it is.
std::string Name(const char* font, const std::string& bytes) {
  return FontFileName(font, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(FontFileName, CleanedNameAndHash) {
  std::string a = Name("Times-Roman", "program");
  EXPECT_EQ(a.substr(0, 12), "Times-Roman-");
  // "Times-Roman-" is 12 characters and the hash adds 16, which makes 28.
  EXPECT_EQ(a.size(), 12u + 16);
  EXPECT_EQ(a, Name("Times-Roman", "program"));
  EXPECT_NE(a, Name("Times-Roman", "programs"));
  EXPECT_EQ(Name("..\\..\\Windows\\win.ini:x", "p").substr(0, 15), "Windowswininix-");
  EXPECT_EQ(Name("../a/b c*?", "p").substr(0, 4), "abc-");
  EXPECT_EQ(Name("", "p").substr(0, 5), "font-");
  EXPECT_EQ(Name(nullptr, "p").substr(0, 5), "font-");
  // Bytes outside ASCII are dropped, which leaves no name.
  EXPECT_EQ(Name("\xCB\xCE\xCC\xE5", "p").substr(0, 5), "font-");
  std::string longName(300, 'x');
  // 300 letters are cut to 40; the hyphen and hash add 17.
  EXPECT_EQ(Name(longName.c_str(), "p").size(), 40u + 17);
}

}  // namespace
