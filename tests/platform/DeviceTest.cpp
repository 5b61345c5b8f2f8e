/*
 * Runs Device against a real temporary folder, with a RecordingShell in place of the system shell
 * and a LogCapture for messages. File writes, reads and fetches are checked by their bytes and by
 * what is left on disk; links and shares by what the shell received. A failure has to show twice:
 * as false, nullopt or a call that does not reach the shell, and as one exact log line. Tests that
 * expect success also check that the log stays empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "backend/headless/RecordingShell.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Lists one level, without descending. The order of directory_iterator is unspecified, so compare
// the result directly only where at most one entry is expected, as the tests here do. A leftover
// temporary file would show up as an extra entry.
std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    entries.push_back(entry.path());
  }
  return entries;
}

// Takes the error text from the system, so expected log lines match whatever wording the platform
// uses for that code.
std::string Reason(int error) {
  return std::error_code(error, std::system_category()).message();
}

class DeviceTest : public testing::Test {
 protected:
  test::TempFolder temp_;
  // The order of these members matters: folder_ is built from temp_, and device_ from folder_ and
  // shell_. Constructing the device must not create its two folders, because tests expect folder_
  // to start empty.
  const std::filesystem::path folder_ = temp_.path();
  RecordingShell shell_;
  Device device_{folder_ / "streaming", folder_ / "data", shell_};
  LogCapture log_;
};

TEST_F(DeviceTest, KeepsItsFoldersAndReachabilitySetting) {
  EXPECT_EQ(device_.streamingAssetsPath(), folder_ / "streaming");
  EXPECT_EQ(device_.persistentDataPath(), folder_ / "data");
  EXPECT_TRUE(device_.networkReachable());
  device_.SetNetworkReachable(false);
  EXPECT_FALSE(device_.networkReachable());
  device_.SetNetworkReachable(true);
  EXPECT_TRUE(device_.networkReachable());
}

// Larger than one read chunk, with every byte value, NULs and line ends a text read would change.
TEST_F(DeviceTest, WriteThenReadGivesTheSameBytesAndOverwrites) {
  std::string bytes;
  for (int i = 0; i < 70000; ++i)
    bytes += static_cast<char>(i % 256);
  // Carriage return, line feed and 0x1A are bytes that Windows text mode would translate or take
  // as the end of the file.
  bytes += "\r\n\x1a";
  const auto path = folder_ / "blob.bin";

  ASSERT_TRUE(device_.WriteFile(path, bytes));
  EXPECT_EQ(device_.ReadFile(path), bytes);

  // The length is given because construction from a plain literal would stop at the NUL. Three
  // bytes replace about 70000, so any old content left behind would show.
  ASSERT_TRUE(device_.WriteFile(path, std::string("a\0b", 3)));
  EXPECT_EQ(device_.ReadFile(path), std::string("a\0b", 3));
  ASSERT_TRUE(device_.WriteFile(path, ""));
  // An empty file reads as an empty string, which is different from the nullopt of a failed read.
  EXPECT_EQ(device_.ReadFile(path), "");

  EXPECT_THAT(Entries(folder_), ElementsAre(path));
  EXPECT_THAT(log_.lines(), IsEmpty());
}

TEST_F(DeviceTest, WriteIntoAMissingFolderFailsAndCreatesNothing) {
  const auto path = folder_ / "missing" / "save.bin";
  EXPECT_FALSE(device_.WriteFile(path, "data"));
  // The missing parent must not be created as a side effect.
  EXPECT_THAT(Entries(folder_), IsEmpty());
  EXPECT_THAT(log_.lines(),
              ElementsAre("Cannot write file " + path.string() + ": " + Reason(ENOENT)));
}

// The rename fails after the bytes were written: the temp file must not stay behind.
TEST_F(DeviceTest, FailedRenameLeavesNoTempFileAndTheTargetUntouched) {
  const auto path = folder_ / "page.html";
  // Puts a non-empty directory where the file should go. A regular file cannot be renamed over a
  // directory, hence EISDIR, and the inner folder shows that the target was left alone.
  std::filesystem::create_directories(path / "inside");
  EXPECT_FALSE(device_.WriteFile(path, "data"));
  EXPECT_THAT(Entries(folder_), ElementsAre(path));
  EXPECT_THAT(Entries(path), ElementsAre(path / "inside"));
  EXPECT_THAT(log_.lines(),
              ElementsAre("Cannot write file " + path.string() + ": " + Reason(EISDIR)));
}

TEST_F(DeviceTest, ReadingWhatIsNotAFileGivesNulloptAndALogLine) {
  const auto missing = folder_ / "missing.bin";
  EXPECT_EQ(device_.ReadFile(missing), std::nullopt);
  // On Linux a directory can be opened for reading and fails only at the read itself, so a
  // successful open is not enough to call it a file.
  EXPECT_EQ(device_.ReadFile(folder_), std::nullopt);
  EXPECT_THAT(log_.lines(), ElementsAre("Cannot read file " + missing.string(),
                                        "Cannot read file " + folder_.string()));
}

TEST_F(DeviceTest, FetchReadsFileUrlsAndPlainPaths) {
  ASSERT_TRUE(device_.WriteFile(folder_ / "my ad.html", "<html>ad</html>"));
  ASSERT_TRUE(device_.WriteFile(folder_ / "ad.jpg", "\xff\xd8\xff"));
  // The percent escape is decoded, a raw space in a file URL is accepted, the scheme is matched
  // without regard to case, and a path without a scheme is read as it stands.
  const std::vector<std::string> urls = {
      "file://" + (folder_ / "my%20ad.html").string(),
      "FILE://" + (folder_ / "my ad.html").string(),
      (folder_ / "my ad.html").string(),
  };
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    EXPECT_EQ(device_.Fetch(url), "<html>ad</html>");
  }
  EXPECT_EQ(device_.Fetch("file://" + (folder_ / "ad.jpg").string()), "\xff\xd8\xff");
  EXPECT_THAT(log_.lines(), IsEmpty());
}

TEST_F(DeviceTest, FetchRefusesNetworkSchemesAndBrokenFileUrls) {
  // This file makes the broken URLs below telling: if "/a%2" were cut at the bad escape, or
  // "/a%00b" at the decoded NUL, the read would find "a" and succeed.
  ASSERT_TRUE(device_.WriteFile(folder_ / "a", "a"));
  const std::string base = "file://" + folder_.string();
  struct Case {
    std::string url;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"http://example.com/ad.html",
       "Fetch refused, no network access: http://example.com/ad.html"},
      {"https://example.com/ad.html",
       "Fetch refused, no network access: https://example.com/ad.html"},
      {"jar:" + base + "/a", "Fetch refused, no network access: jar:" + base + "/a"},
      {base + "/a%2", "Malformed file URL: " + base + "/a%2"},
      {base + "/%zz", "Malformed file URL: " + base + "/%zz"},
      {base + "/a%00b", "Malformed file URL: " + base + "/a%00b"},
      {base + "/absent.html", "Cannot read file " + folder_.string() + "/absent.html"},
  };
  for (const auto& [url, line] : cases) {
    SCOPED_TRACE(url);
    // Cleared for each case, so that the match covers exactly the one line this URL caused.
    log_.Clear();
    EXPECT_EQ(device_.Fetch(url), std::nullopt);
    EXPECT_THAT(log_.lines(), ElementsAre(line));
  }
}

TEST_F(DeviceTest, OnlyWebAndMarketLinksReachTheShell) {
  const std::vector<std::string> opened = {
      "https://play.google.com/store/apps/details?id=com.vornik.match3",
      "http://example.com",
      "market://details?id=com.vornik.match3",
      "HTTPS://EXAMPLE.COM/",
  };
  const std::vector<std::string> refused = {
      "",
      "ftp://example.com/file",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "intent://scan/#Intent;end",
      "market:details?id=com.vornik.match3",
      "https://",
      "https://example.com/\nrm",
      "example.com",
      " https://example.com",
  };
  for (const auto& url : opened)
    device_.OpenURL(url);
  for (const auto& url : refused) {
    SCOPED_TRACE(url);
    log_.Clear();
    device_.OpenURL(url);
    EXPECT_THAT(log_.lines(), ElementsAre("OpenURL refused: " + url));
  }
  // Compared after both loops, so a refused link that slipped through would appear as an extra
  // entry. The upper-case link must arrive with its case unchanged.
  EXPECT_THAT(shell_.openedUrls(), ElementsAreArray(opened));
}

TEST_F(DeviceTest, ShareReachesTheShellUnchanged) {
  const ShareRequest first{"android.intent.action.SEND",
                           "Play with me with new free game Vornik match3! Download the game",
                           "Vornik match3!", "text/plain", "Share Via"};
  // Non-ASCII text, quotes, a line break and an empty field must pass through without escaping or
  // trimming.
  const ShareRequest second{"android.intent.action.SEND", "Ünïcode & \"quotes\"\nnext line", "",
                            "text/plain", "Share Via"};
  device_.Share(first);
  device_.Share(second);
  EXPECT_THAT(shell_.shares(), ElementsAre(first, second));
  EXPECT_THAT(shell_.openedUrls(), IsEmpty());
}

}  // namespace
}  // namespace m3
