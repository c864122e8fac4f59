// PDF files as pages are drawn: each page's resources and content streams
// (through their filters) and every command of the interpreter.
#include "ContentChecks.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzFile file(".pdf", data, size);
  ExerciseContentFile(file.path());
  return 0;
}
