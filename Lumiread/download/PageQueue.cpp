/*
 * Keeps the fetch order and the arrival flags under one lock, so both threads see them agree. A
 * request adds a page at the front without removing its older entry: after Reset(3), asking for
 * page 3 leaves 3, 1, 2, 3.
 */
#include "PageQueue.h"

namespace download {

void PageQueue::Reset(int count) {
  std::lock_guard<std::mutex> hold(lock_);
  queue_.clear();
  // A count of zero or less leaves no pages, and the loop below queues nothing.
  ready_.assign(count > 0 ? count : 0, 0);
  for (int page = 1; page <= count; ++page) queue_.push_back(page);
}

int PageQueue::PageCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return static_cast<int>(ready_.size());
}

bool PageQueue::IsReady(int page, bool request) {
  std::lock_guard<std::mutex> hold(lock_);
  if (page < 1 || page > static_cast<int>(ready_.size())) return false;
  if (ready_[page - 1]) return true;
  // A page already taken off but still being fetched is queued again by a request.
  if (request && (queue_.empty() || queue_.front() != page)) queue_.push_front(page);
  return false;
}

int PageQueue::TakeNext() {
  std::lock_guard<std::mutex> hold(lock_);
  if (queue_.empty()) return 0;
  int page = queue_.front();
  queue_.pop_front();
  return page;
}

void PageQueue::SetReady(int page) {
  std::lock_guard<std::mutex> hold(lock_);
  if (page >= 1 && page <= static_cast<int>(ready_.size())) ready_[page - 1] = 1;
}

std::vector<int> PageQueue::Pending() const {
  std::lock_guard<std::mutex> hold(lock_);
  return std::vector<int>(queue_.begin(), queue_.end());
}

}  // namespace download
