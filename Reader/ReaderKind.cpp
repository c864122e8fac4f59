#include "ReaderKind.h"

#include <string.h>
#include <strings.h>

namespace flat {

namespace {

struct Entry {
  const char* extension;
  ReaderKind kind;
};

// Checked in this order.
const Entry kEntries[] = {
    {".tz", ReaderKind::kWQB},  {".wqb", ReaderKind::kWQB},   {".pvx", ReaderKind::kPVX},
    {".pdf", ReaderKind::kPVX}, {".hov", ReaderKind::kWQBSE},
};

// The file name: what follows the last folder separator or drive colon.
const char* FileName(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
  return name;
}

}  // namespace

ReaderKind ReaderKindForPath(const char* path) {
  if (!path) return ReaderKind::kNone;
  const char* extension = strrchr(FileName(path), '.');
  if (!extension) return ReaderKind::kNone;
  for (const Entry& e : kEntries)
    if (strcasecmp(extension, e.extension) == 0) return e.kind;
  return ReaderKind::kNone;
}

}  // namespace flat
