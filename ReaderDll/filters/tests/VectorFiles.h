// Test helpers: files of the generated vector folder and a decoder run.
#pragma once

#include <string>
#include <vector>

#include "TestFiles.h"

class FilterDecoder;

using Bytes = std::vector<unsigned char>;

struct VectorEntry {
  std::string filter;  // flate, a85, lzw, rl
  std::string name;
  int parameter;
};

// The folder that the build writes beside the test programs.
std::string VectorFolder();
std::vector<VectorEntry> ReadVectorIndex();
// ReadAll into a fresh buffer; the bytes, or the count alone when negative.
Bytes DecodeAll(FilterDecoder* decoder, int* count = nullptr);
Bytes ToBytes(const char* text);
