// The page's resources: the names of its fonts and XObjects.
#include <string.h>

#include "ContentDocument.h"
#include "DebugLog.h"
#include "ObjectText.h"

namespace {

// The dictionary that p holds or refers to: sets *p past its "<<"; the
// referenced object's text is kept in holder. False when there is none.
bool OpenDictionary(PdfDocument& doc, const char*& p, const char*& end, std::string* holder) {
  const char* q = p;
  int number = 0;
  if (pvx::objtext::ReadReference(q, end, &number)) {
    if (!doc.ReadObjToBufferByID(number, holder)) return false;
    p = holder->data();
    end = p + holder->size();
  }
  const char* open = pvx::objtext::Find(p, end, "<<");
  if (!open) return false;
  p = open + 2;
  return true;
}

}  // namespace

int ContentDocument::ReadResources(const char* p, const char* end) {
  if (pvx::objtext::SkipWhite(p, end) == end) return 1;  // the page names none
  std::string holder;
  if (!OpenDictionary(*this, p, end, &holder)) return 0;
  char key[254];
  const char* value;
  while (pvx::objtext::NextEntry(p, end, key, sizeof key, &value)) {
    if (!strcmp(key, "/Font")) {
      // The font list is replaced only when the page names fonts.
      std::vector<pvx::ResourceEntry> fonts;
      if (!ReadResourceList(value, p, &fonts)) return 0;
      fonts_.swap(fonts);
    } else if (!strcmp(key, "/XObject")) {
      if (!ReadResourceList(value, p, &xobjects_)) return 0;
    }
    // ProcSet, ColorSpace and the rest are not read.
  }
  return 1;
}

int ContentDocument::ReadResourceList(const char* p, const char* end,
                                      std::vector<pvx::ResourceEntry>* list) {
  std::string holder;
  list->clear();
  if (!OpenDictionary(*this, p, end, &holder)) {
    pvx::LogError("CPDFReader::GetResource--Resource dictionary not found.");
    return 0;
  }
  char name[254];
  for (;;) {
    p = pvx::objtext::ReadToken(p, end, name, sizeof name);
    if (!name[0] || !strcmp(name, ">>")) return 1;
    if (name[0] != '/') continue;
    pvx::ResourceEntry entry = {};
    snprintf(entry.name, sizeof entry.name, "%.19s", name + 1);
    const char* value = p;
    if (!pvx::objtext::ReadReference(p, end, &entry.object)) {
      p = pvx::objtext::SkipValue(value, end);  // not an object of its own
      continue;
    }
    list->push_back(entry);
  }
}
