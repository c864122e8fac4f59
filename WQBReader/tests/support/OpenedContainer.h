// A container file read back by the container reader, for tests.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>

#include <memory>
#include <string>

#include "container/ContainerFile.h"

namespace fixture {

struct OpenedContainer {
  std::unique_ptr<FILE, int (*)(FILE*)> file{nullptr, fclose};
  wqb::ContainerFile container;
  unsigned char head[64] = {};
  bool ok = false;  // what Read answered
};

// Opens path and reads its tables into o.
inline void OpenFile(OpenedContainer& o, const std::string& path, bool tz) {
  o.file.reset(fopen(path.c_str(), "rb"));
  ASSERT_TRUE(o.file) << path;
  o.ok = o.container.Read(o.file.get(), tz, o.head);
}

}  // namespace fixture
