#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>

#include "backend/sdl/SdlPreparedSprites.h"
#include "backend/sdl/SdlSpriteTextures.h"

namespace m3 {
namespace {

// An opaque sprite, so every look keeps its whole box.
SpriteRef Opaque(int size) {
  Image image(size, size);
  std::fill(image.rgba.begin(), image.rgba.end(), uint8_t{255});
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "square";
  sprite->image = std::make_shared<const Image>(std::move(image));
  return sprite;
}

// The software renderer, drawing into memory of the screen's size.
class SurfaceRenderer {
 public:
  SurfaceRenderer(int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
  ~SurfaceRenderer() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SurfaceRenderer(const SurfaceRenderer&) = delete;
  SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

  SDL_Renderer* get() const { return renderer_; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

TEST(SdlSpriteTexturesTest, LetsGoOfTexturesNotDrawnSinceTheLastSweep) {
  const SurfaceRenderer renderer(64, 64);
  ASSERT_NE(renderer.get(), nullptr);
  SdlSpriteTextures textures(renderer.get());
  SpriteRef shown = Opaque(8);
  const SpriteRef once = Opaque(16);
  SDL_Texture* const texture = textures.Find(*shown);
  ASSERT_NE(texture, nullptr);
  ASSERT_NE(textures.Find(*once), nullptr);
  EXPECT_EQ(textures.bytes(), (8u * 8 + 16 * 16) * 4);

  textures.DropUnused();  // both were drawn since the start
  EXPECT_EQ(textures.bytes(), (8u * 8 + 16 * 16) * 4);
  EXPECT_EQ(textures.Find(*shown), texture);
  textures.DropUnused();
  EXPECT_EQ(textures.bytes(), 8u * 8 * 4);
  EXPECT_NE(textures.Find(*once), nullptr);  // made again when drawn again
  EXPECT_EQ(textures.bytes(), (8u * 8 + 16 * 16) * 4);

  shown.reset();  // nobody holds its image: its texture goes at the next sweep, drawn or not
  textures.DropUnused();
  EXPECT_EQ(textures.bytes(), 16u * 16 * 4);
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
  const SurfaceRenderer renderer(output.width, output.height);
  ASSERT_NE(renderer.get(), nullptr);
  SdlPreparedSprites prepared(renderer.get());
  const SpriteRef sprite = Opaque(64);
  size_t most = 0;
  for (int frame = 0; frame < 80; ++frame) {
    const int size = 300 + 3 * frame;
    const auto* look = prepared.Find(*sprite, {.width = size, .height = size});
    ASSERT_NE(look, nullptr);
    EXPECT_NE(look->texture, nullptr);
    prepared.EndFrame();
    EXPECT_LE(prepared.bytes(), output.budget) << frame;
    most = std::max(most, prepared.bytes());
  }
  EXPECT_GT(most, output.budget * 2 / 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, SdlPreparedSpritesTest,
                         testing::Values(Output{64, 64, SdlPreparedSprites::kSmallestBudgetBytes},
                                         Output{540, 960, 2 * 540 * 960 * 4},
                                         Output{1080, 1920,
                                                SdlPreparedSprites::kLargestBudgetBytes}),
                         [](const testing::TestParamInfo<Output>& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace m3
