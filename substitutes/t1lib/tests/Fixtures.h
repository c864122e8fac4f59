// The fonts and reference files that make_fixtures.py writes at build time.
#pragma once

#include <string>
#include <vector>

// Path of a fixture file, relative to the test's working folder.
std::string FixturePath(const std::string& name);

// The lines of a fixture text file (empty when it cannot be read).
std::vector<std::string> FixtureLines(const std::string& name);
