/*
 * Loads the log settings with debug.ini absent and then present beside the running test program,
 * and reads them back through GetDebugSettings. Both tests use the same real path, so the file is
 * removed again after use.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <windows.h>

#include <string>

#include "DebugSettings.h"
#include "TempFolder.h"

namespace {

std::string IniBesideProgram() { return ProgramFolder() + "debug.ini"; }

TEST(DebugSettings, DefaultsWithoutASettingsFile) {
  remove(IniBesideProgram().c_str());
  LoadLogSettings();
  EXPECT_EQ(0, GetDebugSettings().level);
  EXPECT_EQ(0, GetDebugSettings().saveStream);
  EXPECT_EQ(ProgramPath() + ".log", GetDebugSettings().logFileName);
}

TEST(DebugSettings, ReadFromTheProgramsFolder) {
  std::string ini = IniBesideProgram();
  FILE* f = fopen(ini.c_str(), "w");
  ASSERT_TRUE(f != nullptr);
  fputs("[Debug]\nLevel=3\nLogFileName=C:\\trace.txt\nSaveStream=1\n", f);
  fclose(f);
  LoadLogSettings();
  remove(ini.c_str());
  EXPECT_EQ(3, GetDebugSettings().level);
  EXPECT_EQ(1, GetDebugSettings().saveStream);
  EXPECT_STREQ("C:\\trace.txt", GetDebugSettings().logFileName);
  // With the file gone, a reload has to restore level 0 and not keep the 3.
  LoadLogSettings();
  EXPECT_EQ(0, GetDebugSettings().level);
}

}  // namespace
