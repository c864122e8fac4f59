// What a download shortcut and the server's answer headers give the
// downloader, as text: the input's lines are the shortcut's URL and
// DOCTYPE, the server's Content-Length and Content-Range values, and the
// byte the range was asked from. They go through the checks the
// downloader makes before it names the local copy and while it reads.
#include <stdlib.h>

#include <string>
#include <vector>

#include "FuzzInput.h"
#include "HttpFields.h"
#include "RemoteName.h"

namespace {

const size_t kLines = 5;

std::vector<std::string> Lines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n' && lines.size() < kLines) {
      lines.emplace_back();
    } else {
      lines.back() += static_cast<char>(data[i]);
    }
  }
  lines.resize(kLines);
  return lines;
}

bool Same(const download::UrlParts& a, const download::UrlParts& b) {
  return a.secure == b.secure && a.server == b.server && a.port == b.port && a.object == b.object;
}

// A cache name that passes stays a plain name inside the cache folder.
void CheckCacheName(const std::string& name) {
  if (!download::IsSafeCacheName(name)) return;
  FUZZ_CHECK(name != "." && name != "..");
  FUZZ_CHECK(name.find_first_of("/\\:") == std::string::npos);
  for (char c : name) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
  FUZZ_CHECK(name.back() != '.' && name.back() != ' ');
}

void CheckUrl(const std::string& url) {
  download::UrlParts parts;
  if (!download::ParseUrl(url, &parts)) return;
  FUZZ_CHECK(!parts.server.empty());
  FUZZ_CHECK(parts.server.find_first_of("@/?#") == std::string::npos);
  FUZZ_CHECK(parts.port != 0);
  FUZZ_CHECK(!parts.object.empty() && parts.object[0] == '/');
  FUZZ_CHECK(parts.object.find('#') == std::string::npos);
  // Written out again, the parts name the same place.
  const std::string again = std::string(parts.secure ? "https://" : "http://") + parts.server +
                            ":" + std::to_string(parts.port) + parts.object;
  download::UrlParts reread;
  FUZZ_CHECK(download::ParseUrl(again, &reread));
  FUZZ_CHECK(Same(parts, reread));
  const std::string name = download::RemoteFileName(parts.object);
  FUZZ_CHECK(name.find_first_of("/?") == std::string::npos);
  CheckCacheName(name);
  download::KindOfName(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = Lines(data, size);
  // An address without a scheme is taken as "http://".
  CheckUrl(lines[0]);
  CheckUrl("http://" + lines[0]);
  CheckCacheName(lines[0]);
  download::IsSupportedDocType(lines[1]);
  download::KindOfDocType(lines[1]);

  uint64_t length = 0, position = 0;
  if (download::ParseDecimal(lines[2], &length)) {
    FUZZ_CHECK(lines[2].find_first_not_of("0123456789") == std::string::npos);
    FUZZ_CHECK(strtoull(lines[2].c_str(), nullptr, 10) == length);
  }
  download::ParseDecimal(lines[4], &position);
  if (download::RangeStartsAt(lines[3], position, length)) {
    FUZZ_CHECK(lines[3].compare(0, 6, "bytes ") == 0);
    FUZZ_CHECK(lines[3].size() > 6 && lines[3][6] >= '0' && lines[3][6] <= '9');
    FUZZ_CHECK(strtoull(lines[3].c_str() + 6, nullptr, 10) == position);
  }
  return 0;
}
