/*
 * Registers a scene whose builder sets up the camera, a 9 by 9 board with a piece on each cell,
 * two particle systems and the interface. While it lays out the board it collects a reference to
 * each piece's renderer, row by row, and hands that list with the colour sprites to a director
 * component. The director is made before the interface because the button's callback needs it, and
 * it receives the labels afterwards. From then on the pieces move themselves each frame, and a
 * press makes the director work out the whole board's colours again from the number of presses.
 */
#include "scene/DemoScene.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "art/ArtKit.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/DemoInterface.h"

namespace m3 {

namespace {

// World height of the middle row: CellPosition puts row 4 of 0 to 8 exactly here.
constexpr float kBoardCenterY = -0.6f;

// Breathes and rocks a piece about its cell, each piece a little out of step with the next.
class Wobble : public Component {
 public:
  explicit Wobble(float phase) : phase_(phase) {}

 protected:
  void Update() override {
    // The pose comes from the clock and the fixed phase alone, so nothing adds up from frame to
    // frame and a skipped frame leaves no drift.
    const auto time = static_cast<float>(world().time().time);
    // The factor stays between 0.94 and 1.06, and one breath takes 2 pi / 2.1, about 3 seconds.
    const float breath = 1 + 0.06f * std::sin(2.1f * time + phase_);
    transform().SetLocalScale({art::kPieceScale * breath, art::kPieceScale * breath, 1});
    // Swings between -8 and 8 in about 4.8 seconds. The different speed and the phase times 1.7
    // keep the rocking from falling in step with the breath.
    transform().SetLocalRotation(8 * std::sin(1.3f * time + 1.7f * phase_));
  }

 private:
  float phase_;
};

// Keeps the changing labels up to date and turns every piece to the next colour on a press.
class DemoDirector : public Component {
 public:
  // `pieces` must be in row order with kColumns entries a row, and `colours` must be indexed by
  // art kit colour, as NextColours looks both up that way.
  DemoDirector(std::vector<SpriteRef> colours, std::vector<Ref<SpriteRenderer>> pieces)
      : colours_(std::move(colours)), pieces_(std::move(pieces)) {}

  void SetLabels(const DemoLabels& labels) { labels_ = labels; }

  void NextColours() {
    ++presses_;
    for (int row = 0; row < DemoScene::kRows; ++row) {
      for (int column = 0; column < DemoScene::kColumns; ++column) {
        // Column 2 of row 1 is entry 1 * 9 + 2 = 11. An empty reference is skipped and the other
        // pieces still change.
        if (auto* piece = pieces_[row * DemoScene::kColumns + column].get()) {
          piece->sprite = colours_[DemoScene::PieceColour(column, row, presses_)];
        }
      }
    }
    if (labels_.presses) labels_.presses->text = std::to_string(presses_);
  }

 protected:
  void Update() override {
    const Time& time = world().time();
    if (labels_.time) labels_.time->text = fmt::format("{:.1f}", time.time);
    ++framesCounted_;
    secondsCounted_ += time.unscaledDeltaTime;
    // The rate is an average over at least half a second, so the number stays readable: 30 frames
    // in 0.5 seconds show as "60 fps". Unscaled time keeps a changed game speed out of it.
    if (secondsCounted_ >= 0.5 && labels_.rate) {
      labels_.rate->text = fmt::format("{:.0f} fps", framesCounted_ / secondsCounted_);
      framesCounted_ = 0;
      secondsCounted_ = 0;
    }
  }

