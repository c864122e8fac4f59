/*
 * Finds the generated vectors and reads their index; a missing index gives an empty list.
 */
#include "VectorFiles.h"

#include <stdio.h>
#include <string.h>

std::string VectorFolder() { return "filter_vectors/"; }

std::vector<VectorEntry> ReadVectorIndex() {
  std::vector<VectorEntry> entries;
  FILE* f = fopen((VectorFolder() + "index.txt").c_str(), "r");
  if (!f) return entries;
  char filter[32], name[128];
  int parameter;
  // The widths leave room for the NUL; reading stops at the first incomplete entry.
  while (fscanf(f, "%31s %127s %d", filter, name, &parameter) == 3)
    entries.push_back({filter, name, parameter});
  fclose(f);
  return entries;
}

Bytes ToBytes(const char* text) { return Bytes(text, text + strlen(text)); }
