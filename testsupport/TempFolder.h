// Folders of the test's own under the temporary folder, and their files
// (Windows only).
#pragma once

#include <string>

// The running test program's own path.
std::string ProgramPath();

// The folder of the running test program, with its last backslash.
std::string ProgramFolder();

// %TEMP%, with its last backslash.
std::string TempFolder();

// %TEMP%\name\, made when missing and emptied of files; name may name a
// folder inside another the test made. Returned with its last backslash.
std::string FreshTempFolder(const std::string& name);

// Empties folder dir (with its last backslash) of files, making it first
// when missing.
void FreshFolder(const std::string& dir);

bool FileExists(const std::string& path);

// How many files match pattern (a path whose name may hold * and ?).
int CountFiles(const std::string& pattern);

// Waits up to timeoutMs for the file to exist.
bool WaitForFile(const std::string& path, int timeoutMs);

// The host's path of a Windows path (through Wine's own conversion); ""
// when there is none.
std::string UnixPath(const std::string& path);
