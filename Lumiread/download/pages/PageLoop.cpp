#include "PageLoop.h"

namespace download {

int ServePages(PageQueue& queue, const std::atomic<bool>& stop, PageRecord& record,
               const std::function<bool(int page)>& fetch) {
  int failed = 0;
  while (!stop) {
    int page = queue.TakeNext();
    if (page == 0) break;
    if (queue.IsReady(page, false) || queue.IsFailed(page)) continue;
    if (!record.Recorded(page)) {
      if (!fetch(page)) {
        // A fetch cut short by the stop is no failure of the page.
        if (!stop) {
          queue.SetFailed(page);
          ++failed;
        }
        continue;
      }
      record.Record(page);
    }
    queue.SetReady(page);
  }
  return failed;
}

}  // namespace download
