/*
 * Supplies the reader factory with scripted objects that log each call in g_script, then return,
 * throw or fault as the script asks, so the flat functions can be tested without real documents.
 */
#include "FakeReader.h"

#include <stdexcept>

#include "CreateReader.h"

FakeScript g_script;

namespace {

// Volatile, so the compiler must load the pointer and cannot assume it is null; the write then
// raises a real access violation.
int* volatile g_null = nullptr;

const char* KindName(flat::ReaderKind kind) {
  switch (kind) {
    case flat::ReaderKind::kWQB:
      return "WQB";
    case flat::ReaderKind::kPVX:
      return "PVX";
    case flat::ReaderKind::kWQBSE:
      return "WQBSE";
    default:
      return "none";
  }
}

}  // namespace

namespace flat {

CReader* CreateReader(ReaderKind kind) {
  // Thrown before any object exists, so destroyed stays 0.
  if (g_script.throwInCreate) throw std::bad_alloc();
  return new FakeReader(kind);
}

}  // namespace flat

FakeReader::~FakeReader() { ++g_script.destroyed; }

void FakeReader::Log(const char* what) {
  g_script.calls.push_back(std::string(KindName(kind_)) + ":" + what);
}

int FakeReader::Open(const char*) {
  Log("Open");
  if (g_script.faultInOpen) *g_null = 1;
  return g_script.openResult;
}

void FakeReader::Close() {
  Log("Close");
  if (g_script.faultInClose) *g_null = 1;
}

int FakeReader::GetPage(unsigned int page) {
  Log("GetPage");
  if (g_script.faultInGetPage) *g_null = 1;
  return page <= 7 ? 1 : 0;
}
