// The content-stream language: the input is a page's content stream, in
// a document that is sound otherwise (fonts, images and a form to name).
#include "ContentChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ExerciseContentStream(data, size);
  return 0;
}
