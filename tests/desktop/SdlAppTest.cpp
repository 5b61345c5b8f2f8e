#include <gtest/gtest.h>

#include <cstdlib>

#include "art/ArtKit.h"
#include "backend/sdl/SdlApp.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

constexpr Color kBackground = Color::FromBytes(30, 60, 90);

// The window in memory (SDL's dummy video driver), drawn by the software renderer: the whole
// desktop path but the display, under this process's sanitizers.
class SdlAppTest : public testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

  std::optional<Image> Shoot(int width, int height) {
    WindowOptions window;
    window.width = width;
    window.height = height;
    window.vsync = false;
    window.fontFile = SdlText::FindFont("assets");
    std::string error;
    const auto app = SdlApp::Open(window, error);
    EXPECT_NE(app, nullptr) << error;
    if (!app) return std::nullopt;
    SpriteLibrary sprites;
    PaintArtKit(sprites, 48);
    World world(1, Services{.renderer = &app->renderer()});
    world.RegisterScene("Probe", [&sprites](World& built) {
      GameObject& camera = built.CreateObject("Main Camera");
      camera.SetTag(Camera::kMainCameraTag);
      camera.AddComponent<Camera>().background = kBackground;
      GameObject& piece = built.CreateObject("Piece");
      piece.transform().SetLocalScale({2, 2, 1});
      piece.AddComponent<SpriteRenderer>().sprite = sprites.Find(art::PieceSprite(0));
    });
    world.LoadScene("Probe");
    const auto file = folder_.path() / "shot.png";
    const RunResult result = app->Run(
        world, {.frameLimit = 4, .paced = false, .screenshot = file, .screenshotFolder = {}});
    EXPECT_EQ(result.frames, 4);
    EXPECT_EQ(result.frameMilliseconds.size(), 4u);
    EXPECT_TRUE(result.screenshotWritten);
    EXPECT_EQ(world.screenSize(), app->gameAreaSize());
    return ReadPng(file);
  }

  test::TempFolder folder_;
};

bool IsColour(const Image& image, int x, int y, Color color) {
  const uint8_t* p = image.At(x, y);
  const Color actual = Color::FromBytes(p[0], p[1], p[2]);
  return std::abs(actual.r - color.r) < 0.02f && std::abs(actual.g - color.g) < 0.02f &&
         std::abs(actual.b - color.b) < 0.02f;
}

TEST_F(SdlAppTest, OpensWithTheDummyDriverAndDrawsTheScene) {
  const auto shot = Shoot(540, 960);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 540);
  EXPECT_EQ(shot->height, 960);
  EXPECT_TRUE(IsColour(*shot, 1, 1, kBackground));
  EXPECT_FALSE(IsColour(*shot, 270, 480, kBackground));  // the piece in the middle
}

TEST_F(SdlAppTest, ALandscapeWindowShowsThePortraitGameBetweenBars) {
  const auto shot = Shoot(800, 600);
  ASSERT_TRUE(shot);
  // The game is 338 pixels wide in the middle, from x 231; black bars either side.
  EXPECT_TRUE(IsColour(*shot, 100, 300, Color::Black()));
  EXPECT_TRUE(IsColour(*shot, 229, 300, Color::Black()));
  EXPECT_TRUE(IsColour(*shot, 571, 300, Color::Black()));
  EXPECT_TRUE(IsColour(*shot, 233, 1, kBackground));
  EXPECT_TRUE(IsColour(*shot, 566, 598, kBackground));
}

}  // namespace
}  // namespace m3
