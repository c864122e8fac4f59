// The page queue and ready flags, from one thread and from two.
#include <gtest/gtest.h>

#include <thread>

#include "PageQueue.h"

namespace {

using download::PageQueue;
using Pages = std::vector<int>;

TEST(PageQueue, QueuesEveryPageInOrder) {
  PageQueue q;
  q.Reset(4);
  EXPECT_EQ(4, q.PageCount());
  EXPECT_EQ(Pages({1, 2, 3, 4}), q.Pending());
  for (int page : {0, 1, 4, 5, -1}) EXPECT_FALSE(q.IsReady(page, false)) << page;
  EXPECT_EQ(1, q.TakeNext());
  q.SetReady(1);
  EXPECT_TRUE(q.IsReady(1, true));
  EXPECT_EQ(Pages({2, 3, 4}), q.Pending());
}

TEST(PageQueue, AWantedPageGoesToTheFrontOnce) {
  PageQueue q;
  q.Reset(6);
  EXPECT_FALSE(q.IsReady(5, true));
  EXPECT_FALSE(q.IsReady(5, true));
  EXPECT_EQ(Pages({5, 1, 2, 3, 4, 5, 6}), q.Pending());
  // Asking without the request leaves the queue alone, as do pages
  // outside the document.
  EXPECT_FALSE(q.IsReady(3, false));
  EXPECT_FALSE(q.IsReady(7, true));
  EXPECT_FALSE(q.IsReady(0, true));
  EXPECT_EQ(Pages({5, 1, 2, 3, 4, 5, 6}), q.Pending());
  EXPECT_EQ(5, q.TakeNext());
  q.SetReady(5);
  EXPECT_TRUE(q.IsReady(5, true));
  EXPECT_EQ(Pages({1, 2, 3, 4, 5, 6}), q.Pending());
}

// A failed page is not asked for again: the view keeps asking while it
// waits, and would otherwise have it fetched over and over.
TEST(PageQueue, AFailedPageIsNotQueuedAgain) {
  PageQueue q;
  q.Reset(3);
  EXPECT_EQ(1, q.TakeNext());
  q.SetFailed(1);
  EXPECT_TRUE(q.IsFailed(1));
  EXPECT_FALSE(q.IsReady(1, true));
  EXPECT_EQ(Pages({2, 3}), q.Pending());
  // Only a page still pending can fail; pages outside never do.
  q.SetReady(2);
  q.SetFailed(2);
  for (int page : {0, 2, 3, 4}) EXPECT_FALSE(q.IsFailed(page)) << page;
  EXPECT_TRUE(q.IsReady(2, false));
  // A new download starts over.
  q.Reset(3);
  EXPECT_FALSE(q.IsFailed(1));
}

TEST(PageQueue, EmptyQueueGivesNoPage) {
  PageQueue q;
  EXPECT_EQ(0, q.TakeNext());
  q.Reset(0);
  EXPECT_EQ(0, q.TakeNext());
  EXPECT_FALSE(q.IsReady(1, true));
  EXPECT_TRUE(q.Pending().empty());
}

TEST(PageQueue, WorkerAndReaderShareIt) {
  const int pages = 2000;
  PageQueue q;
  q.Reset(pages);
  std::thread worker([&] {
    for (int page; (page = q.TakeNext()) != 0;) q.SetReady(page);
  });
  for (int i = 0; i < 20000; ++i) q.IsReady(pages - i % pages, true);
  worker.join();
  for (int page = 1; page <= pages; ++page) ASSERT_TRUE(q.IsReady(page, false)) << page;
  EXPECT_TRUE(q.Pending().empty());
}

}  // namespace
