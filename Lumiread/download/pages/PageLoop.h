// The download worker's loop over the page queue, with the record of the
// pages that are complete in the local copy.
#pragma once

#include <atomic>
#include <functional>

#include "PageQueue.h"

namespace download {

// Which pages are complete in the local copy (the state file).
class PageRecord {
 public:
  virtual ~PageRecord() = default;
  virtual bool Recorded(int page) = 0;
  virtual void Record(int page) = 0;
};

// Takes pages off the queue front first until it is empty or `stop` is
// set. A page already ready or failed is skipped; a page recorded as
// complete is only marked ready; any other is fetched, then marked ready
// and recorded. A page whose fetch fails is marked failed, unrecorded, and
// the loop goes on with the next. Returns how many pages failed.
int ServePages(PageQueue& queue, const std::atomic<bool>& stop, PageRecord& record,
               const std::function<bool(int page)>& fetch);

}  // namespace download
