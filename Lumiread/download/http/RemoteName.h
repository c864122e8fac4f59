// What a download shortcut names, without Windows types: the parts of its
// address, the cache file name taken from it, and the document type.
#pragma once

#include <stdint.h>

#include <string>

namespace download {

struct UrlParts {
  bool secure = false;  // "https"
  std::string server;
  uint16_t port = 0;
  std::string object;  // path and query; "/" at least
};

// Splits an "http://" or "https://" address (the scheme without regard to
// case) into server, port (80 or 443 unless given) and object path; a
// fragment is dropped. False for any other scheme or none, an empty
// server, user information, or a port outside 1..65535.
bool ParseUrl(const std::string& url, UrlParts* out);

// The cache file name: the object path's last segment, without its query.
std::string RemoteFileName(const std::string& object);

// True when `name` can only name a file directly inside the cache folder:
// not empty, "." or "..", no path separator, drive colon, character that
// file names cannot hold or control character, no trailing dot or space,
// and no device name (CON, NUL, COM1, ...).
bool IsSafeCacheName(const std::string& name);

enum class DocKind { kUnknown, kWqb, kTz };

// The container a file name holds, by its extension (".wqb" or ".tz",
// without regard to case), as the reader library chooses by it.
DocKind KindOfName(const std::string& name);

// True when the shortcut's document type names a container: it contains
// "WQB" or "TZ", in capitals.
bool IsSupportedDocType(const std::string& docType);

// The container the document type marks: exactly "TZ" a TZ document,
// anything else a WQB document.
DocKind KindOfDocType(const std::string& docType);

}  // namespace download
