/*
 * Checks how InitDebugLog fills the settings behind pvx::Debug(), with and without a debug.ini in
 * the program's folder, and that logging and dumping then follow them. The tests write or delete
 * the real ini file, so the fixture removes it after each one and restores the saved settings.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include <string>

#include "DebugLog.h"
#include "TempFolder.h"

namespace {

std::string IniPath() { return ProgramFolder() + "debug.ini"; }

class DebugSettingsTest : public testing::Test {
 protected:
  void SetUp() override { saved_ = pvx::Debug(); }
  void TearDown() override {
    DeleteFileA(IniPath().c_str());
    pvx::Debug() = saved_;
  }
  pvx::DebugSettings saved_;
};

TEST_F(DebugSettingsTest, DefaultsWithoutTheFile) {
  DeleteFileA(IniPath().c_str());
  // Set to something other than the default, so the 0 below shows that InitDebugLog writes the
  // level even without a file.
  pvx::Debug().level = 1;
  pvx::InitDebugLog();
  EXPECT_EQ(pvx::Debug().level, 0);
  EXPECT_EQ(pvx::Debug().saveStream, 0);
  EXPECT_EQ(std::string(pvx::Debug().logFileName), ProgramPath() + ".log");
  EXPECT_EQ(std::string(pvx::Debug().programPath), ProgramPath());
}

TEST_F(DebugSettingsTest, ReadsTheDebugSection) {
  std::string log = ProgramPath() + ".settings-test.log";
  FILE* f = fopen(IniPath().c_str(), "w");
  ASSERT_NE(f, nullptr);
  fprintf(f, "[Debug]\nLevel=2\nLogFileName=%s\nSaveStream=1\n", log.c_str());
  fclose(f);
  pvx::InitDebugLog();
  EXPECT_EQ(pvx::Debug().level, 2);
  EXPECT_EQ(pvx::Debug().saveStream, 1);
  EXPECT_EQ(std::string(pvx::Debug().logFileName), log);

  DeleteFileA(log.c_str());
  // Level 2 lets the note through and stops the trace, so the log must hold exactly one line.
  pvx::LogNote("note");
  pvx::LogTrace("trace");
  f = fopen(log.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // Zeroed and filled to one byte short of its size, so the text stays terminated.
  char text[32] = {};
  fread(text, 1, sizeof text - 1, f);
  fclose(f);
  DeleteFileA(log.c_str());
  EXPECT_STREQ(text, "note\r\n");
}

TEST_F(DebugSettingsTest, DumpsGoBesideTheProgram) {
  DeleteFileA(IniPath().c_str());
  pvx::InitDebugLog();
  pvx::Debug().dumpCounter = 0;
  ASSERT_EQ(pvx::DumpStreamToFile("BT ET", 5), 1);
  ASSERT_EQ(pvx::DumpStreamToFile("q Q", 3), 1);
  for (const char* n : {"0.dbg", "1.dbg"}) {
    // The number follows the full program path directly, with no separator.
    std::string name = ProgramPath() + n;
    EXPECT_NE(GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES) << name;
    DeleteFileA(name.c_str());
  }
}

}  // namespace
