// The page's content streams, in the order of its Contents, each decoded
// through its filters.
#include <string.h>

#include "ContentDocument.h"
#include "DebugLog.h"
#include "ErrorCodes.h"
#include "ObjectText.h"
#include "StreamDictionary.h"

namespace {

const int kMaxListDepth = 16;  // arrays of arrays of content streams

// Past "n g obj"; NULL when the text does not start with an object header.
const char* SkipObjectHeader(const char* p, const char* end) {
  char token[32];
  for (int i = 0; i < 3; ++i) p = pvx::objtext::ReadToken(p, end, token, sizeof token);
  return strcmp(token, "obj") ? nullptr : p;
}

}  // namespace

int ContentDocument::GetContentPre(const char* p, const char* end, int depth) {
  p = pvx::objtext::SkipWhite(p, end);
  if (p < end && *p == '[') ++p;
  for (;;) {
    int number = 0;
    if (!pvx::objtext::ReadReference(p, end, &number)) return 1;  // "]", ">", "/" or the end
    std::string text;
    if (!ReadObjToBufferByID(number, &text)) return 0;
    const char* body = SkipObjectHeader(text.data(), text.data() + text.size());
    if (!body) return 0;
    const char* first = pvx::objtext::SkipWhite(body, text.data() + text.size());
    if (first < text.data() + text.size() && *first == '<') {
      if (!LoadContentStream(text, body)) return 0;
      continue;
    }
    // An array of further references.
    if (depth >= kMaxListDepth || !visitedLists_.insert(number).second) {
      SetError(pvx::kErrStackOverflow);
      pvx::LogError("CPDFReader::GetContentPre--Contents lead back to object %d.", number);
      return 0;
    }
    int ok = GetContentPre(body, text.data() + text.size(), depth + 1);
    visitedLists_.erase(number);
    if (!ok) return 0;
  }
}

int ContentDocument::LoadContentStream(std::string& text, const char* afterHeader) {
  StreamDictionary d;
  const char* end = text.data() + text.size();
  ReadStreamDictionary(*this, afterHeader, end, &d);
  if (d.unknownFilter || !d.data) {
    pvx::LogError("CPDFReader::GetContentStream--Unknown filter or no stream data.");
    return 0;
  }
  ContentStream s;
  if (d.filters.empty()) {
    s.start = d.data - text.data();
    // Up to the object's last "endstream": a string left open ends there.
    const char* last = pvx::objtext::FindLast(d.data, end, "endstream");
    s.length = (last ? last : end) - d.data;
    s.buffer.swap(text);
  } else {
    std::vector<unsigned char> decoded;
    if (!DecodeStreamData(reinterpret_cast<const unsigned char*>(d.data), d.dataLength, d.params,
                          d.filters, &decoded)) {
      pvx::LogError("CPDFReader::GetContentStream--Decode stream error.");
      return 0;
    }
    if (pvx::Debug().saveStream)
      pvx::DumpStreamToFile(decoded.data(), static_cast<int>(decoded.size()));
    s.buffer.assign(decoded.begin(), decoded.end());
    s.length = s.buffer.size();
  }
  streams_.push_back(std::move(s));
  return 1;
}
