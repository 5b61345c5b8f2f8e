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
    EXPECT_EQ(result.drawnMilliseconds.size() + result.skippedMilliseconds.size(), 4u);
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

// The window is opened without the system's compose table, but nothing the game starts later may
// inherit that, and a table the player chose stays theirs.
TEST_F(SdlAppTest, OpeningLeavesTheComposeTableSettingAsItWas) {
  for (const char* chosen : {static_cast<const char*>(nullptr), "/home/ann/.XCompose"}) {
    SCOPED_TRACE(chosen ? chosen : "none");
    if (chosen)
      setenv("XCOMPOSEFILE", chosen, 1);
    else
      unsetenv("XCOMPOSEFILE");
    WindowOptions window;
    window.vsync = false;
    std::string error;
    const auto app = SdlApp::Open(window, error);
    ASSERT_NE(app, nullptr) << error;
    const char* now = std::getenv("XCOMPOSEFILE");
    EXPECT_EQ(now ? std::string(now) : "none", chosen ? chosen : "none");
  }
  unsetenv("XCOMPOSEFILE");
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

// Keeps the bottom of the screen for a banner from its third frame on, as a shown banner does.
class KeepsTheBottom : public Component {
 private:
  void Update() override {
    if (++frames_ == 3) world().SetBottomInset(200);
  }
  int frames_ = 0;
};

// With no banner drawn there, the strip the camera gives up is black like the bars, not the
// picture drawn there before the inset came.
TEST_F(SdlAppTest, TheStripKeptForABannerIsBlackWhereNothingIsDrawnOverIt) {
  WindowOptions window;
  window.vsync = false;
  window.fontFile = SdlText::FindFont("assets");
  std::string error;
  const auto app = SdlApp::Open(window, error);
  ASSERT_NE(app, nullptr) << error;
  World world(1, Services{.renderer = &app->renderer()});
  world.RegisterScene("Strip", [](World& built) {
    GameObject& camera = built.CreateObject("Main Camera");
    camera.SetTag(Camera::kMainCameraTag);
    Camera& view = camera.AddComponent<Camera>();
    view.background = kBackground;
    view.keepsClearOfBottomInset = true;
    camera.AddComponent<KeepsTheBottom>();
  });
  world.LoadScene("Strip");
  app->Run(world, {.frameLimit = 6, .paced = false, .screenshot = {}, .screenshotFolder = {}});
  const auto file = folder_.path() / "strip.png";
  ASSERT_TRUE(app->WriteScreenshot(file));
  const auto shot = ReadPng(file);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(IsColour(*shot, shot->width / 2, 10, kBackground));
  EXPECT_TRUE(IsColour(*shot, shot->width / 2, shot->height - 10, Color::Black()));
}

// Moves its object a step a frame for some frames, and breathes its scale every other frame.
class Motion : public Component {
 public:
  Vector3 step;
  int movingFrames = 0;
  float breath = 0;  // a fraction of the scale

 private:
  void Update() override {
    if (frames_ < movingFrames) transform().SetPosition(transform().position() + step);
    const float scale = 1 + (frames_ % 2 ? breath : 0);
    transform().SetLocalScale({scale, scale, 1});
    ++frames_;
  }

  int frames_ = 0;
};

// Pieces at rest or moving, in a window of the software renderer, which draws only what changed.
class SdlAppDrawingTest : public SdlAppTest {
 protected:
  struct Run {
    RunResult result;
    std::optional<Image> last;  // the window after the last frame
  };

  Run Play(int frames, const Motion& motion, bool drawEveryFrame = false) {
    WindowOptions window;
    window.vsync = false;
    window.fontFile = SdlText::FindFont("assets");
    std::string error;
    const auto app = SdlApp::Open(window, error);
    EXPECT_NE(app, nullptr) << error;
    if (!app) return {};
    SpriteLibrary sprites;
    PaintArtKit(sprites, 48);
    World world(1, Services{.renderer = &app->renderer()});
    world.RegisterScene("Pieces", [&](World& built) {
      GameObject& camera = built.CreateObject("Main Camera");
      camera.SetTag(Camera::kMainCameraTag);
      camera.AddComponent<Camera>().background = kBackground;
      for (int i = 0; i < 20; ++i) {
        GameObject& piece = built.CreateObject("Piece");
        piece.transform().SetPosition({-1.8f + 0.9f * static_cast<float>(i % 5),
                                       -1.8f + 0.9f * static_cast<float>(i / 5), 0});
        piece.AddComponent<SpriteRenderer>().sprite = sprites.Find(art::PieceSprite(i % 5));
      }
      // The one that moves or breathes, in front of the others.
      GameObject& piece = built.CreateObject("Piece");
      piece.transform().SetPosition({0.2f, 0.3f, -1});
      piece.AddComponent<SpriteRenderer>().sprite = sprites.Find(art::PieceSprite(1));
      Motion& moving = piece.AddComponent<Motion>();
      moving.step = motion.step;
      moving.movingFrames = motion.movingFrames;
      moving.breath = motion.breath;
    });
    world.LoadScene("Pieces");
    Run run;
    run.result = app->Run(world, {.frameLimit = frames,
                                  .paced = false,
                                  .drawEveryFrame = drawEveryFrame,
                                  .screenshot = {},
                                  .screenshotFolder = {}});
    const auto file = folder_.path() / "last.png";
    if (app->WriteScreenshot(file)) run.last = ReadPng(file);
    return run;
  }
};

TEST_F(SdlAppDrawingTest, PiecesAtRestDrawNoFrameOnceTheirMotionRoundsToTheSamePixels) {
  Motion breathing;
  breathing.breath = 0.0002f;  // a hundredth of a pixel
  const Run run = Play(30, breathing);
  ASSERT_EQ(run.result.frames, 30);
  // The first frames draw the picture (and the looks made over them); then nothing changes.
  EXPECT_LE(run.result.drawnMilliseconds.size(), 3u);
  EXPECT_GE(run.result.skippedMilliseconds.size(), 27u);
}

TEST_F(SdlAppDrawingTest, AMovingPieceIsDrawnEveryFrameAndLeavesTheSamePictureAsAWholeDrawing) {
  Motion moving;
  moving.step = {0.02f, 0.01f, 0};  // about 2 pixels by 1 a frame
  moving.movingFrames = 20;
  const Run run = Play(24, moving);
  ASSERT_EQ(run.result.frames, 24);
  EXPECT_EQ(run.result.drawnMilliseconds.size(), 20u);
  EXPECT_EQ(run.result.skippedMilliseconds.size(), 4u);
  // Drawn in parts, the last picture is the one drawing everything every frame gives.
  const Run whole = Play(24, moving, true);
  EXPECT_EQ(whole.result.drawnMilliseconds.size(), 24u);
  ASSERT_TRUE(run.last && whole.last);
  EXPECT_EQ(run.last->rgba, whole.last->rgba);
}

}  // namespace
}  // namespace m3
