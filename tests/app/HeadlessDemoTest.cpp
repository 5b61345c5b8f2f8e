/*
 * Plays the headless demo twice with the same seed and looks for fixed phrases in what it prints.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/HeadlessDemo.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using ::testing::HasSubstr;

TEST(HeadlessDemo, PlaysToTheEndAndCountsItsRunsInTheStore) {
  test::FreshStore fresh;
  std::ostringstream first;
  EXPECT_EQ(RunHeadlessDemo(Services{.store = &fresh.store()}, 7, first), 0);
  EXPECT_THAT(first.str(), HasSubstr("Headless demo, run 1 (seed 7)"));
  EXPECT_THAT(first.str(), HasSubstr("piece in column 5 landed"));
  EXPECT_THAT(first.str(), HasSubstr("all pieces landed and cleared"));

  // The second run gets the store reopened, so it can say "run 2" only if the first run's count
  // was written out.
  std::ostringstream second;
  EXPECT_EQ(RunHeadlessDemo(Services{.store = &fresh.Reopen()}, 7, second), 0);
  EXPECT_THAT(second.str(), HasSubstr("Headless demo, run 2 (seed 7)"));
}

}  // namespace
}  // namespace m3
