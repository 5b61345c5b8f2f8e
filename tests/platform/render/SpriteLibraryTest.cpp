/*
 * Checks a sprite library in which an entry can be a finished sprite or a painter that runs when
 * the sprite is first needed. The fixture holds one of each and counts the painter's runs, so the
 * tests can tell looking at the library from painting it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/Sprite.h"

namespace m3 {
namespace {

// The width serves as a mark by which the tests recognise which sprite they got.
SpriteRef SpriteOf(std::string name, int width) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->image = std::make_shared<const Image>(width, 1);
  return sprite;
}

// A library with "page" left for later; `paints` counts its painter's runs.
class SpriteLibraryLaterTest : public testing::Test {
 protected:
  SpriteLibraryLaterTest() {
    library_.Add(SpriteOf("piece", 2));
    library_.AddLater("page", [this] {
      ++paints_;
      return SpriteOf("page", 5);
    });
  }

  SpriteLibrary library_;
  int paints_ = 0;
};

TEST_F(SpriteLibraryLaterTest, IsThereButUnpaintedUntilFirstFound) {
  EXPECT_TRUE(library_.Has("page"));
  EXPECT_EQ(library_.size(), 2);
  // painted() shows only what is finished and does not set off the painter, unlike Find and all().
  EXPECT_EQ(library_.painted().count("page"), 0u);
  EXPECT_EQ(paints_, 0);

  const SpriteRef first = library_.Find("page");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->image->width, 5);
  // The very same sprite, so the first result was kept and not painted again.
  EXPECT_EQ(library_.Find("page"), first);
  EXPECT_EQ(paints_, 1);
  EXPECT_EQ(library_.size(), 2);
  EXPECT_EQ(library_.painted().count("page"), 1u);
}

TEST_F(SpriteLibraryLaterTest, AllPaintsWhatIsLeft) {
  EXPECT_EQ(library_.all().size(), 2u);
  EXPECT_EQ(paints_, 1);
  EXPECT_EQ(library_.painted().size(), 2u);
}

// The later of the two for one name holds, either way round.
TEST_F(SpriteLibraryLaterTest, ANameAddedAgainReplacesTheOneBefore) {
  library_.Add(SpriteOf("page", 7));
  EXPECT_EQ(library_.Find("page")->image->width, 7);
  library_.AddLater("piece", [] { return SpriteOf("piece", 9); });
  EXPECT_EQ(library_.size(), 2);
  EXPECT_EQ(library_.Find("piece")->image->width, 9);
  // The finished sprite took the place of the fixture's painter for "page", which therefore never
  // ran.
  EXPECT_EQ(paints_, 0);
}

}  // namespace
}  // namespace m3
