/*
 * Checks how DebugIniPath swaps the program's file name for debug.ini, and that it answers false
 * when there is no folder part or too little room.
 */
#include <gtest/gtest.h>

#include "DebugSettings.h"

namespace {

TEST(DebugIniPath, SitsBesideTheProgram) {
  char out[260];
  ASSERT_TRUE(DebugIniPath("C:\\Program Files\\Viewer\\viewer.exe", out, sizeof out));
  EXPECT_STREQ("C:\\Program Files\\Viewer\\debug.ini", out);
}

TEST(DebugIniPath, DriveRootHasNoSeparator) {
  char out[260];
  ASSERT_TRUE(DebugIniPath("C:\\viewer.exe", out, sizeof out));
  EXPECT_STREQ("C:debug.ini", out);
}

TEST(DebugIniPath, PathWithoutBackslashGivesNone) {
  char out[260];
  EXPECT_FALSE(DebugIniPath("viewer.exe", out, sizeof out));
}

// The result would need 26 characters and a terminator, 27 bytes against 16.
TEST(DebugIniPath, NameThatDoesNotFitGivesNone) {
  char out[16];
  EXPECT_FALSE(DebugIniPath("C:\\Program Files\\viewer.exe", out, sizeof out));
}

}  // namespace
