/*
 * Moves whole files in binary mode, so bytes pass unchanged and ReadFileLines handles the line
 * ends itself.
 */
#include "TestFiles.h"

#include <stdio.h>

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>* out) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  // Cleared after the open, so a failed open leaves *out as it was.
  out->clear();
  unsigned char chunk[65536];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;)
    out->insert(out->end(), chunk, chunk + n);
  fclose(f);
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  // fwrite returns 0 for a zero-sized item, so empty input needs its own test.
  bool ok = bytes.empty() || fwrite(bytes.data(), bytes.size(), 1, f) == 1;
  // fclose comes first so that it runs even when the write failed; its flush can fail too.
  return fclose(f) == 0 && ok;
}

std::vector<std::string> ReadFileLines(const std::string& path) {
  std::vector<std::string> lines;
  std::vector<unsigned char> bytes;
  if (!ReadFileBytes(path, &bytes)) return lines;
  std::string line;
  for (unsigned char c : bytes) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
