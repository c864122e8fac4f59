// Version and product identity services of the product's own library.
#pragma once

#include <stddef.h>

// One entry of a file-version table; the layout is shared with callers.
struct FileVersionRecord {
  char fileName[260];  // bare file name, NUL-terminated
  int fileVersion[4];  // major, minor, build, private part
};
static_assert(offsetof(FileVersionRecord, fileVersion) == 260, "record layout");
static_assert(sizeof(FileVersionRecord) == 276, "record layout");

#ifdef STAMPEL_BUILD
#define STAMPEL_API __declspec(dllexport)
#else
#define STAMPEL_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Fills fileVersion of each record from the file of that name, looked up
// in the calling program's folder, then on the system search path. A file
// without version information keeps the numbers the caller left.
STAMPEL_API int __stdcall GetFilesVersion(FileVersionRecord* records, int count);
// The four version numbers of the file at path; nonzero on success.
STAMPEL_API int __stdcall GetFileVersion(const char* path, int* version);
// The product identifier text (owned by the library, at most 63 chars).
STAMPEL_API const char* __stdcall GetProductGUID();
// Writes the product version text (at most 16 bytes with its NUL).
STAMPEL_API int __stdcall GetProductVersion(char* field);
// Copies the report server's host (at most size bytes with its NUL) and
// sets *port when one is configured; an empty host means no server.
STAMPEL_API int __stdcall GetBugServer(char* host, int size, unsigned short* port);

#ifdef __cplusplus
}
#endif
