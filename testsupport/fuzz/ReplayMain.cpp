// Runs a fuzz target's entry point once over each input file named on the
// command line, and over every file in each folder named (sorted by name):
// the seed and regression inputs in builds without libFuzzer.
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool ReadAll(const std::string& path, std::vector<uint8_t>* out) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  out->clear();
  uint8_t chunk[65536];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;)
    out->insert(out->end(), chunk, chunk + n);
  fclose(f);
  return true;
}

void Collect(const std::string& path, std::vector<std::string>* files) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return;
  if (!S_ISDIR(st.st_mode)) {
    files->push_back(path);
    return;
  }
  DIR* dir = opendir(path.c_str());
  if (!dir) return;
  std::vector<std::string> names;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] != '.') names.push_back(path + "/" + e->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) Collect(n, files);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) Collect(argv[i], &files);
  std::vector<uint8_t> data;
  for (const std::string& f : files) {
    if (!ReadAll(f, &data)) {
      fprintf(stderr, "cannot read %s\n", f.c_str());
      return 1;
    }
    // The pointer must stay valid for an empty input too.
    data.reserve(1);
    LLVMFuzzerTestOneInput(data.data(), data.size());
  }
  printf("%zu inputs ran\n", files.size());
  return files.empty() ? 1 : 0;
}
