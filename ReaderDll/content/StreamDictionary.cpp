/*
 * Turns the text of a stream object into a StreamDictionary and runs the stream's bytes through
 * its filters. ReadStreamDictionary goes through the keys token by token until "stream", then
 * settles where the data starts and how long it is; filter names become indexes into the name
 * tables. DecodeStreamData takes those indexes and the parameters and feeds the output of one
 * decoder to the next. The record's data and colorSpace pointers point into the caller's text, so
 * that text has to outlive them.
 */
#include "StreamDictionary.h"

#include <stdlib.h>
#include <string.h>

#include <memory>

#include "Ascii85Decoder.h"
#include "AsciiHexDecoder.h"
#include "CcittFaxDecoder.h"
#include "DctDecoder.h"
#include "FlateDecoder.h"
#include "LzwDecoder.h"
#include "ObjectText.h"
#include "PdfDocument.h"
#include "RunLengthDecoder.h"

namespace {

// A name's position is its Filter value, so both tables must keep the enum's order: "Fl" and
// "FlateDecode" both give 1, kFlateDecode.
const char* const kFullNames[] = {"DCTDecode", "FlateDecode",     "ASCII85Decode", "ASCIIHexDecode",
                                  "LZWDecode", "RunLengthDecode", "CCITTFaxDecode"};
const char* const kShortNames[] = {"DCT", "Fl", "A85", "AHx", "LZW", "RL", "CCF"};
const int kFilterCount = 7;
const int kFirstBuffer = 40960;  // bytes; the decoders enlarge it

int FilterIndex(const char* name) {
  for (int i = 0; i < kFilterCount; ++i)
    if (!strcmp(name, kFullNames[i])) return i;
  for (int i = 0; i < kFilterCount; ++i)
    if (!strcmp(name, kShortNames[i])) return i;
  return -1;
}

const char* NextToken(const char* p, const char* end, char* token, int size) {
  return pvx::objtext::ReadToken(p, end, token, size);
}

int ToInt(const char* token) { return atoi(token); }

// "n" or "n g R" (the referenced object holds the number).
const char* ReadIntegerOrReference(PdfDocument& doc, const char* p, const char* end, int* value) {
  const char* q = p;
  int number = 0;
  if (pvx::objtext::ReadReference(q, end, &number)) {
    *value = -1;
    std::string text;
    if (doc.ReadObjToBufferByID(number, &text)) {
      char token[64];
      const char* t = text.data();
      const char* e = t + text.size();
      // The object's text begins with its header, so the fourth token is the value: "7 0 obj 42"
      // yields 7, 0, obj, 42. A value that does not start with a digit leaves -1.
      for (int i = 0; i < 4; ++i) t = NextToken(t, e, token, sizeof token);  // n g obj value
      if (token[0] >= '0' && token[0] <= '9') *value = ToInt(token);
    }
    return q;
  }
  char token[64];
  p = NextToken(p, end, token, sizeof token);
  *value = (token[0] >= '0' && token[0] <= '9') || token[0] == '-' ? ToInt(token) : -1;
  return p;
}

const char* ReadDecodeArray(const char* p, const char* end, std::vector<int>* values) {
  values->clear();
  const char* q = pvx::objtext::SkipWhite(p, end);
  if (q == end || *q != '[') return pvx::objtext::SkipValue(p, end);
  // The end of the array is found first: it bounds the loop, and the caller resumes behind the
  // array even when the loop stops early.
  const char* close = pvx::objtext::SkipValue(q, end);
  for (++q; q < close;) {
    int v = 0;
    q = pvx::objtext::NextInteger(q, close, &v);
    if (!q) break;
    values->push_back(v);
  }
  return close;
}

// Past "stream" and its line end (CR LF, LF or CR).
const char* DataStart(const char* p, const char* end) {
  if (p < end && *p == '\r') ++p;
  if (p < end && *p == '\n') ++p;
  return p;
}

}  // namespace

const char* ReadFilterNames(const char* p, const char* end, std::vector<int>* filters,
                            bool* unknown) {
  filters->clear();
  *unknown = false;
  char token[254];
  const char* after = NextToken(p, end, token, sizeof token);
  bool list = !strcmp(token, "[");
  if (list) p = after;
  for (;;) {
    const char* next = NextToken(p, end, token, sizeof token);
    // An empty token means the text ended inside the list, which then counts as closed.
    if (list && (!token[0] || !strcmp(token, "]"))) return next;
    int index = FilterIndex(token[0] == '/' ? token + 1 : token);
    if (index < 0) {
      *unknown = true;
      // after - 1 is the "[", so SkipValue passes the whole list, not just the rest of it. Names
      // before the unknown one stay in *filters: [/FlateDecode /JBIG2Decode] leaves {1}, so a
      // caller has to look at *unknown before decoding.
      return list ? pvx::objtext::SkipValue(after - 1, end) : next;
    }
    filters->push_back(index);
    p = next;
    if (!list) return p;
  }
}

