// Reads a font dictionary into a font record: its own keys, those of its
// descriptor and of its descendant fonts (into the same record), its
// widths, and the embedded TrueType or Type 1 program, which goes to a
// temporary file through the FontPrograms given.
#pragma once

#include <stddef.h>

#include <string>

#include "FontRecord.h"

class PdfDocument;

class FontPrograms {
 public:
  virtual ~FontPrograms() {}
  // 1 when a font of that face name (spaces removed) is installed.
  virtual int IsInstalled(const char* name) = 0;
  // Writes (and installs for this process) a TrueType program; 0 when it
  // cannot be written.
  virtual int AddTrueType(const char* name, const unsigned char* data, size_t length) = 0;
  // Writes a Type 1 program for the rasteriser; 0 when it cannot be
  // written, else 1 with its path.
  virtual int AddType1(const char* name, const unsigned char* data, size_t length,
                       char (&path)[260]) = 0;
};

// Deepest chain of descriptors and descendant fonts followed.
const int kMaxFontDepth = 8;

// 1 when the font object was read; 0 when it, or a descriptor or
// descendant it names, cannot be read. The record keeps what was read.
int LoadFont(PdfDocument& doc, int object, FontRecord* font, FontPrograms& programs);

// The name value of BaseFont or FontName: a subset prefix up to "+" is
// dropped, a style after "," sets *italic or *bold and is cut off, #xx
// escapes are decoded; at most size - 1 bytes are kept.
void ReadFontName(const char* value, char* name, int size, int* italic, int* bold);

// The Type 1 program as written for the rasteriser: the data as it is,
// followed by the 512 zeros and "cleartomark" of the trailer when the
// stream's Length3 is 0.
void Type1FileBytes(const unsigned char* data, size_t length, int length3, std::string* out);
