/*
 * Sets up a folder with the viewer and a scripted reader library, writes scripts into it as
 * documents and reads back the calls that library logged. The folder from PrepareFolder goes into
 * the other calls as dir, with its last backslash, since names are simply appended to it.
 */
#include "FakeReaderRun.h"

#include <windows.h>

#include <stdio.h>

#include <algorithm>

#include "Driver.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace fakereader {

std::string PrepareFolder(const char* name) {
  std::string dir = driver::CopyViewer(name);
  ::CopyFileA((ProgramFolder() + "fakereader\\Reader.dll").c_str(), (dir + "Reader.dll").c_str(),
              FALSE);
  ::DeleteFileA((dir + "fakereader.log").c_str());
  return dir;
}

std::string WriteDocument(const std::string& dir, const char* name,
                          const std::vector<std::string>& lines) {
  std::string path = dir + name;
  // Binary mode keeps each line end a single \n byte; text mode would write \r\n on Windows.
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return path;
  fputs("FAKEREADER\n", f);
  for (const std::string& line : lines) fprintf(f, "%s\n", line.c_str());
  fclose(f);
  return path;
}

std::vector<std::string> ReadLog(const std::string& dir) {
  return ReadFileLines(dir + "fakereader.log");
}

int CountLog(const std::string& dir, const std::string& line) {
  std::vector<std::string> lines = ReadLog(dir);
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace fakereader
