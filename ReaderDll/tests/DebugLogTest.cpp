/*
 * Checks the debug log and the numbered stream dumps by writing real files in the current folder
 * and reading them back. Both work from the settings that pvx::Debug() returns by reference, so
 * the fixture points those at test names, resets the dump counter and puts the old settings back
 * afterwards. The tests cover the level filter, the length limit and paths that cannot be written.
 */
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "DebugLog.h"
#include "TestFiles.h"

namespace {

class DebugLogTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = pvx::Debug();
    snprintf(pvx::Debug().logFileName, sizeof pvx::Debug().logFileName, "pvx_log_test.log");
    snprintf(pvx::Debug().programPath, sizeof pvx::Debug().programPath, "pvx_dump_test");
    pvx::Debug().dumpCounter = 0;
    remove(pvx::Debug().logFileName);
  }
  void TearDown() override {
    remove(pvx::Debug().logFileName);
    pvx::Debug() = saved_;
  }
  // Gives the whole log as bytes, so the \r\n line ends can be compared. A log that was never
  // written reads as empty.
  std::string Log() {
    std::vector<unsigned char> b;
    ReadFileBytes(pvx::Debug().logFileName, &b);
    return std::string(b.begin(), b.end());
  }
  pvx::DebugSettings saved_;
};

TEST_F(DebugLogTest, LevelFiltersLines) {
  struct Case {
    int level;
    const char* want;
  } cases[] = {
      {0, ""},
      {1, "e1\r\n"},
      {2, "e1\r\nn2\r\n"},
      {3, "e1\r\nn2\r\nCPDFReader::Open--function in.\r\n"},
  };
  for (const Case& c : cases) {
    // Lines are appended, so each level needs a fresh log.
    remove(pvx::Debug().logFileName);
    pvx::SetLogLevel(c.level);
    pvx::LogError("e%d", 1);
    pvx::LogNote("n%d", 2);
    pvx::LogTrace("%s--function in.", "CPDFReader::Open");
    EXPECT_EQ(Log(), c.want) << c.level;
  }
}

TEST_F(DebugLogTest, OverlongMessageIsDropped) {
  pvx::SetLogLevel(3);
  // 4095 characters is the longest message that gets through. The "!" below makes it 4096, and
  // then the whole line is lost rather than cut.
  std::string big(4095, 'x');
  pvx::LogPrintf(1, "%s", big.c_str());
  EXPECT_EQ(Log(), big + "\r\n");
  remove(pvx::Debug().logFileName);
  pvx::LogPrintf(1, "%s!", big.c_str());
  EXPECT_EQ(Log(), "");
}

TEST_F(DebugLogTest, UnwritableLogLosesTheLine) {
  pvx::SetLogLevel(3);
  snprintf(pvx::Debug().logFileName, sizeof pvx::Debug().logFileName, "no_such_folder/x.log");
  pvx::LogError("lost");  // nothing to check but that it returns
}

TEST_F(DebugLogTest, DumpsAreNumbered) {
  const char a[] = "first", b[] = "second";
  EXPECT_EQ(pvx::DumpStreamToFile(a, 5), 1);
  EXPECT_EQ(pvx::DumpStreamToFile(b, 6), 1);
  std::vector<unsigned char> got;
  ASSERT_TRUE(ReadFileBytes("pvx_dump_test0.dbg", &got));
  EXPECT_EQ(std::string(got.begin(), got.end()), "first");
  ASSERT_TRUE(ReadFileBytes("pvx_dump_test1.dbg", &got));
  EXPECT_EQ(std::string(got.begin(), got.end()), "second");
  remove("pvx_dump_test0.dbg");
  remove("pvx_dump_test1.dbg");
  // A dump that fails returns 0 and does not use up a number: the counter stays at 2.
  snprintf(pvx::Debug().programPath, sizeof pvx::Debug().programPath, "no_such_folder/d");
  EXPECT_EQ(pvx::DumpStreamToFile(a, 5), 0);
  EXPECT_EQ(pvx::Debug().dumpCounter, 2);
}

}  // namespace
