// The readers over the raw text of PDF objects: keys, integers, tokens,
// strings, references and whole values, each kept inside the text it is
// given.
#include <string.h>

#include <string>
#include <vector>

#include "FuzzInput.h"
#include "ObjectText.h"

namespace {

const char* const kKeys[] = {"Type", "Pages", "Kids", "Count",  "MediaBox", "CropBox", "Parent",
                             "Root", "Size",  "Prev", "Length", "Filter",   "Contents"};

bool Inside(const char* q, const char* p, const char* end) { return q >= p && q <= end; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's length, so that any read past the end
  // is an overrun the sanitizer reports.
  std::vector<char> text(data, data + size);
  const char* p = text.data();
  const char* end = p + size;
  for (const char* key : kKeys) {
    const char* at = pvx::objtext::FindKey(p, end, key);
    FUZZ_CHECK(!at || Inside(at, p, end));
    pvx::objtext::KeyInteger(p, end, key);
  }
  FUZZ_CHECK(!pvx::objtext::FindLast(p, end, "obj") ||
             Inside(pvx::objtext::FindLast(p, end, "obj"), p, end));
  int value;
  for (const char* q = p; q && q < end;) {
    const char* next = pvx::objtext::NextInteger(q, end, &value);
    FUZZ_CHECK(!next || (next > q && next <= end));
    q = next;
  }
  char token[32];
  for (const char* q = p; q < end;) {
    const char* next = pvx::objtext::ReadToken(q, end, token, sizeof token);
    FUZZ_CHECK(Inside(next, q, end) && strlen(token) < sizeof token);
    if (next == q) break;
    q = next;
  }
  // Strings one after another; an unclosed literal runs to the end.
  std::string decoded;
  for (const char* q = p; q < end;) {
    if (*q != '(' && *q != '<') {
      ++q;
      continue;
    }
    const char* next = pvx::objtext::ReadString(q, end, &decoded);
    // A string decodes to at most one byte for each of its characters.
    FUZZ_CHECK(!next || (Inside(next, q + 1, end) && decoded.size() <= size_t(next - q)));
    if (!next && *q == '(') break;
    q = next ? next : q + 1;
  }
  for (const char* q = p; q < end;) {
    const char* r = q;
    int number;
    if (pvx::objtext::ReadReference(r, end, &number)) FUZZ_CHECK(Inside(r, q, end));
    const char* next = pvx::objtext::SkipValue(q, end);
    FUZZ_CHECK(Inside(next, q, end));
    q = next > q ? next : q + 1;
  }
  return 0;
}
