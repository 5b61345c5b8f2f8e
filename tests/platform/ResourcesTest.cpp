#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using testing::ElementsAre;

// A fresh folder per test: <folder>/assets is the assets folder, with a file beside it that an
// escaping name would reach.
class ResourcesTest : public testing::Test {
 protected:
  ResourcesTest() {
    std::filesystem::create_directories(assets_ / "Levels");
    Write(folder_ / "secret.txt", "outside");
  }

  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  test::TempFolder temp_;
  const std::filesystem::path folder_ = temp_.path();
  std::filesystem::path assets_ = folder_ / "assets";
  Resources resources_{assets_};
  LogCapture log_;
};

TEST_F(ResourcesTest, LoadsTextByNameExactly) {
  Write(assets_ / "Levels" / "12.txt", "MODE 1\r\nSIZE 9 9\n");
  Write(assets_ / "Blank.txt", "");
  EXPECT_EQ(resources_.LoadText("Levels/12"), "MODE 1\r\nSIZE 9 9\n");
  EXPECT_EQ(resources_.LoadText("Blank"), "");
  EXPECT_TRUE(log_.lines().empty());
}

// A folder where the file should be is as missing as no file at all.
TEST_F(ResourcesTest, MissingResourceGivesNulloptAndOneLogLine) {
  std::filesystem::create_directories(assets_ / "Levels" / "13.txt");
  EXPECT_EQ(resources_.LoadText("Levels/99"), std::nullopt);
  EXPECT_EQ(resources_.LoadText("Levels/13"), std::nullopt);
  EXPECT_THAT(log_.lines(),
              ElementsAre("Cannot load resource Levels/99", "Cannot load resource Levels/13"));
}

// The bound is checked against the file's size before it is opened: a sparse 1 GiB file is
// refused at once. The caller says what the bound means, so nothing is logged for it.
TEST_F(ResourcesTest, AResourcePastItsBoundIsRefusedUnread) {
  Write(assets_ / "Levels" / "1.txt", "12345");
  Write(assets_ / "Levels" / "2.txt", "123456");
  std::ofstream(assets_ / "Levels" / "3.txt");
  std::filesystem::resize_file(assets_ / "Levels" / "3.txt", uintmax_t{1} << 30);

  const FileRead within = resources_.LoadTextUpTo("Levels/1", 5);
  EXPECT_EQ(within.outcome, FileRead::Outcome::Read);
  EXPECT_EQ(within.bytes, "12345");
  const FileRead past = resources_.LoadTextUpTo("Levels/2", 5);
  EXPECT_EQ(past.outcome, FileRead::Outcome::TooLarge);
  EXPECT_EQ(past.size, 6u);
  EXPECT_TRUE(past.bytes.empty());
  const FileRead huge = resources_.LoadTextUpTo("Levels/3", 5);
  EXPECT_EQ(huge.outcome, FileRead::Outcome::TooLarge);
  EXPECT_EQ(huge.size, uintmax_t{1} << 30);
  EXPECT_TRUE(log_.lines().empty());

  EXPECT_EQ(resources_.LoadTextUpTo("Levels/4", 5).outcome, FileRead::Outcome::Unreadable);
  EXPECT_THAT(log_.lines(), ElementsAre("Cannot load resource Levels/4"));
}

// Followed as written, these would read secret.txt or a file other than the one named.
TEST_F(ResourcesTest, NamesThatWouldLeaveTheFolderAreRefused) {
  const std::vector<std::string> names = {
      "../secret",
      "Levels/../../secret",
      "..",
      (folder_ / "secret").string(),
      "Levels\\..\\..\\secret",
      "",
      std::string("Levels/12") + '\0' + "../../secret",
  };
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    log_.Clear();
    EXPECT_EQ(resources_.LoadText(name), std::nullopt);
    EXPECT_THAT(log_.lines(), ElementsAre("Resource name refused: " + name));
  }
}

// Sets MATCH3_ASSETS, or clears it, for one test; puts the old value back afterwards.
class AssetsVariable {
 public:
  explicit AssetsVariable(const char* value) {
    if (const char* old = getenv(kName)) old_ = old;
    if (value) {
      setenv(kName, value, 1);
    } else {
      unsetenv(kName);
    }
  }
  ~AssetsVariable() {
    if (old_) {
      setenv(kName, old_->c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }

 private:
  static constexpr const char* kName = "MATCH3_ASSETS";
  std::optional<std::string> old_;
};

TEST(ResourcesLocateTest, FlagThenEnvironmentThenNextToTheExecutable) {
  struct Case {
    std::optional<std::filesystem::path> flag;
    const char* environment;
    std::filesystem::path expected;
  };
  const std::filesystem::path executable = "/opt/match3/bin/match3";
  const std::vector<Case> cases = {
      {"/data/flag", "/data/env", "/data/flag"},
      {"/data/flag", nullptr, "/data/flag"},
      {std::nullopt, "/data/env", "/data/env"},
      {std::filesystem::path(), "/data/env", "/data/env"},
      {std::nullopt, nullptr, "/opt/match3/bin/assets"},
      {std::nullopt, "", "/opt/match3/bin/assets"},
  };
  for (const auto& [flag, environment, expected] : cases) {
    SCOPED_TRACE(testing::Message() << "flag " << flag.value_or("(none)") << ", environment "
                                    << (environment ? environment : "(unset)"));
    AssetsVariable variable(environment);
    EXPECT_EQ(Resources::Locate(executable, flag), expected);
  }
}

}  // namespace
}  // namespace m3
