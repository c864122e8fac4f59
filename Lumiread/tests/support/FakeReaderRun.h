// Runs the viewer against the stand-in reader library: a folder of its own
// with the program and the stand-in Reader.dll, documents that are the
// stand-in's scripts, and the stand-in's call log.
#pragma once

#include <string>
#include <vector>

namespace fakereader {

// A copy of the viewer with the stand-in reader in a temporary folder;
// returns the folder with its last backslash. Any old call log is removed.
std::string PrepareFolder(const char* name);

// Writes a document: "FAKEREADER" and then the script lines.
std::string WriteDocument(const std::string& dir, const char* name,
                          const std::vector<std::string>& lines);

// The lines of the stand-in's call log, oldest first.
std::vector<std::string> ReadLog(const std::string& dir);
// How many log lines are exactly line.
int CountLog(const std::string& dir, const std::string& line);

}  // namespace fakereader
