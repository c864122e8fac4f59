/*
 * Turns a fixture name into its path and reads a fixture text file as lines, leaving out empty
 * ones.
 */
#include "Fixtures.h"

#include <fstream>

std::string FixturePath(const std::string& name) { return "fixtures/t1lib/" + name; }

std::vector<std::string> FixtureLines(const std::string& name) {
  std::vector<std::string> lines;
  std::ifstream in(FixturePath(name));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}
