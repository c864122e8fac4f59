/*
 * Works through the shared queue until it is empty or the stop flag is set; a page already on
 * record becomes ready without a fetch.
 */
#include "PageLoop.h"

namespace download {

int ServePages(PageQueue& queue, const std::atomic<bool>& stop, PageRecord& record,
               const std::function<bool(int page)>& fetch) {
  while (!stop) {
    int page = queue.TakeNext();
    if (page == 0) break;
    // A requested page also keeps its older queue entry, which is dropped here.
    if (queue.IsReady(page, false)) continue;
    if (!record.Recorded(page)) {
      if (!fetch(page)) return page;
      record.Record(page);
    }
    queue.SetReady(page);
  }
  return 0;
}

}  // namespace download
