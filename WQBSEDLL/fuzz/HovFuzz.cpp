// HOV documents: header, chained object table, page lists, and each page
// with its head, resources, fonts and content.
#include "DocumentChecks.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzFile file(".hov", data, size);
  ExerciseDocument(file.path());
  return 0;
}
