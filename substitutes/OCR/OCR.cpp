// A stand-in for the outside recognition program. Command line:
//   OCR.EXE <image> <text>
// (file names relative to the working folder). It checks that the image is
// a 1-bit BMP as the viewer writes it, then writes a text and ends with an
// exit code. What it answers comes from "OCR.ini" beside it, section
// "Answer": "Exit" (default 0), "Text" (default: the picture's size and
// its count of dark pixels) and "Write" (0: no text file is written, as by
// a program that fails quietly). A bad image ends with code 2 and no text.
// Every run appends its command line, working folder and what it found to
// "OCR.log" beside it.
#include <windows.h>

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "ByteReader.h"

namespace {

std::string g_dir;  // this program's folder, with its last backslash

void Log(const char* format, ...) {
  FILE* f = fopen((g_dir + "OCR.log").c_str(), "a");
  if (!f) return;
  va_list args;
  va_start(args, format);
  vfprintf(f, format, args);
  va_end(args);
  fputc('\n', f);
  fclose(f);
}

struct Image {
  int width = 0, height = 0;
  long dark = 0;  // pixels whose palette colour is nearer black than white
};

// Reads and checks the 1-bit BMP; an empty string when it is sound, else
// what is wrong.
std::string ReadImage(const char* path, Image* image) {
  FILE* f = fopen(path, "rb");
  if (!f) return "cannot open";
  std::vector<unsigned char> b;
  unsigned char chunk[65536];
  for (size_t n; (n = fread(chunk, 1, sizeof(chunk), f)) > 0;) b.insert(b.end(), chunk, chunk + n);
  fclose(f);
  if (b.size() < 62 || b[0] != 'B' || b[1] != 'M') return "not a BMP";
  ByteReader r(b.data(), b.size());
  int32_t width = r.I32(18), height = r.I32(22);
  if (r.U32(10) != 62 || r.U32(14) != 40) return "header layout";
  if (r.U16(26) != 1 || r.U16(28) != 1 || r.U32(30) != 0) return "not 1 bit uncompressed";
  if (width <= 0 || height <= 0 || width > 1 << 20 || height > 1 << 20) return "size";
  uint64_t row = (static_cast<uint64_t>(width) + 31) / 32 * 4;
  uint64_t size = row * static_cast<uint64_t>(height);
  if (r.U32(34) != size || r.U32(2) != 62 + size || b.size() != 62 + size) return "image size";
  if (r.U32(38) != 96 || r.U32(42) != 96) return "resolution";
  bool darkIs[2];
  for (int i = 0; i < 2; ++i) {
    const unsigned char* c = &b[54 + 4 * i];  // blue, green, red, 0
    darkIs[i] = c[0] + c[1] + c[2] < 3 * 128;
  }
  image->width = width;
  image->height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int bit = b[62 + y * row + x / 8] >> (7 - x % 8) & 1;
      if (darkIs[bit]) ++image->dark;
    }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  g_dir = path;
  g_dir.erase(g_dir.rfind('\\') + 1);
  char cwd[MAX_PATH] = {};
  ::GetCurrentDirectoryA(MAX_PATH, cwd);
  Log("command %s", ::GetCommandLineA());
  Log("folder %s", cwd);
  if (argc != 3) {
    Log("usage");
    return 2;
  }
  Image image;
  std::string problem = ReadImage(argv[1], &image);
  if (!problem.empty()) {
    Log("image bad: %s", problem.c_str());
    return 2;
  }
  Log("image %d %d %ld", image.width, image.height, image.dark);
  std::string ini = g_dir + "OCR.ini";
  int exitCode = static_cast<int>(::GetPrivateProfileIntA("Answer", "Exit", 0, ini.c_str()));
  char text[4096] = {};
  char description[128];
  snprintf(description, sizeof(description), "%d x %d pixels, %ld dark", image.width, image.height,
           image.dark);
  ::GetPrivateProfileStringA("Answer", "Text", description, text, sizeof(text), ini.c_str());
  if (!::GetPrivateProfileIntA("Answer", "Write", 1, ini.c_str())) {
    Log("exit %d without text", exitCode);
    return exitCode;
  }
  FILE* f = fopen(argv[2], "wb");
  if (!f) {
    Log("cannot write %s", argv[2]);
    return 3;
  }
  fputs(text, f);
  fclose(f);
  Log("exit %d", exitCode);
  return exitCode;
}
