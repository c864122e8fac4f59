// The guarded forwarding behind the flat WQBFILE_ functions: every call
// into a reader runs inside the fault guard, and a NULL handle or a failed
// call gives the function's default result.
#pragma once

#include "CReader.h"
#include "FaultGuard.h"
#include "ReaderKind.h"

namespace flat {

// Creates the reader object for a kind (never kNone); may throw or fault.
typedef CReader* (*ReaderFactory)(ReaderKind kind);

// Picks the class by the path's extension, creates and opens the reader.
// NULL, with no object left behind, when nothing opens it.
CReader* OpenReader(ReaderFactory create, const char* path);

// Close, then destroy; each step guarded on its own, so the object is
// freed even when Close faults.
void CloseReader(CReader* reader);

template <class R, class F>
R CallReader(CReader* reader, R fallback, F call) {
  if (!reader) return fallback;
  R result = fallback;
  if (!fault::Guard([&] { result = call(reader); })) return fallback;
  return result;
}

template <class F>
void CallReader(CReader* reader, F call) {
  if (reader) fault::Guard([&] { call(reader); });
}

}  // namespace flat
