#pragma once

#include <gtest/gtest.h>

#include "board/LevelFile.h"
#include "board/LevelFileFields.h"

namespace m3::test {

// A refused file changes nothing of the level played before it.
inline void ExpectRefusedKeepingTheFields(const LevelFile& file) {
  LevelFileFields fields;
  fields.colorLimit = 5;
  EXPECT_FALSE(ApplyLevelFile(file, fields));
  EXPECT_EQ(fields.colorLimit, 5);
  EXPECT_EQ(fields.levelSquaresFile.size(), 81u);
}

}  // namespace m3::test
