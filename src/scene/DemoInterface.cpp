/*
 * Lays out the demo's canvas: headings, three figures, the board's coordinates, one button and the
 * corner labels. BuildDemoInterface creates everything once and returns pointers to labels whose
 * text the caller can change later. The press callback goes straight to the button. The
 * coordinates are worked out from DemoScene's cell positions, so they follow the board if it moves
 * or changes size.
 */
#include "scene/DemoInterface.h"

#include <fmt/format.h>

#include "art/ArtKit.h"
#include "platform/ui/EventSystem.h"
#include "scene/DemoScene.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

// The canvas is the camera's view: a world unit is this many canvas units, from its centre.
constexpr float kReferenceHeight = 1920;
// The orthographic size is half the view's height, hence the doubling: a size of 5 would give 1920
// / 10 = 192 canvas units per world unit.
constexpr float kUnitsPerWorldUnit = kReferenceHeight / (2 * DemoScene::kOrthographicSize);

using ui::kInk;
using ui::kSoft;

// Puts a title above its value, both centred on `x`. The value's label is handed back only if
// `valueLabel` is given; Score passes none, so its text stays as written.
void AddStat(World& world, GameObject& canvas, float x, const char* title, std::string value,
             Label** valueLabel = nullptr) {
  const Vector2 top{0.5f, 1};
  AddLabel(world, title, canvas, top, {x, -300}, {300, 50}, title, 34, kSoft);
  Label& shown = AddLabel(world, fmt::format("{} Value", title), canvas, top, {x, -360}, {300, 70},
                          std::move(value), 54, Color::White());
  shown.outlineColor = kInk;
  if (valueLabel) *valueLabel = &shown;
}

}  // namespace

DemoLabels BuildDemoInterface(World& world, const SpriteLibrary& sprites,
                              std::function<void()> onPress) {
  world.CreateObject("EventSystem").AddComponent<EventSystem>();
  GameObject& canvasObject = AddCanvas(world, "Canvas", nullptr, 0);

  const Vector2 top{0.5f, 1};
  const Vector2 middle{0.5f, 0.5f};
  const Vector2 bottom{0.5f, 0};
  Label& title = AddLabel(world, "Title", canvasObject, top, {0, -110}, {1000, 130}, "Match 3", 96,
                          Color::FromBytes(255, 214, 102));
  title.outlineColor = kInk;
  AddLabel(world, "Subtitle", canvasObject, top, {0, -205}, {1000, 60}, "Engine demo: SDL2 desktop",
           38, kSoft);

  DemoLabels labels;
  Label* time = nullptr;
  Label* presses = nullptr;
  AddStat(world, canvasObject, -330, "Score", "12 480");
  AddStat(world, canvasObject, 0, "Time", "0.0", &time);
  AddStat(world, canvasObject, 330, "Presses", "0", &presses);
  labels.time = time;
  labels.presses = presses;

  // The board's coordinates, letters under the columns and numbers left of the rows.
  const Vector3 firstCell = DemoScene::CellPosition(0, 0);
  // The distance between neighbouring columns, in canvas units. Half of it leads from a cell's
  // centre to its edge, and the fixed 34 and 28 add the margin for the text.
  const float pitch = (DemoScene::CellPosition(1, 0).x - firstCell.x) * kUnitsPerWorldUnit;
  const float below = (firstCell.y * kUnitsPerWorldUnit) - pitch * 0.5f - 34;
  const float left = firstCell.x * kUnitsPerWorldUnit - pitch * 0.5f - 28;
  for (int i = 0; i < DemoScene::kColumns; ++i) {
    // A cell on the diagonal serves both labels, its x for column i and its y for row i. This
    // relies on the board having as many rows as columns.
    const Vector3 cell = DemoScene::CellPosition(i, i);
    AddLabel(world, "Column", canvasObject, middle, {cell.x * kUnitsPerWorldUnit, below}, {80, 50},
             std::string(1, static_cast<char>('A' + i)), 32, kSoft);
    AddLabel(world, "Row", canvasObject, middle, {left, cell.y * kUnitsPerWorldUnit}, {50, 50},
             std::to_string(i + 1), 32, kSoft);
  }

  // The callback is moved into the button, so `onPress` must not be used after this call.
  AddButton(world, "Button", canvasObject, bottom, {0, 190}, {600, 150}, sprites.Find(art::kButton),
            "Next colours", 52, std::move(onPress));

  AddLabel(world, "Hint", canvasObject, bottom, {0, 60}, {1000, 50}, "F11 fullscreen  -  Esc back",
           30, kSoft);
  Label& rate =
      AddLabel(world, "Rate", canvasObject, {0, 1}, {120, -40}, {220, 50}, "-- fps", 28, kSoft);
  // Aligned to the outer side, so the text keeps its left edge as the number changes length.
  rate.alignment = TextAlignment::MiddleLeft;
  labels.rate = &rate;
  Label& level =
      AddLabel(world, "Level", canvasObject, {1, 1}, {-120, -40}, {220, 50}, "Level 1", 28, kSoft);
  level.alignment = TextAlignment::MiddleRight;
  return labels;
}

}  // namespace m3
