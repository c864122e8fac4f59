// The test program's Reader.dll, loaded once as the viewer loads it.
#pragma once

#include <gtest/gtest.h>

#include "FlatFunctions.h"

// One library for the whole test program; every function must be there.
inline FlatApi& Flat() {
  static FlatApi api;
  if (!api.dll && !api.Load()) ADD_FAILURE() << "not found: " << api.missing;
  return api;
}
