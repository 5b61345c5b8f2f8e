#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backend/headless/RecordingShell.h"
#include "platform/Device.h"
#include "support/TestWorld.h"
#include "webview/HtmlPage.h"
#include "webview/PageFonts.h"

namespace m3::test {

// The repository's assets, where the shipped pages are.
inline std::filesystem::path RepositoryAssets() {
  return (std::filesystem::path(__FILE__).parent_path() / "../../assets").lexically_normal();
}

inline std::string FileUrl(const std::filesystem::path& path) {
  return "file://" + std::filesystem::absolute(path).lexically_normal().string();
}

// Pages written into a folder of their own, read through a device as the game reads them, drawn
// with the game's fonts.
class PageFixture : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = folder_.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return FileUrl(path);
  }

  std::unique_ptr<HtmlPage> Open(const std::string& url, const PageFonts& fonts) {
    std::string error;
    auto page = HtmlPage::Open(url, fetch, fonts, error);
    EXPECT_NE(page, nullptr) << error;
    return page;
  }
  std::unique_ptr<HtmlPage> Open(const std::string& url) { return Open(url, fonts); }

  TempFolder folder_;
  RecordingShell shell;
  Device device{RepositoryAssets(), folder_.path(), shell};
  PageFetch fetch = [this](const std::string& url) { return device.Fetch(url); };
  PageFonts fonts{PageFonts::DefaultFolders(RepositoryAssets())};
};

// Pixels where two images of one size differ.
inline int DifferingPixels(const Image& a, const Image& b) {
  int count = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (!std::equal(a.At(x, y), a.At(x, y) + 4, b.At(x, y))) ++count;
  return count;
}

}  // namespace m3::test
