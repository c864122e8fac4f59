/*
 * Fills a FontRecord from a font object and hands its embedded font program to FontPrograms.
 * LoadFont reads the object and has Loader::Walk go through its dictionary, which calls itself for
 * the font descriptor and the descendant font, so all of them write to the same record. After the
 * walk ReadCodeNames settles the glyph names, and standard widths are applied if no Widths array
 * was read. CodeWidth later reads the widths gathered here.
 */
#include "FontLoader.h"

#include <string.h>

#include <vector>

#include "DebugLog.h"
#include "FontEncoding.h"
#include "ObjectText.h"
#include "PdfDocument.h"
#include "PdfText.h"
#include "StandardWidths.h"
#include "StreamDictionary.h"

namespace {

// Gives 0 when no integer is found, so a malformed value reads the same as a 0.
int ToInt(const char* p, const char* end) {
  int v = 0;
  return pvx::objtext::NextInteger(p, end, &v) ? v : 0;
}

// The stream object a FontFile key refers to, decoded: its bytes in *out
// and Length3 in *length3.
bool ReadFontStream(PdfDocument& doc, const char* value, const char* end,
                    std::vector<unsigned char>* out, int* length3) {
  int number = 0;
  // The font program must be given by reference; a direct value is refused.
  if (!pvx::objtext::ReadReference(value, end, &number)) return false;
  std::string text;
  if (!doc.ReadObjToBufferByID(number, &text)) return false;
  const char* p = text.data();
  const char* e = p + text.size();
  char token[32];
  // Skips the object's header, such as "12 0 obj", to reach the stream dictionary.
  for (int i = 0; i < 3; ++i) p = pvx::objtext::ReadToken(p, e, token, sizeof token);
  StreamDictionary d;
  ReadStreamDictionary(doc, p, e, &d);
  if (!d.data || d.unknownFilter) return false;
  *length3 = -1;
  // The search for Length3 stops where the data starts, so stream bytes cannot be taken for a key.
  const char* dictEnd = d.data;
  if (const char* key = pvx::objtext::FindKey(p, dictEnd, "Length3")) {
    const char* q = key;
    int ref = 0;
    if (pvx::objtext::ReadReference(q, dictEnd, &ref)) {
      std::string holder;
      // Starts again from key, since q was used to test for a reference.
      const char* r = key;
      const char* re = dictEnd;
      if (doc.ResolveValue(r, re, &holder)) *length3 = ToInt(r, re);
    } else {
      *length3 = ToInt(key, dictEnd);
    }
  }
  const unsigned char* data = reinterpret_cast<const unsigned char*>(d.data);
  if (d.filters.empty()) {
    out->assign(data, data + d.dataLength);
    return true;
  }
  return DecodeStreamData(data, d.dataLength, d.params, d.filters, out);
}

// Serves one font: the fields carry what Walk finds over to ReadCodeNames.
class Loader {
 public:
  Loader(PdfDocument& doc, FontRecord* font, FontPrograms& programs)
      : doc_(doc), font_(font), programs_(programs) {}

  // Walks one dictionary (the object's or a referenced one's).
  int Walk(const char* p, const char* end, int depth);
  // The glyph names of a simple font's codes, once the walk is done
  // (whether or not it read everything).
  void ReadCodeNames();

 private:
  void ReadWidths(const char* p, const char* end);
  bool ExtractType1(const char* value, const char* end);
  bool ExtractTrueType(const char* value, const char* end);
  // FontName when one has been read so far, otherwise BaseFont.
  const char* ProgramName() const { return font_->fontName[0] ? font_->fontName : font_->baseFont; }

