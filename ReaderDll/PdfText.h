// Character classes and readers over NUL-terminated PDF text. Every reader
// that fills a destination writes at most `size` bytes, terminator included.
#pragma once

// White space here is the line readers' narrower set (CR, LF and space
// only); names end where a token ends (PdfChars.h).
int IsNumberChar(char c);
int IsNumberText(const char* text);
int IsLetter(char c);
int IsDelimiter(char c);

const char* SkipWhite(const char* text);
// Copies up to white space, "[", "]", "<", ">" or the end.
const char* ReadToken(const char* text, char* dest, int size);
// Skips white space and one "/", copies the name up to white space or any
// delimiter.
const char* ReadName(const char* text, char* dest, int size);
const char* ReadNameUntilDelimiter(const char* text, char* dest, int size);
// Letters after the first "/"; none: empty result, position at the end.
const char* ReadNameAfterSlash(const char* text, char* dest, int size);
// Past "obj gen R"; each of the three ends at white space or a delimiter.
const char* SkipReference(const char* text);
// dest holds at least strlen(text) + 1 bytes.
void RemoveSpaces(const char* text, char* dest);
// The strings of [text, end) (PdfStrings.h): they may hold NUL bytes, and
// are never read at or past end.
// "[...]" up to the "]" that closes it outside its strings, brackets kept
// (at most size - 2 bytes, then the "]" and 0); *length counts the bytes
// before the closing one.
const char* ReadArrayText(const char* text, const char* end, char* dest, int size, int* length);
// "(...)" or "<...>" decoded into dest (at most size - 1 bytes + 0), the
// escapes of control bytes dropped; any other text is left unread.
const char* ReadStringLiteral(const char* text, const char* end, char* dest, int size, int* length);
// #xx escapes; dest holds at least strlen(text) + 1 bytes.
int UnescapeName(const char* text, char* dest);
int UnescapeNameInPlace(char* text);

double ReadNumber(const char* text, const char** end);

// Components 0..1; the result packs red in the low byte.
unsigned int CmykToColorRef(float c, float m, float y, float k);
void CmykToRgb(float c, float m, float y, float k, float* r, float* g, float* b);

struct DevicePair {
  int x;
  int y;
};
double PointsToDevice(float points, float dpi);
DevicePair PointPairToDevice(float dpiX, float dpiY, float x, float y);
