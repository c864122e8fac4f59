// The pages still to fetch, the pages that have arrived and the pages that
// failed, shared by the user-interface thread and the download worker
// under one lock.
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
  // not is put at the front of the queue unless it is there already or
  // has failed. Pages outside the document are never ready.
  bool IsReady(int page, bool request);
  // Takes the front page off the queue; 0 when the queue is empty.
  int TakeNext();
  void SetReady(int page);
  // Marks a page that could not be fetched: it is not queued again.
  void SetFailed(int page);
  bool IsFailed(int page) const;
  // The queued pages, front first.
  std::vector<int> Pending() const;

 private:
  mutable std::mutex lock_;
  std::deque<int> queue_;
  enum : unsigned char { kPending, kReady, kFailed };
  std::vector<unsigned char> state_;  // one per page
};

}  // namespace download