  PdfDocument& doc_;
  FontRecord* font_;
  FontPrograms& programs_;
  std::string subtype_;             // the font dictionary's own
  // Points into the text that LoadFont holds, so it is valid only while that text lives.
  const char* encoding_ = nullptr;  // its Encoding value, up to encodingEnd_
  const char* encodingEnd_ = nullptr;
  std::vector<std::string> programNames_;  // an embedded Type 1 program's own
};

// Returns 0 when the nesting is too deep, there is no "<<", or a nested dictionary cannot be read.
// The depth limit also ends a chain of references that leads back to itself.
int Loader::Walk(const char* p, const char* end, int depth) {
  if (depth > kMaxFontDepth) return 0;
  const char* open = pvx::objtext::Find(p, end, "<<");
  if (!open) return 0;
  p = open + 2;
  const char* widths = nullptr;
  const char* widthsEnd = nullptr;
  char key[254];
  const char* value;
  // NextEntry leaves p behind the entry, so the value is the text from value to p.
  while (pvx::objtext::NextEntry(p, end, key, sizeof key, &value)) {
    const char* k = key + 1;
    char token[254];
    pvx::objtext::ReadToken(value, p, token, sizeof token);
    struct IntKey {
      const char* name;
      int* field;
    } ints[] = {{"FirstChar", &font_->firstChar},
                {"LastChar", &font_->lastChar},
                {"Ascent", &font_->ascent},
                {"CapHeight", &font_->capHeight},
                {"Descent", &font_->descent},
                {"ItalicAngle", &font_->italicAngle},
                {"StemV", &font_->stemV},
                {"AvgWidth", &font_->avgWidth},
                {"Leading", &font_->leading},
                {"MaxWidth", &font_->maxWidth},
                {"MissingWidth", &font_->missingWidth},
                {"StemH", &font_->stemH},
                {"XHeight", &font_->xHeight},
                {"CharSet", &font_->charSet}};
    bool done = false;
    for (const IntKey& i : ints) {
      if (!strcmp(k, i.name)) {
        *i.field = ToInt(value, p);
        done = true;
      }
    }
    if (done) continue;
    if (!strcmp(k, "Subtype")) {
      // type1 follows the last Subtype read at any depth and matches longer names too, such as
      // /MMType1. subtype_ and trueType come from the font dictionary alone, so a descendant font
      // does not change them.
      font_->type1 = strstr(token, "Type1") != nullptr;
      if (depth == 0) {
        subtype_ = token;
        font_->trueType = subtype_ == "/TrueType";
      }
    } else if (!strcmp(k, "BaseFont")) {
      ReadFontName(token, font_->baseFont, sizeof font_->baseFont, &font_->italic, &font_->bold);
    } else if (!strcmp(k, "FontName")) {
      ReadFontName(token, font_->fontName, sizeof font_->fontName, &font_->italic, &font_->bold);
    } else if (!strcmp(k, "Encoding")) {
      snprintf(font_->encoding, sizeof font_->encoding, "%s", token);
      // A nested object's text is gone once its walk returns, so a pointer into it could not be
      // kept for ReadCodeNames.
      if (depth == 0) {
        encoding_ = value;
        encodingEnd_ = p;
      }
    } else if (!strcmp(k, "Widths")) {
      // Read once the walk is done: FirstChar may follow it.
      widths = value;
      widthsEnd = p;
    } else if (!strcmp(k, "FontDescriptor") || !strcmp(k, "DescendantFonts")) {
      const char* q = pvx::objtext::SkipWhite(value, p);
      // DescendantFonts is an array; its first element is the one followed.
      if (q < p && *q == '[') ++q;
      int number = 0;
      if (pvx::objtext::ReadReference(q, p, &number)) {
        std::string text;
        if (!doc_.ReadObjToBufferByID(number, &text)) return 0;
        // A failure here returns at once, so a Widths array already noted at this level is not
        // read.
        if (!Walk(text.data(), text.data() + text.size(), depth + 1)) return 0;
      } else if (pvx::objtext::SkipWhite(q, p) < p && *pvx::objtext::SkipWhite(q, p) == '<') {
        if (!Walk(q, p, depth + 1)) return 0;
      }
    } else if (!strcmp(k, "FontFile")) {
      // A program that cannot be extracted ends the loop, leaving later keys unread, but the walk
      // still reads Widths and returns 1.
      if (!ExtractType1(value, p)) break;
    } else if (!strcmp(k, "FontFile2")) {
      // An installed font of that name is used instead of the embedded program, and the loop goes
      // on.
      if (!programs_.IsInstalled(ProgramName()) && !ExtractTrueType(value, p)) break;
    }
    // Type, CharProcs, FontBBox, FontMatrix, Resources, ToUnicode, W, DW,
    // CIDToGIDMap, Flags, FontFile3 and the rest are not used.
  }
  if (widths) ReadWidths(widths, widthsEnd);
  return 1;
}

void Loader::ReadWidths(const char* p, const char* end) {
  std::string holder;
  if (!doc_.ResolveValue(p, end, &holder)) return;
  p = pvx::objtext::SkipWhite(p, end);
  if (p == end || *p != '[') return;
  // Set before any number is read, so even an empty array keeps the standard widths from being
  // applied.
  font_->hasWidths = true;
  ++p;
  // One number per code from FirstChar up to the "]"; codes outside
  // 0..255 are not kept.
  long long code = font_->firstChar;
  char token[64];
  for (;; ++code) {
    p = pvx::objtext::ReadToken(p, end, token, sizeof token);
    if (!token[0] || !strcmp(token, "]")) break;
    // With FirstChar 32, [250 333] sets widths[32] to 250 and widths[33] to 333. A token that is
    // no number still uses up a code and gives it 0.
    if (code >= 0 && code <= 255) font_->widths[code] = ToInt(token, token + strlen(token));
  }
}

bool Loader::ExtractType1(const char* value, const char* end) {
  std::vector<unsigned char> data;
  int length3 = -1;
  if (!ReadFontStream(doc_, value, end, &data, &length3)) {
    pvx::LogError("CPDFReader::ExtractType1Font--cannot read the font program of %s.",
                  ProgramName());
    return false;
  }
  // The program's own names are kept for ReadCodeNames even if adding the file fails below.
  ReadType1Encoding(data.data(), data.size(), &programNames_);
  std::string bytes;
  Type1FileBytes(data.data(), data.size(), length3, &bytes);
  if (!programs_.AddType1(ProgramName(), reinterpret_cast<const unsigned char*>(bytes.data()),
                          bytes.size(), font_->type1Path))
    return false;
  font_->embeddedType1 = true;
  return true;
}

// Composite fonts and other subtypes return early without names. In the last test ApplyEncoding
// must stand before type1, because it changes names and would otherwise be skipped for Type 1
// fonts.
void Loader::ReadCodeNames() {
  const bool type1 = subtype_.find("Type1") != std::string::npos;
  if (!type1 && !font_->trueType) return;
  // Over the program's own names, or the standard encoding's.
  std::vector<std::string> names = programNames_;
  if (names.empty()) FillBaseEncoding(pvx::BaseEncoding::kStandard, &names);
  // A TrueType font without a usable Encoding keeps its codes as GB bytes.
  if (ApplyEncoding(doc_, encoding_, encodingEnd_, &names) || type1) font_->codeNames.swap(names);
}

bool Loader::ExtractTrueType(const char* value, const char* end) {
  std::vector<unsigned char> data;
  int length3 = -1;
  if (!ReadFontStream(doc_, value, end, &data, &length3)) {
    pvx::LogError("CPDFReader::ExtractTrueTypeFont--cannot read the font program of %s.",
                  ProgramName());
    return false;
  }
  return programs_.AddTrueType(ProgramName(), data.data(), data.size()) != 0;
}

}  // namespace

