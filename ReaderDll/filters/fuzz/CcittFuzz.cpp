// CCITTFaxDecode: parameter bytes (K as a signed byte, flags EndOfLine 1,
// EncodedByteAlign 2, EndOfBlock 4, BlackIs1 8, Columns and Rows as
// 16-bit words), then the fax data.
#include "CcittFaxDecoder.h"
#include "FilterChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const int k = int8_t(in.Byte());
  const uint8_t flags = in.Byte();
  const int columns = in.Word();
  const int rows = in.Word();
  MemorySource source(in.data(), int(in.size()));
  CcittFaxDecoder decoder(&source, k, flags & 1, flags & 2, columns, rows, flags & 4, flags & 8);
  CheckDecoder(decoder, size % 8 == 1);
  return 0;
}
