/*
 * Checks how the memory report counts bytes for sprites and sound clips and how it prints them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/MemoryReport.h"

namespace m3 {
namespace {

SpriteRef SpriteOf(std::string name, std::shared_ptr<const Image> image) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->image = std::move(image);
  return sprite;
}

TEST(MemoryReportTest, CountsAnImageSharedBySeveralSpritesOnce) {
  const auto shared = std::make_shared<const Image>(10, 20);
  SpriteLibrary sprites;
  sprites.Add(SpriteOf("a", shared));
  sprites.Add(SpriteOf("b", shared));
  sprites.Add(SpriteOf("c", std::make_shared<const Image>(3, 3)));
  sprites.Add(SpriteOf("empty", nullptr));
  // Four bytes a pixel: (200 + 9) * 4 = 836. The shared image counts once though two sprites use
  // it, and the sprite without an image adds nothing.
  EXPECT_EQ(SpriteBytes(sprites), (10u * 20 + 3 * 3) * 4);
}

TEST(MemoryReportTest, CountsClipsAtTwoBytesASample) {
  EXPECT_EQ(ClipBytes(nullptr), 0u);
  EXPECT_EQ(ClipBytes(std::make_shared<const AudioClip>(AudioClip{"silent", nullptr})), 0u);
  EXPECT_EQ(ClipBytes(std::make_shared<const AudioClip>(
                AudioClip{"tone", std::make_shared<const ClipSamples>(441, ClipSample{1})})),
            882u);
}

TEST(MemoryReportTest, SaysEachPartInMebibytes) {
  // The shifts give bytes: 5 << 20 is 5 MiB, 3 << 19 is 1.5 MiB, and 1 << 16 is 0.0625 MiB, which
  // rounds up to 0.1.
  const MemoryUse use{.sprites = 5u << 20, .textures = 0, .sounds = 3u << 19, .music = 1 << 16};
  EXPECT_EQ(FormatMemoryUse("at start", use),
            "Memory at start: sprites 5.0 MiB, textures 0.0 MiB, sounds 1.5 MiB, music 0.1 MiB");
}

}  // namespace
}  // namespace m3
