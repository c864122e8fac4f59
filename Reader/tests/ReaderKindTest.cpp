#include "ReaderKind.h"

#include <gtest/gtest.h>

namespace {

TEST(ReaderKind, LastExtensionOfTheFileNameDecides) {
  struct {
    const char* path;
    ReaderKind kind;
  } cases[] = {
      {"C:\\docs\\a.wqb", ReaderKind::kWQB},
      {"C:\\docs\\a.WQB", ReaderKind::kWQB},
      {"a.Wqb", ReaderKind::kWQB},
      {"d:/x/book.TZ", ReaderKind::kWQB},
      {"book.pvx", ReaderKind::kPVX},
      {"book.Pdf", ReaderKind::kPVX},
      {"page.hov", ReaderKind::kWQBSE},
      {"a.wqb.bak", ReaderKind::kNone},
      {"C:\\my.wqb\\file", ReaderKind::kNone},
      {"C:\\dir.pdf/name", ReaderKind::kNone},
      {"c:book.tz", ReaderKind::kWQB},
      {"noextension", ReaderKind::kNone},
      {"link.hoz", ReaderKind::kNone},
      {"a.tzx", ReaderKind::kNone},
      {"a.", ReaderKind::kNone},
      {"", ReaderKind::kNone},
      {nullptr, ReaderKind::kNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReaderKindForPath(c.path), c.kind) << (c.path ? c.path : "(null)");
}

}  // namespace
