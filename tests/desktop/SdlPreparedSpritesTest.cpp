/*
 * Drives the store of prepared sprite looks through 80 frames, each asking for a size not seen
 * before, and watches its byte count against the budget for the screen. A software renderer over a
 * plain surface stands in for the window, once per output size.
 */
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>

#include "backend/sdl/SdlPreparedSprites.h"

namespace m3 {
namespace {

// An opaque sprite, so every look keeps its whole box.
SpriteRef Opaque(int size) {
  Image image(size, size);
  // Fills the alpha bytes along with the colours.
  std::fill(image.rgba.begin(), image.rgba.end(), uint8_t{255});
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "square";
  sprite->image = std::make_shared<const Image>(std::move(image));
  return sprite;
}

struct Output {
  int width;
  int height;
  size_t budget;
};

class SdlPreparedSpritesTest : public testing::TestWithParam<Output> {};

// A breathing sprite makes a new look every frame; the looks it no longer shows must go once
// they fill the budget for the screen, and no sooner.
TEST_P(SdlPreparedSpritesTest, KeepsTheLooksWithinTheBudgetForTheScreen) {
  const Output output = GetParam();
  EXPECT_EQ(SdlPreparedSprites::BudgetFor(output.width, output.height), output.budget);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, output.width, output.height, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    // The inner scope destroys the store before its renderer, which must not go first while
    // textures made with it are still held.
    SdlPreparedSprites prepared(renderer);
    const SpriteRef sprite = Opaque(64);
    size_t most = 0;
    for (int frame = 0; frame < 80; ++frame) {
      // Sides grow from 300 to 537, so no earlier look fits. At four bytes a pixel the last takes
      // 1,153,476 bytes.
      const int size = 300 + 3 * frame;
      const auto* look = prepared.Find(*sprite, {.width = size, .height = size});
      ASSERT_NE(look, nullptr);
      EXPECT_NE(look->texture, nullptr);
      // The budget is checked only after the frame has ended.
      prepared.EndFrame();
      EXPECT_LE(prepared.bytes(), output.budget) << frame;
      most = std::max(most, prepared.bytes());
    }
    // Without this lower bound, a store that dropped everything each frame would pass.
    EXPECT_GT(most, output.budget * 2 / 3);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Screens, SdlPreparedSpritesTest,
                         testing::Values(Output{64, 64, SdlPreparedSprites::kSmallestBudgetBytes},
                                         Output{540, 960, 2 * 540 * 960 * 4},
                                         Output{1080, 1920,
                                                SdlPreparedSprites::kLargestBudgetBytes}),
                         [](const testing::TestParamInfo<Output>& info) {
                           // Test names allow only letters, digits and underscores, and must be
                           // unique.
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace m3
