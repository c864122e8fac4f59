/*
 * Runs the exported functions against the test program's own version resource, a system library
 * and names that do not exist. Values preset by the caller show what a failing call leaves alone.
 */
#include "Stampel.h"

#include <gtest/gtest.h>
#include <string.h>
#include <windows.h>

#include <string>

#include "TempFolder.h"

namespace {

std::string SelfName() {
  std::string p = ProgramPath();
  return p.substr(p.rfind('\\') + 1);
}

TEST(Stampel, FileVersionFromResource) {
  int v[4] = {0, 0, 0, 0};
  EXPECT_NE(0, GetFileVersion(ProgramPath().c_str(), v));
  EXPECT_EQ(3, v[0]);
  EXPECT_EQ(14, v[1]);
  EXPECT_EQ(159, v[2]);
  EXPECT_EQ(26, v[3]);
}

TEST(Stampel, FileWithoutVersionFails) {
  int v[4] = {7, 7, 7, 7};
  EXPECT_EQ(0, GetFileVersion("C:\\no\\such\\file.dll", v));
  EXPECT_EQ(7, v[0]);
  EXPECT_EQ(0, GetFileVersion(nullptr, v));
}

TEST(Stampel, TableFilledByBareNames) {
  FileVersionRecord r[3];
  memset(r, 0, sizeof(r));
  strcpy(r[0].fileName, SelfName().c_str());  // the program's folder
  strcpy(r[1].fileName, "Missing-file.dll");  // not found: numbers kept
  r[1].fileVersion[0] = 9;
  strcpy(r[2].fileName, "kernel32.dll");  // system search path
  // The missing file is left out of the count but does not stop the third record from being
  // filled.
  EXPECT_EQ(2, GetFilesVersion(r, 3));
  EXPECT_EQ(3, r[0].fileVersion[0]);
  EXPECT_EQ(26, r[0].fileVersion[3]);
  EXPECT_EQ(9, r[1].fileVersion[0]);
  EXPECT_EQ(0, r[1].fileVersion[1]);
  EXPECT_GT(r[2].fileVersion[0], 0);
}

TEST(Stampel, UnterminatedNameIsCutNotOverrun) {
  FileVersionRecord r;
  // Fills all 260 bytes, so no NUL ends the name until the call sets one in the last byte.
  memset(r.fileName, 'a', sizeof(r.fileName));
  memset(r.fileVersion, 0, sizeof(r.fileVersion));
  EXPECT_EQ(0, GetFilesVersion(&r, 1));
  EXPECT_EQ(0, GetFilesVersion(nullptr, 1));
}

TEST(Stampel, ProductIdentity) {
  const char* guid = GetProductGUID();
  ASSERT_NE(nullptr, guid);
  EXPECT_GT(strlen(guid), 0u);
  EXPECT_LE(strlen(guid), 63u);
  char field[16];
  memset(field, 'z', sizeof(field));
  EXPECT_NE(0, GetProductVersion(field));
  EXPECT_LT(strlen(field), sizeof(field));
}

// Expects no Stampel.ini beside the library that sets a host or another port.
TEST(Stampel, NoBugServerConfiguredKeepsPort) {
  char host[256] = "x";
  unsigned short port = 27699;
  EXPECT_EQ(0, GetBugServer(host, 255, &port));
  EXPECT_STREQ("", host);
  EXPECT_EQ(27699, port);
}

}  // namespace
