/*
 * Tests reading and writing PNG files through real files in a temporary folder, with the log
 * captured throughout. Good images must come back byte for byte as RGBA without a log line, and
 * bad files or unwritable targets must give an empty result or false with one line naming the
 * path. Sample() supplies the image that the round trip, the damaged files and the failed write
 * start from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/render/Png.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class PngTest : public testing::Test {
 protected:
  static Image Sample() {
    Image image(5, 3);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        uint8_t* pixel = image.At(x, y);
        // The channels follow different formulas, so swapped channels, rows or columns would show.
        // The clear pixel at (0, 0) still has the colour 0, 7, 255, which a round trip that drops
        // the colour of clear pixels would lose.
        pixel[0] = static_cast<uint8_t>(x * 60);
        pixel[1] = static_cast<uint8_t>(y * 100 + 7);
        pixel[2] = static_cast<uint8_t>(255 - x * 50);
        pixel[3] = static_cast<uint8_t>((x + y * 5) * 17);  // 0 (clear) to 238
      }
    }
    // The last pixel would have alpha (4 + 2 * 5) * 17 = 238. Making it opaque puts clear, partial
    // and full alpha in one image.
    image.At(4, 2)[3] = 255;
    return image;
  }

  static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read straight after.
    std::ofstream(path, std::ios::binary) << bytes;
  }

  test::TempFolder temp_;
  // Initialised from temp_, so it must stay declared after it.
  const std::filesystem::path folder_ = temp_.path();
  LogCapture log_;
};

TEST_F(PngTest, RoundTripKeepsEveryChannelIncludingAlpha) {
  const Image image = Sample();
  ASSERT_TRUE(WritePng(folder_ / "sample.png", image));
  const std::optional<Image> read = ReadPng(folder_ / "sample.png");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->width, 5);
  EXPECT_EQ(read->height, 3);
  EXPECT_EQ(read->rgba, image.rgba);
  EXPECT_TRUE(log_.lines().empty());
}

// Files written by other tools come in other layouts; they all read as straight RGBA.
TEST_F(PngTest, OtherLayoutsReadAsRgba) {
  struct Case {
    png_uint_32 format;
    std::vector<uint8_t> pixel;
    std::vector<uint8_t> rgba;
  };
  const std::vector<Case> cases = {
      {PNG_FORMAT_GRAY, {90}, {90, 90, 90, 255}},
      {PNG_FORMAT_GA, {200, 128}, {200, 200, 200, 128}},
      {PNG_FORMAT_RGB, {10, 20, 30}, {10, 20, 30, 255}},
      {PNG_FORMAT_BGRA, {10, 20, 30, 40}, {30, 20, 10, 40}},
  };
  for (const Case& c : cases) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 1;
    png.height = 1;
    png.format = c.format;
    const std::filesystem::path path = folder_ / ("layout" + std::to_string(c.format) + ".png");
    // The zeros ask libpng for no conversion to 8 bits and for tightly packed rows; the null is
    // the colour map, which these formats do not use.
    ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, c.pixel.data(), 0, nullptr));
    const std::optional<Image> read = ReadPng(path);
    ASSERT_TRUE(read.has_value()) << c.format;
    EXPECT_EQ(read->rgba, c.rgba) << c.format;
  }
}

TEST_F(PngTest, BrokenFilesFailWithALogLine) {
  ASSERT_TRUE(WritePng(folder_ / "whole.png", Sample()));
  std::ifstream whole(folder_ / "whole.png", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(whole)), {});
  WriteBytes(folder_ / "truncated.png", bytes.substr(0, bytes.size() / 2));
  WriteBytes(folder_ / "text.png", "not a picture");
  // Keeps the eight signature bytes of a real PNG, so this file is only found out after the
  // signature, unlike the plain text one.
  WriteBytes(folder_ / "garbled.png", bytes.substr(0, 8) + std::string(200, '\x5a'));
  WriteBytes(folder_ / "empty.png", "");
  for (const char* name :
       {"missing.png", "truncated.png", "text.png", "garbled.png", "empty.png"}) {
    // Emptied for each file, so the check below proves one line per failure.
    log_.Clear();
    EXPECT_EQ(ReadPng(folder_ / name), std::nullopt) << name;
    EXPECT_THAT(log_.lines(),
                ElementsAre(StartsWith("Cannot read PNG " + (folder_ / name).string() + ": ")))
        << name;
  }
}

TEST_F(PngTest, WriteFailuresReturnFalseWithALogLine) {
  // The parent folders do not exist, and WritePng is expected to fail rather than create them.
  const std::filesystem::path nowhere = folder_ / "no" / "such" / "folder.png";
  EXPECT_FALSE(WritePng(nowhere, Sample()));
  EXPECT_FALSE(WritePng(folder_ / "empty.png", Image()));
  EXPECT_THAT(log_.lines(), ElementsAre(StartsWith("Cannot write PNG " + nowhere.string() + ": "),
                                        "Cannot write PNG " + (folder_ / "empty.png").string() +
                                            ": empty image"));
  // A refused empty image must not leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "empty.png"));
}

}  // namespace
}  // namespace m3
