// The pages still to fetch and the pages that have arrived, shared by the
// user-interface thread and the download worker under one lock.
#pragma once

#include <deque>
#include <mutex>
#include <vector>

namespace download {

class PageQueue {
 public:
  // `count` pages, none ready, queued 1, 2, ..., count.
  void Reset(int count);
  int PageCount() const;
  // True when page (from 1) has arrived. With `request`, a page that has
  // not is put at the front of the queue unless it is there already.
  // Pages outside the document are never ready.
  bool IsReady(int page, bool request);
  // Takes the front page off the queue; 0 when the queue is empty.
  int TakeNext();
  void SetReady(int page);
  // The queued pages, front first.
  std::vector<int> Pending() const;

 private:
  mutable std::mutex lock_;
  std::deque<int> queue_;
  std::vector<unsigned char> ready_;  // one flag per page
};

}  // namespace download
