// A test's document file in the working folder, named after the test and
// removed again with the object.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "HovWriter.h"

struct HovFile {
  explicit HovFile(const Bytes& bytes) {
    path = std::string("hov_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
           ".hov";
    EXPECT_TRUE(WriteFileBytes(path, bytes));
  }
  ~HovFile() { remove(path.c_str()); }
  HovFile(const HovFile&) = delete;
  HovFile& operator=(const HovFile&) = delete;
  std::string path;
};
