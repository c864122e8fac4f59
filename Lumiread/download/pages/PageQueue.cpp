/*
 * Keeps a queue of page numbers beside one state per page, with a mutex held through each method.
 * A requested page goes to the front while its older entry stays, so whoever takes pages has to
 * skip those already done, as ServePages does.
 */
#include "PageQueue.h"

namespace download {

void PageQueue::Reset(int count) {
  std::lock_guard<std::mutex> hold(lock_);
  queue_.clear();
  state_.assign(count > 0 ? count : 0, kPending);
  for (int page = 1; page <= count; ++page) queue_.push_back(page);
}

int PageQueue::PageCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return static_cast<int>(state_.size());
}

bool PageQueue::IsReady(int page, bool request) {
  std::lock_guard<std::mutex> hold(lock_);
  if (page < 1 || page > static_cast<int>(state_.size())) return false;
  if (state_[page - 1] == kReady) return true;
  if (request && state_[page - 1] == kPending && (queue_.empty() || queue_.front() != page))
    queue_.push_front(page);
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
  if (page >= 1 && page <= static_cast<int>(state_.size())) state_[page - 1] = kReady;
}

void PageQueue::SetFailed(int page) {
  std::lock_guard<std::mutex> hold(lock_);
  // Only a pending page can fail; one that is ready stays ready.
  if (page >= 1 && page <= static_cast<int>(state_.size()) && state_[page - 1] == kPending)
    state_[page - 1] = kFailed;
}

bool PageQueue::IsFailed(int page) const {
  std::lock_guard<std::mutex> hold(lock_);
  return page >= 1 && page <= static_cast<int>(state_.size()) && state_[page - 1] == kFailed;
}

std::vector<int> PageQueue::Pending() const {
  std::lock_guard<std::mutex> hold(lock_);
  // A copy, usable without the lock. After Reset(3) and a request for page 3 it holds 3, 1, 2, 3.
  return std::vector<int>(queue_.begin(), queue_.end());
}

}  // namespace download
