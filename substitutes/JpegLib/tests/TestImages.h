// Test helpers: whole files, PNM pictures, synthetic rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testimg {

// Folders below the test programs' working folder.
const char kFixtures[] = "fixtures/jpeglib/";  // made by make_fixtures.py
const char kWritten[] = "jpeg-written/";       // files the library wrote

// Empty when the file cannot be read.
std::vector<uint8_t> ReadBytes(const std::string& path);

// Names listed in the fixtures' index.txt.
std::vector<std::string> FixtureNames();

// A P5 (grey) or P6 (colour) picture: top-down rows without gaps.
struct Pnm {
  uint32_t width = 0;
  uint32_t height = 0;
  int components = 0;
  std::vector<uint8_t> samples;
};
bool ParsePnm(const std::vector<uint8_t>& bytes, Pnm* pnm);
std::vector<uint8_t> FormatPnm(const Pnm& pnm);

// Smooth ramps with a hard edge, `components` bytes per pixel.
Pnm Pattern(uint32_t width, uint32_t height, int components);

// Largest and mean absolute difference of two equally long sample runs.
struct Difference {
  int largest = 0;
  double mean = 0;
};
Difference Compare(const uint8_t* a, const uint8_t* b, size_t count);

// Offset of the first frame marker (0xFF 0xC0..0xCF except C4, C8, CC)
// at a segment boundary, or -1.
long FindFrameMarker(const std::vector<uint8_t>& jpeg, uint8_t* marker);

}  // namespace testimg
