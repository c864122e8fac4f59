// The dictionary of a stream object, walked flat up to "stream" (keys of
// nested dictionaries such as DecodeParms count like the others), and the
// filter chain over the stream decoders.
#pragma once

#include <string>
#include <vector>

class PdfDocument;

struct StreamParams {
  int predictor = 1;
  int columns = -1;  // -1: not given
  int colors = 1;
  int earlyChange = 1;
  int bitsPerComponent = 8;
  int k = 0;
  bool endOfLine = false;
  bool encodedByteAlign = false;
  int rows = 0;
  bool endOfBlock = true;
  bool blackIs1 = false;
  int damagedRowsBeforeError = 0;
};

// Filter indexes, in the order of the name table.
enum Filter {
  kDctDecode,
  kFlateDecode,
  kAscii85Decode,
  kAsciiHexDecode,
  kLzwDecode,
  kRunLengthDecode,
  kCcittFaxDecode
};

struct StreamDictionary {
  StreamParams params;
  std::vector<int> filters;
  bool unknownFilter = false;
  int length = -1;  // -1: not given or unreadable
  // Image keys.
  std::string type, subtype;  // names without "/"
  int width = 0, height = 0;
  bool imageMask = false;
  const char* colorSpace = nullptr;  // the value's text, inside the object
  std::vector<int> decode;           // empty when not given
  // The first data byte, NULL when the object has no "stream".
  const char* data = nullptr;
  // Data bytes: Length, kept inside the object text (up to "endstream"
  // when Length is missing).
  int dataLength = 0;
};

// p: the object's text after its header; end: the end of the object text.
void ReadStreamDictionary(PdfDocument& doc, const char* p, const char* end, StreamDictionary* d);

// One filter name or a "[...]" list, full names or abbreviations ("Fl",
// "DCT"); *unknown is set for a name in neither table.
const char* ReadFilterNames(const char* p, const char* end, std::vector<int>* filters,
                            bool* unknown);

// Runs the data through the filters in order into *out; false when the
// list is empty or a decoder cannot be made or run.
bool DecodeStreamData(const unsigned char* data, int length, const StreamParams& params,
                      const std::vector<int>& filters, std::vector<unsigned char>* out);
