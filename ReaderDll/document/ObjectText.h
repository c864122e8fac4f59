// Readers over the raw text of PDF objects. Every routine works on a range
// [p, end) and never reads at or past end; object text may hold NUL bytes
// in stream data. Character classes: PdfChars.h.
#pragma once

#include <string>

namespace pvx::objtext {

const char* SkipWhite(const char* p, const char* end);

// First occurrence of s in [p, end); NULL when none.
const char* Find(const char* p, const char* end, const char* s);
// Last occurrence of s in [p, end); NULL when none.
const char* FindLast(const char* p, const char* end, const char* s);
// The name "/key" (key without its slash) followed by the end of the name;
// returns the position after it, NULL when none.
const char* FindKey(const char* p, const char* end, const char* key);

// Skips to the first number character ("0".."9", "-", "."), then reads the
// leading decimal integer of at most 19 such characters (595.3 gives 595;
// values beyond the int range saturate). Returns the position after the
// number characters, NULL when there is none.
const char* NextInteger(const char* p, const char* end, int* value);
// The integer after the key; -1 when the key or the number is missing.
int KeyInteger(const char* p, const char* end, const char* key);

// One token after white space: "[", "]", "<<", ">>", "{", "}" alone, a name
// with its "/", a string "(...)" or "<...>" whole, or a run of regular
// characters (number, keyword). Copies at most size - 1 characters and a
// terminator into out; returns the position after the token (end when none).
const char* ReadToken(const char* p, const char* end, char* out, int size);
// The string "(...)" or "<...>" that starts after white space at p,
// decoded whole into *out (bytes of any value, NUL included): a literal's
// escapes and balanced parentheses, a hexadecimal string's digits with
// white space between them. Returns the position after it; NULL when no
// string starts there or it is not closed before end.
const char* ReadString(const char* p, const char* end, std::string* out);
// An indirect reference "number generation R"; on success *number is set
// and p moves past the "R".
bool ReadReference(const char*& p, const char* end, int* number);
// Past one value (number, name, string, array, dictionary, reference or
// keyword), following at most kMaxNesting levels of arrays and dictionaries.
const char* SkipValue(const char* p, const char* end);
const int kMaxNesting = 64;
// The next entry of a dictionary whose text continues at p (after its
// "<<"): its key with the "/" into key (at most size - 1 characters and a
// terminator), *value at the start of its value, and p past the value.
// False at ">>" or at the end of the text.
bool NextEntry(const char*& p, const char* end, char* key, int size, const char** value);

}  // namespace pvx::objtext
