// A page object whose page units are device pixels (742 dots per inch,
// no origin, offset or scroll), for exact geometry checks.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "DrawRecorder.h"
#include "Drawing.h"
#include "WitsS72.h"

class DrawFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.SetResolution(742, 742);
    doc.SetDocType(2);
  }
  CWitsS72 doc{4096};
  PageDrawing drawing{doc};
};