void ReadStreamDictionary(PdfDocument& doc, const char* p, const char* end, StreamDictionary* d) {
  *d = StreamDictionary();
  StreamParams& s = d->params;
  char token[254];
  for (;;) {
    p = NextToken(p, end, token, sizeof token);
    if (!token[0]) return;
    if (!strcmp(token, "stream")) break;
    if (token[0] != '/') continue;
    const char* key = token + 1;
    char value[254];
    // The value is read ahead without moving p, because the branches for Length, Filter,
    // ColorSpace and Decode parse it from its start. For a key not known here p stays in front of
    // the value, which is how the walk enters /DecodeParms << /K -1 >> and finds K.
    const char* afterValue = NextToken(p, end, value, sizeof value);
    if (!strcmp(key, "Length")) {
      p = ReadIntegerOrReference(doc, p, end, &d->length);
    } else if (!strcmp(key, "Filter")) {
      p = ReadFilterNames(p, end, &d->filters, &d->unknownFilter);
    } else if (!strcmp(key, "ColorSpace")) {
      d->colorSpace = p;
      p = pvx::objtext::SkipValue(p, end);
    } else if (!strcmp(key, "Decode")) {
      p = ReadDecodeArray(p, end, &d->decode);
    } else {
      struct IntKey {
        const char* name;
        int* field;
      } ints[] = {{"Width", &d->width},
                  {"Height", &d->height},
                  {"BitsPerComponent", &s.bitsPerComponent},
                  {"Predictor", &s.predictor},
                  {"Columns", &s.columns},
                  {"Colors", &s.colors},
                  {"EarlyChange", &s.earlyChange},
                  {"K", &s.k},
                  {"Rows", &s.rows},
                  {"DamagedRowsBeforeError", &s.damagedRowsBeforeError}};
      struct FlagKey {
        const char* name;
        bool* field;
      } flags[] = {{"EndOfLine", &s.endOfLine},
                   {"EncodedByteAlign", &s.encodedByteAlign},
                   {"EndOfBlock", &s.endOfBlock},
                   {"BlackIs1", &s.blackIs1},
                   {"ImageMask", &d->imageMask}};
      bool known = false;
      for (const IntKey& k : ints) {
        if (!strcmp(key, k.name)) {
          *k.field = ToInt(value);
          known = true;
        }
      }
      for (const FlagKey& k : flags) {
        if (!strcmp(key, k.name)) {
          *k.field = !strcmp(value, "true");
          known = true;
        }
      }
      if (!strcmp(key, "Type") || !strcmp(key, "Subtype")) {
        (key[0] == 'T' ? d->type : d->subtype) = value[0] == '/' ? value + 1 : value;
        known = true;
      }
      if (known) p = afterValue;
    }
  }
  d->data = DataStart(p, end);
  // The data ends before "endstream"; Length never reaches past it.
  const char* stop = pvx::objtext::FindLast(d->data, end, "endstream");
  // The last "endstream" is taken, so data containing that word is not cut short. With 30 bytes
  // available, a Length of 50 gives 30 and a Length of 20 gives 20; a negative one gives 30.
  long available = (stop ? stop : end) - d->data;
  d->dataLength = d->length >= 0 && d->length < available ? d->length : static_cast<int>(available);
}

bool DecodeStreamData(const unsigned char* data, int length, const StreamParams& s,
                      const std::vector<int>& filters, std::vector<unsigned char>* out) {
  // Cleared first and filled only after the last filter, so *out is empty whenever the result is
  // false. For the same reason data must not point into *out.
  out->clear();
  if (!data || filters.empty()) return false;
  std::vector<unsigned char> input(data, data + (length > 0 ? length : 0));
  for (int filter : filters) {
    MemorySource source(input.data(), static_cast<int>(input.size()));
    // A missing Columns means 1 to the Flate and LZW decoders but 0 to the fax decoder, so the -1
    // is kept in the parameters until here.
    int columns = s.columns < 0 ? 1 : s.columns;
    std::unique_ptr<FilterDecoder> decoder;
    switch (filter) {
      case kDctDecode:
        decoder.reset(new DctDecoder(&source));
        break;
      case kFlateDecode:
        decoder.reset(
            new FlateDecoder(&source, s.predictor, columns, s.colors, s.bitsPerComponent));
        break;
      case kAscii85Decode:
        decoder.reset(new Ascii85Decoder(&source));
        break;
      case kAsciiHexDecode:
        decoder.reset(new AsciiHexDecoder(&source));
        break;
      case kLzwDecode:
        decoder.reset(new LzwDecoder(&source, s.predictor, columns, s.colors, s.bitsPerComponent,
                                     s.earlyChange));
        break;
      case kRunLengthDecode:
        decoder.reset(new RunLengthDecoder(&source));
        break;
      case kCcittFaxDecode:
        // Columns not given: the decoder's default width.
        decoder.reset(new CcittFaxDecoder(&source, s.k, s.endOfLine, s.encodedByteAlign,
                                          s.columns < 0 ? 0 : s.columns, s.rows, s.endOfBlock,
                                          s.blackIs1));
        break;
      default:
        return false;
    }
    unsigned char* buffer = new unsigned char[kFirstBuffer];
    int n = decoder->ReadAll(buffer, kFirstBuffer);
    if (n < 0) {
      delete[] buffer;
      return false;
    }
    // The output becomes the next filter's input: {3, 1} undoes ASCIIHex, then Flate. source reads
    // from input's storage, so the refill has to wait until ReadAll has returned.
    input.assign(buffer, buffer + n);
    delete[] buffer;
  }
  out->swap(input);
  return true;
}