 private:
  std::vector<SpriteRef> colours_;
  std::vector<Ref<SpriteRenderer>> pieces_;
  // Empty until SetLabels is called, so each use checks its label first.
  DemoLabels labels_;
  int presses_ = 0;
  int framesCounted_ = 0;
  double secondsCounted_ = 0;
};

void AddSparkles(World& world, const SpriteLibrary& sprites, const char* name, Vector3 where,
                 Color color) {
  GameObject& object = world.CreateObject(name);
  object.transform().SetPosition(where);
  auto& sparkles = object.AddComponent<ParticleSystem>();
  sparkles.sprite = sprites.Find(art::kDot);
  sparkles.startColor = color;
  sparkles.startLifetime = 1.6f;
  sparkles.startSpeed = 1.4f;
  sparkles.startSize = 0.45f;
  sparkles.gravityModifier = -0.05f;
  // With a lifetime of 1.6 seconds, 14 a second keeps about 22 sparkles alive, which with the
  // burst of 6 stays under the limit of 40.
  sparkles.emissionRate = 14;
  sparkles.burstCount = 6;
  sparkles.maxParticles = 40;
  sparkles.loop = true;
  sparkles.sortingOrder = 5;
  sparkles.Play();
}

void Build(World& world, const SpriteLibrary& sprites) {
  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = DemoScene::kOrthographicSize;
  camera.background = DemoScene::kBackground;

  std::vector<SpriteRef> colours;
  for (int colour = 0; colour < art::kPieceColours; ++colour)
    colours.push_back(sprites.Find(art::PieceSprite(colour)));
  std::vector<Ref<SpriteRenderer>> pieces;

  GameObject& board = world.CreateObject("Board");
  const SpriteRef cells[] = {sprites.Find(art::kCellLight), sprites.Find(art::kCellDark)};
  for (int row = 0; row < DemoScene::kRows; ++row) {
    for (int column = 0; column < DemoScene::kColumns; ++column) {
      const Vector3 where = DemoScene::CellPosition(column, row);
      GameObject& cell = world.CreateObject("Cell", &board);
      cell.transform().SetPosition(where);
      cell.transform().SetLocalScale({art::kCellScale, art::kCellScale, 1});
      cell.AddComponent<SpriteRenderer>().sprite = cells[(column + row) % 2];

      GameObject& piece = world.CreateObject("Piece", &board);
      piece.SetTag("Item");
      piece.transform().SetPosition(where);
      auto& renderer = piece.AddComponent<SpriteRenderer>();
      renderer.sprite = colours[DemoScene::PieceColour(column, row)];
      renderer.sortingOrder = 2;
      pieces.emplace_back(&renderer);
      // Neighbours in a row differ by 0.7 and neighbours in a column by 1.1; column 2 of row 1
      // gets 1.4 + 1.1 = 2.5.
      piece.AddComponent<Wobble>(0.7f * column + 1.1f * row);
    }
  }

  AddSparkles(world, sprites, "Sparkles Left", {-4.7f, -8.6f, 0}, Color::FromBytes(255, 214, 120));
  AddSparkles(world, sprites, "Sparkles Right", {4.7f, -8.6f, 0}, Color::FromBytes(140, 220, 255));

  // Both lists are moved into the director, so this has to come after the loops that fill and read
  // them.
  auto& director = world.CreateObject("Director")
                       .AddComponent<DemoDirector>(std::move(colours), std::move(pieces));
  director.SetLabels(BuildDemoInterface(world, sprites, [target = Ref<DemoDirector>(&director)] {
    if (target) target->NextColours();
  }));
}

}  // namespace

void DemoScene::Register(World& world, const SpriteLibrary& sprites) {
  // The library is captured by reference and read when the scene is built, so it must outlive the
  // registration.
  world.RegisterScene(kName, [&sprites](World& w) { Build(w, sprites); });
}

Vector3 DemoScene::CellPosition(int column, int row) {
  // Column 0 lies four pitches left of the middle, column 4 on it and column 8 four pitches right.
  // Dividing by 2.0f keeps the half step an even number of columns would need.
  return {(column - (kColumns - 1) / 2.0f) * art::kCellPitch,
          kBoardCenterY + (row - (kRows - 1) / 2.0f) * art::kCellPitch, 0};
}

// Column 1 of row 4 gives 1 + 8 + 3 = 12 before the remainder, and 13 after one press. The
// arguments must not be negative, or the remainder could be negative too and no longer serve as an
// index.
int DemoScene::PieceColour(int column, int row, int presses) {
  // A pattern with no three in a line, shifted one colour a press.
  return (column + 2 * row + (row / 3) * 3 + presses) % art::kPieceColours;
}

}  // namespace m3
