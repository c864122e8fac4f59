/*
 * Pure string work on what a shortcut gives: an address is cut into the parts of a request, a file
 * name is cut from the object path, and names and document types are sorted into kinds. ParseUrl
 * fills the object that RemoteFileName takes. RemoteFileName checks nothing itself;
 * IsSafeCacheName is the separate test for its result.
 */
#include "RemoteName.h"

#include <ctype.h>
#include <string.h>

namespace download {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

bool ParsePort(const std::string& text, uint16_t* port) {
  // Five digits keep the value at 99999 or less, so the sum cannot overflow before the range test;
  // "00080" gives 80, "000080" is refused.
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value == 0 || value > 65535) return false;
  *port = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

bool ParseUrl(const std::string& url, UrlParts* out) {
  size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  // Filled locally and copied out at the end, so a refused address leaves *out untouched.
  UrlParts parts;
  std::string name = Lower(url.substr(0, scheme));
  if (name == "https") {
    parts.secure = true;
    parts.port = 443;
  } else if (name == "http") {
    parts.port = 80;
  } else {
    return false;
  }
  std::string rest = url.substr(scheme + 3);
  rest = rest.substr(0, rest.find('#'));
  size_t path = rest.find_first_of("/?");
  std::string authority = rest.substr(0, path);
  parts.object = path == std::string::npos ? "/" : rest.substr(path);
  if (parts.object[0] == '?') parts.object.insert(0, "/");
  if (authority.find('@') != std::string::npos) return false;
  size_t colon = authority.rfind(':');
  if (colon != std::string::npos) {
    if (!ParsePort(authority.substr(colon + 1), &parts.port)) return false;
    authority.resize(colon);
  }
  if (authority.empty()) return false;
  parts.server = authority;
  *out = parts;
  return true;
}

std::string RemoteFileName(const std::string& object) {
  std::string path = object.substr(0, object.find('?'));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsSafeCacheName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters.
    if (static_cast<unsigned char>(c) < 0x20 || strchr("<>:\"/\\|?*", c)) return false;
  }
  char last = name.back();
  if (last == '.' || last == ' ') return false;
  // Device names stay devices whatever extension follows them.
  std::string stem = Lower(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  // The stem ends at the first dot and has lost its trailing spaces, so "Con .tar.gz" is compared
  // as "con".
  for (const char* device : {"con", "prn", "aux", "nul", "conin$", "conout$"}) {
    if (stem == device) return false;
  }
  // The length test lets "com10" through, while "COM1.txt" is refused.
  if (stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) &&
      stem[3] >= '0' && stem[3] <= '9')
    return false;
  return true;
}

DocKind KindOfName(const std::string& name) {
  // The last dot decides: "a.tz.wqb" is a WQB name.
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return DocKind::kUnknown;
  std::string ext = Lower(name.substr(dot));
  if (ext == ".wqb") return DocKind::kWqb;
  if (ext == ".tz") return DocKind::kTz;
  return DocKind::kUnknown;
}

bool IsSupportedDocType(const std::string& docType) {
  return docType.find("WQB") != std::string::npos || docType.find("TZ") != std::string::npos;
}

DocKind KindOfDocType(const std::string& docType) {
  return docType == "TZ" ? DocKind::kTz : DocKind::kWqb;
}

}  // namespace download
