/*
 * Runs ReadAll, which may replace the buffer with a larger one, and copies the result.
 */
#include "DecodeAll.h"

#include "FilterDecoder.h"

Bytes DecodeAll(FilterDecoder* decoder, int* count) {
  unsigned char* buffer = new unsigned char[40960];
  int n = decoder->ReadAll(buffer, 40960);
  if (count) *count = n;
  Bytes out;
  if (n > 0) out.assign(buffer, buffer + n);
  delete[] buffer;
  return out;
}
