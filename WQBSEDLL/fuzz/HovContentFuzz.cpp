// The content language of HOV pages: the input is one page's content, in
// a document that is sound otherwise.
#include "DocumentChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ExerciseContent(data, size);
  return 0;
}
