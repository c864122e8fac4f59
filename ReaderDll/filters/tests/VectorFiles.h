// Test helpers: files of the generated vector folder.
#pragma once

#include <string>
#include <vector>

#include "DecodeAll.h"
#include "TestFiles.h"

struct VectorEntry {
  std::string filter;  // flate, a85, lzw, rl
  std::string name;
  int parameter;
};

// The folder that the build writes beside the test programs.
std::string VectorFolder();
std::vector<VectorEntry> ReadVectorIndex();
Bytes ToBytes(const char* text);
