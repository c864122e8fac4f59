// Whole-file reads and writes for tests.
#pragma once

#include <string>
#include <vector>

// The file's bytes into *out; false when it cannot be opened.
bool ReadFileBytes(const std::string& path, std::vector<unsigned char>* out);
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// The file's lines without their line ends (LF or CR LF); none when it
// cannot be opened.
std::vector<std::string> ReadFileLines(const std::string& path);
