// The shortcut's address, the cache name taken from it and the document
// type.
#include <gtest/gtest.h>

#include "RemoteName.h"

namespace {

using download::DocKind;
using download::UrlParts;

// The scheme matches in either case while the server keeps its spelling. Without a port the scheme
// decides: 80 for http, 443 for https. The object keeps the query but loses the fragment, so
// "/x.tz?mode=short&at=5#part" ends at "at=5", and an address with no path gets "/".
TEST(RemoteName, ParsesHttpAndHttpsAddresses) {
  struct Case {
    const char* url;
    bool secure;
    const char* server;
    int port;
    const char* object;
  } cases[] = {
      {"http://host/docs/a.wqb", false, "host", 80, "/docs/a.wqb"},
      {"HTTP://Host:8080/x.tz?mode=short&at=5#part", false, "Host", 8080, "/x.tz?mode=short&at=5"},
      {"https://secure.example/x.wqb", true, "secure.example", 443, "/x.wqb"},
      {"HtTpS://h:8443/", true, "h", 8443, "/"},
      {"http://127.0.0.1:1", false, "127.0.0.1", 1, "/"},
      {"http://h?q=1", false, "h", 80, "/?q=1"},
  };
  for (const Case& c : cases) {
    UrlParts parts;
    ASSERT_TRUE(download::ParseUrl(c.url, &parts)) << c.url;
    EXPECT_EQ(c.secure, parts.secure) << c.url;
    EXPECT_EQ(c.server, parts.server) << c.url;
    EXPECT_EQ(c.port, parts.port) << c.url;
    EXPECT_EQ(c.object, parts.object) << c.url;
  }
}

// A port has to be a number from 1 to 65535, so 0, 65536, "8o" and an empty one are refused. So
// are a user and password before the host, an empty host and a single slash after the scheme.
TEST(RemoteName, RefusesOtherSchemesAndBadAuthorities) {
  for (const char* url :
       {"ftp://host/a.wqb", "file:///c:/a.wqb", "host/a.wqb", "http:/host/a.wqb", "http:///a.wqb",
        "http://user:pw@host/a.wqb", "http://host:0/a.wqb", "http://host:65536/a.wqb",
        "http://host:8o/a.wqb", "http://host:/a.wqb", "http://:80/a.wqb"}) {
    UrlParts parts;
    EXPECT_FALSE(download::ParseUrl(url, &parts)) << url;
  }
}

// The query is cut before the last slash is looked for, otherwise "/?x=/a.wqb" would give "a.wqb".
// Only the forward slash separates segments: ".." and backslashes come back unchanged, and
// refusing them is left to IsSafeCacheName.
TEST(RemoteName, CacheNameIsTheLastSegmentWithoutItsQuery) {
  EXPECT_EQ("sample.wqb", download::RemoteFileName("/docs/sample.wqb?mode=short&at=5"));
  EXPECT_EQ("a.tz", download::RemoteFileName("/a.tz"));
  EXPECT_EQ("", download::RemoteFileName("/docs/"));
  EXPECT_EQ("", download::RemoteFileName("/?x=/a.wqb"));
  EXPECT_EQ("..", download::RemoteFileName("/docs/.."));
  EXPECT_EQ("a\\..\\b.wqb", download::RemoteFileName("/a\\..\\b.wqb"));
}

TEST(RemoteName, OnlyPlainFileNamesAreSafe) {
  // Percent signs are taken literally, and names that merely begin like a device, such as
  // "console" and "com10", pass.
  for (const char* name : {"sample.wqb", "a b.tz", "%2e%2e.wqb", "\xCE\xC4\xB5\xB5.wqb",
                           "console.wqb", "com10.wqb", "x.y.wqb"})
    EXPECT_TRUE(download::IsSafeCacheName(name)) << name;
  // Windows reserves device names whatever their case or extension, and it drops trailing dots and
  // spaces, so "x.wqb." would open "x.wqb".
  for (const char* name :
       {"",        ".",       "..",       "a\\b.wqb", "..\\b.wqb", "a/b.wqb", "c:b.wqb", "x?.wqb",
        "x*.wqb",  "x|y.wqb", "x<y.wqb",  "x\".wqb",  "tab\t.wqb", "x.wqb.",  "x.wqb ",  "CON",
        "con.wqb", "Nul.tz",  "aux .wqb", "LPT1.wqb", "com9.tz",   "prn"})
    EXPECT_FALSE(download::IsSafeCacheName(name)) << name;
}

// Document types are compared with case, file extensions without. Only the last extension counts,
// and it needs its dot.
TEST(RemoteName, DocumentTypeAndFileNameChooseTheContainer) {
  EXPECT_TRUE(download::IsSupportedDocType("WQB"));
  EXPECT_TRUE(download::IsSupportedDocType("TZ"));
  EXPECT_TRUE(download::IsSupportedDocType("NEWWQB"));
  EXPECT_FALSE(download::IsSupportedDocType("PDF"));
  EXPECT_FALSE(download::IsSupportedDocType("wqb"));
  EXPECT_FALSE(download::IsSupportedDocType(""));
  EXPECT_EQ(DocKind::kTz, download::KindOfDocType("TZ"));
  EXPECT_EQ(DocKind::kWqb, download::KindOfDocType("WQB"));
  EXPECT_EQ(DocKind::kWqb, download::KindOfDocType("WQB TZ"));
  EXPECT_EQ(DocKind::kWqb, download::KindOfName("a.WQB"));
  EXPECT_EQ(DocKind::kTz, download::KindOfName("a.Tz"));
  EXPECT_EQ(DocKind::kUnknown, download::KindOfName("a.tz.pdf"));
  EXPECT_EQ(DocKind::kUnknown, download::KindOfName("wqb"));
}

}  // namespace
