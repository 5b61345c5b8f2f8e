/*
 * Writes a contact sheet of flat coloured sprites to a temporary folder, reads it back and finds
 * sprites by the red value at their tile's middle, then checks the two ways writing can fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "art/ContactSheet.h"
#include "platform/Log.h"
#include "platform/render/Png.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Sprites go left to right in name order, ten to a row, each in the middle of its tile.
TEST(ContactSheetTest, LaysSpritesOutInNameOrder) {
  SpriteLibrary library;
  // Three-digit names sort the same as text and as numbers. The eleventh sprite starts a second
  // row, so its red of 200 is looked for at (72, 216).
  for (int i = 0; i < 11; ++i) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::to_string(100 + i);
    Image image(16, 16);
    for (size_t p = 0; p < image.rgba.size(); p += 4) {
      image.rgba[p] = static_cast<uint8_t>(i * 20);
      image.rgba[p + 3] = 255;
    }
    sprite->image = std::make_shared<const Image>(image);
    library.Add(sprite);
  }
  test::TempFolder temp;
  ASSERT_TRUE(WriteContactSheet(library, temp.path() / "sheet.png"));
  const std::optional<Image> sheet = ReadPng(temp.path() / "sheet.png");
  ASSERT_TRUE(sheet.has_value());
  ASSERT_EQ(sheet->width, 10 * 144);
  ASSERT_EQ(sheet->height, 2 * 144);
  EXPECT_EQ(sheet->At(3 * 144 + 72, 72)[0], 3 * 20);
  EXPECT_EQ(sheet->At(72, 144 + 72)[0], 10 * 20);

  // Capturing starts after the successful write, so the list below holds the two failures alone.
  LogCapture log;
  EXPECT_FALSE(WriteContactSheet(SpriteLibrary(), temp.path() / "none.png"));
  EXPECT_FALSE(WriteContactSheet(library, temp.path() / "missing" / "sheet.png"));
  EXPECT_THAT(log.lines(), ElementsAre("Cannot write a contact sheet of no sprites",
                                       StartsWith("Cannot write PNG ")));
}

}  // namespace
}  // namespace m3
