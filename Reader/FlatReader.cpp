/*
 * Owns a reader's life from creation to deletion, with each step under its own guard.
 */
#include "FlatReader.h"

namespace flat {

namespace {

void Destroy(CReader* reader) {
  fault::Guard([&] { delete reader; });
}

}  // namespace

CReader* OpenReader(ReaderFactory create, const char* path) {
  ReaderKind kind = ReaderKindForPath(path);
  if (kind == ReaderKind::kNone) return nullptr;
  CReader* reader = nullptr;
  if (!fault::Guard([&] { reader = create(kind); }) || !reader) return nullptr;
  // Stays 0 if Open faults; a reader that did not open is deleted without a Close.
  int opened = 0;
  if (!fault::Guard([&] { opened = reader->Open(path); }) || !opened) {
    Destroy(reader);
    return nullptr;
  }
  return reader;
}

void CloseReader(CReader* reader) {
  if (!reader) return;
  fault::Guard([&] { reader->Close(); });
  Destroy(reader);
}

}  // namespace flat
