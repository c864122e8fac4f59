/*
 * Carries font records over from one page to the next by object number, so a font that successive
 * pages share is read once and keeps its address.
 */
#include "PageFonts.h"

#include "DebugLog.h"

void PageFonts::Update(PdfDocument& doc, const std::vector<pvx::ResourceEntry>& fonts,
                       FontPrograms& programs) {
  std::map<int, std::unique_ptr<FontRecord>> records;
  for (const pvx::ResourceEntry& entry : fonts) {
    if (records.count(entry.object)) continue;
    auto old = records_.find(entry.object);
    if (old != records_.end()) {
      // The moved-from entry stays in records_ as a null pointer until the swap; the duplicate
      // check above keeps it from being moved again.
      records[entry.object] = std::move(old->second);
      continue;
    }
    std::unique_ptr<FontRecord> font(new FontRecord);
    // A font that cannot be read keeps what was read of it.
    if (!LoadFont(doc, entry.object, font.get(), programs))
      pvx::LogError("CPDFReader::GetFont--Font object %d not read.", entry.object);
    records[entry.object] = std::move(font);
  }
  // Records not carried over are freed on return, which ends the pointers Find gave for them.
  records_.swap(records);
}

FontRecord* PageFonts::Find(const pvx::ResourceEntry* entry) {
  if (!entry) return nullptr;
  auto it = records_.find(entry->object);
  return it == records_.end() ? nullptr : it->second.get();
}
