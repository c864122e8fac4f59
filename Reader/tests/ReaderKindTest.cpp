#include "ReaderKind.h"

#include <gtest/gtest.h>

namespace {

TEST(ReaderKind, LastExtensionOfTheFileNameDecides) {
  struct {
    const char* path;
    flat::ReaderKind kind;
  } cases[] = {
      {"C:\\docs\\a.wqb", flat::ReaderKind::kWQB},
      {"C:\\docs\\a.WQB", flat::ReaderKind::kWQB},
      {"a.Wqb", flat::ReaderKind::kWQB},
      {"d:/x/book.TZ", flat::ReaderKind::kWQB},
      {"book.pvx", flat::ReaderKind::kPVX},
      {"book.Pdf", flat::ReaderKind::kPVX},
      {"page.hov", flat::ReaderKind::kWQBSE},
      {"a.wqb.bak", flat::ReaderKind::kNone},
      {"C:\\my.wqb\\file", flat::ReaderKind::kNone},
      {"C:\\dir.pdf/name", flat::ReaderKind::kNone},
      {"c:book.tz", flat::ReaderKind::kWQB},
      {"noextension", flat::ReaderKind::kNone},
      {"link.hoz", flat::ReaderKind::kNone},
      {"a.tzx", flat::ReaderKind::kNone},
      {"a.", flat::ReaderKind::kNone},
      {"", flat::ReaderKind::kNone},
      {nullptr, flat::ReaderKind::kNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(flat::ReaderKindForPath(c.path), c.kind) << (c.path ? c.path : "(null)");
}

}  // namespace
