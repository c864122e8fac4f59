/*
 * Exercises g_debug through the file named by TRACEWELL_LOG, once from several threads at a time
 * and once with an overlong message. Each test deletes the log first, because lines are appended,
 * and clears the variable before reading.
 */
#include "Tracewell.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"

namespace {

std::string LogPath() { return TempFolder() + "tracewell-test.log"; }

TEST(Tracewell, LinesFromManyThreadsStayWhole) {
  std::string path = LogPath();
  DeleteFileA(path.c_str());
  SetEnvironmentVariableA("TRACEWELL_LOG", path.c_str());
  const int kThreads = 8, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) g_debug("thread %d line %d %s\n", t, i, "payload");
    });
  for (auto& th : threads) th.join();
  SetEnvironmentVariableA("TRACEWELL_LOG", nullptr);

  std::ifstream in(path);
  std::map<int, int> next;
  std::string line;
  int total = 0;
  while (std::getline(in, line)) {
    int t = -1, i = -1;
    char word[16] = {};
    ASSERT_EQ(3, sscanf(line.c_str(), "thread %d line %d %15s", &t, &i, word)) << line;
    EXPECT_STREQ("payload", word);
    // next[t] starts at 0 for a thread not seen yet, so each thread must count 0, 1, 2 up to 199,
    // while lines of different threads may alternate.
    EXPECT_EQ(next[t], i) << "lines of one thread keep their order";
    next[t] = i + 1;
    ++total;
  }
  EXPECT_EQ(kThreads * kLines, total);
  DeleteFileA(path.c_str());
}

TEST(Tracewell, OverlongLineIsCutNotOverrun) {
  std::string path = LogPath();
  DeleteFileA(path.c_str());
  SetEnvironmentVariableA("TRACEWELL_LOG", path.c_str());
  std::string big(5000, 'x');
  g_debug("%s", big.c_str());
  // A null format writes nothing, so the size below is that of the first call alone.
  g_debug(nullptr);
  SetEnvironmentVariableA("TRACEWELL_LOG", nullptr);
  std::ifstream in(path, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The 1024-byte line buffer keeps one byte for the NUL.
  EXPECT_EQ(1023u, all.size());
  DeleteFileA(path.c_str());
}

}  // namespace
