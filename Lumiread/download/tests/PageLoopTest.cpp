// The worker's page loop: queue order, wanted pages first, the record of
// complete pages, failed pages and stopping.
#include <gtest/gtest.h>

#include <set>

#include "PageLoop.h"

namespace {

using download::PageQueue;
using Pages = std::vector<int>;

struct MemoryRecord : download::PageRecord {
  bool Recorded(int page) override { return pages.count(page) > 0; }
  void Record(int page) override { pages.insert(page); }
  std::set<int> pages;
};

struct Worker {
  PageQueue queue;
  MemoryRecord record;
  std::atomic<bool> stop{false};
  Pages fetched;
  std::set<int> failing;
  std::function<void(int)> during = [](int) {};

  int Serve(int count) {
    queue.Reset(count);
    fetched.clear();
    return download::ServePages(queue, stop, record, [this](int page) {
      fetched.push_back(page);
      during(page);
      return failing.count(page) == 0;
    });
  }
};

TEST(PageLoop, FetchesAndRecordsEveryPageInQueueOrder) {
  Worker run;
  EXPECT_EQ(0, run.Serve(4));
  EXPECT_EQ(Pages({1, 2, 3, 4}), run.fetched);
  EXPECT_EQ(std::set<int>({1, 2, 3, 4}), run.record.pages);
  for (int page = 1; page <= 4; ++page) EXPECT_TRUE(run.queue.IsReady(page, false));
}

TEST(PageLoop, AWantedPageIsFetchedNext) {
  Worker run;
  run.during = [&](int page) {
    if (page == 1) run.queue.IsReady(4, true);
  };
  EXPECT_EQ(0, run.Serve(5));
  EXPECT_EQ(Pages({1, 4, 2, 3, 5}), run.fetched);
}

TEST(PageLoop, FailedPagesAreLeftUnrecordedAndTheLoopGoesOn) {
  Worker run;
  run.failing = {2, 4};
  // Page 2 is wanted again after it failed, and page 4 twice before it
  // fails: neither is fetched a second time.
  run.during = [&](int page) {
    if (page == 3) run.queue.IsReady(2, true);
    if (page == 1) run.queue.IsReady(4, true);
    if (page == 4) run.queue.IsReady(4, true);
  };
  EXPECT_EQ(2, run.Serve(5));
  EXPECT_EQ(Pages({1, 4, 2, 3, 5}), run.fetched);
  EXPECT_EQ(std::set<int>({1, 3, 5}), run.record.pages);
  for (int page : {2, 4}) {
    EXPECT_FALSE(run.queue.IsReady(page, false)) << page;
    EXPECT_TRUE(run.queue.IsFailed(page)) << page;
  }
  // The next visit finds pages 1, 3 and 5 recorded and fetches the rest.
  run.failing.clear();
  run.during = [](int) {};
  EXPECT_EQ(0, run.Serve(5));
  EXPECT_EQ(Pages({2, 4}), run.fetched);
  for (int page = 1; page <= 5; ++page) EXPECT_TRUE(run.queue.IsReady(page, false)) << page;
}

// A fetch cut short by the stop leaves its page pending, not failed.
TEST(PageLoop, AFetchEndedByTheStopIsNoFailure) {
  Worker run;
  run.failing = {2};
  run.during = [&](int page) {
    if (page == 2) run.stop = true;
  };
  EXPECT_EQ(0, run.Serve(3));
  EXPECT_FALSE(run.queue.IsFailed(2));
  EXPECT_EQ(Pages({3}), run.queue.Pending());
}

TEST(PageLoop, StopEndsTheLoopBetweenPages) {
  Worker run;
  run.during = [&](int page) {
    if (page == 2) run.stop = true;
  };
  EXPECT_EQ(0, run.Serve(5));
  EXPECT_EQ(Pages({1, 2}), run.fetched);
  EXPECT_EQ(std::set<int>({1, 2}), run.record.pages);
  EXPECT_EQ(Pages({3, 4, 5}), run.queue.Pending());
}

}  // namespace