// With codes 32 to 126 in Widths, code 200 gets missingWidth. A font without Widths gives avgWidth
// for every code.
int CodeWidth(const FontRecord& font, unsigned char code) {
  if (!font.hasWidths) return font.avgWidth;
  if (code >= font.firstChar && code <= font.lastChar) return font.widths[code];
  return font.missingWidth;
}

// "/ABCDEF+Sample,BoldItalic" gives "Sample" and sets both flags. The flags are set but not
// cleared here, so styles from BaseFont and FontName add up. A style without a comma, as in
// "Sample-Bold", stays in the name and sets nothing. A name too long for size is cut.
void ReadFontName(const char* value, char* name, int size, int* italic, int* bold) {
  if (size <= 0) return;
  name[0] = 0;
  if (*value == '/') ++value;
  std::vector<char> decoded(strlen(value) + 1);
  UnescapeName(value, decoded.data());
  const char* p = decoded.data();
  if (const char* plus = strchr(p, '+')) p = plus + 1;
  std::string bare = p;
  size_t comma = bare.find(',');
  if (comma != std::string::npos) {
    std::string style = bare.substr(comma + 1);
    if (style.find("Italic") != std::string::npos) *italic = 1;
    if (style.find("Bold") != std::string::npos) *bold = 1;
    bare.erase(comma);
  }
  snprintf(name, static_cast<size_t>(size), "%s", bare.c_str());
}

void Type1FileBytes(const unsigned char* data, size_t length, int length3, std::string* out) {
  out->assign(reinterpret_cast<const char*>(data), length);
  // A Length3 of 0 says the program comes without its closing part, so 8 lines of 64 zeros, 512 in
  // all, and "cleartomark" are added. An absent Length3 arrives as -1 and leaves the bytes as they
  // are.
  if (length3 != 0) return;
  for (int line = 0; line < 8; ++line) *out += std::string(64, '0') + "\r\n";
  *out += "cleartomark\r\n";
}

int LoadFont(PdfDocument& doc, int object, FontRecord* font, FontPrograms& programs) {
  // Must outlive the loader's work, because ReadCodeNames still reads the Encoding value from this
  // text.
  std::string text;
  if (!doc.ReadObjToBufferByID(object, &text)) return 0;
  Loader loader(doc, font, programs);
  int ok = loader.Walk(text.data(), text.data() + text.size(), 0);
  // Runs even when the walk failed, so a partly read font still gets its names; the walk's result
  // is what the caller sees.
  loader.ReadCodeNames();
  if (!font->hasWidths) ApplyStandardWidths(font);
  return ok;
}
