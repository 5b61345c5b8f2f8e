/*
 * Keeps the level map in step with the stars in the store and turns taps into level selections.
 * Refresh walks the levels in order, updates their stars and faces, then sends the marker to the
 * last open level and, if that level changed, the camera too. Update only carries on a walk that
 * PlaceMarker began. Levels are numbered by the order of the AddLevel calls, so buttons must be
 * added in path order.
 */
#include "platform/map/MapView.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/map/MapCamera.h"
#include "platform/render/SpriteRenderer.h"

namespace m3 {

namespace {

Color Tinted(Color color, Color tint) {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

// The lock rule: level 1 is always open, any other opens with a star on the level before it.
bool Opens(int number, int starsOfPrevious) {
  return number <= 1 || starsOfPrevious > 0;
}

}  // namespace

void ShowStarChildren(GameObject& button, int stars) {
  for (int i = 1; i <= MapView::kStars; ++i)
    if (GameObject* star = button.FindChild(fmt::format("Star{}", i))) star->SetActive(i <= stars);
}

void MapView::Awake() {
  Instance = this;
}

void MapView::Start() {
  started_ = true;
  Refresh();
}

void MapView::OnEnable() {
  // Before Start the scene is still adding the buttons.
  if (started_) Refresh();
}

void MapView::AddLevel(GameObject& button) {
  SpriteRenderer* face = button.GetComponent<SpriteRenderer>();
  // The face's present colour is kept as the open one. Tinting starts from it, so repeated
  // refreshes do not darken a closed face further.
  levels_.push_back({&button, face, face ? face->color : Color{}});
}

GameObject* MapView::LevelButton(int number) const {
  if (number < 1 || number > levelCount()) return nullptr;
  return levels_[static_cast<size_t>(number - 1)].button.get();
}

bool MapView::SetStarsKey(std::string format) {
  std::string problem;
  try {
    // The texts for 1 and 2 must differ: "Level.{:03}" gives Level.001 and Level.002, while a
    // plain "Level" gives the same text twice. A format with a second field throws instead.
    if (fmt::format(fmt::runtime(format), 1) == fmt::format(fmt::runtime(format), 2))
      problem = "it has no place for it";
  } catch (const fmt::format_error& error) {
    problem = error.what();
  }
  if (!problem.empty()) {
    Log::Write(fmt::format("Map - the stars key \"{}\" does not take a level number: {}", format,
                           problem));
    return false;
  }
  starsKey_ = std::move(format);
  return true;
}

int MapView::StarsOf(int number) const {
  return world().store().GetInt(fmt::format(fmt::runtime(starsKey_), number));
}

bool MapView::IsOpen(int number) const {
  return Opens(number, number <= 1 ? 0 : StarsOf(number - 1));
}

int MapView::LastOpenLevel() const {
  // Searched from the end, so a gap does not matter: on a map of six levels, stars on level 5 open
  // level 6 even if level 4 has none.
  for (int number = levelCount(); number > 1; --number)
    if (IsOpen(number)) return number;
  return 1;
}

bool MapView::TapAt(Vector2 worldPoint) {
  if (!clickEnabled_) return false;
  const BoxCollider2D* hit = world().physics().OverlapPoint(worldPoint);
  // The collider may sit on a child of the button, so the search climbs the parents to the first
  // object that is a level.
  for (const GameObject* object = hit ? &hit->gameObject() : nullptr; object;
       object = object->parent()) {
    const auto found =
        std::find_if(levels_.begin(), levels_.end(),
                     [object](const MapLevel& level) { return level.button == object; });
    if (found == levels_.end()) continue;
    const int number = static_cast<int>(found - levels_.begin()) + 1;
    if (!IsOpen(number)) return false;
    onLevelSelected.Invoke(number);
    return true;
  }
  return false;
}

void MapView::Refresh() {
  int stars = 0;  // of the level before, which opens this one
  int lastOpen = 1;
  for (int number = 1; number <= levelCount(); ++number) {
    const MapLevel& level = levels_[static_cast<size_t>(number - 1)];
    // Decided before stars is overwritten with this level's own. Stars of 3, 1, 0, 0 open levels 1
    // to 3 and leave 4 closed, so lastOpen ends as 3.
    const bool open = Opens(number, stars);
    stars = StarsOf(number);
    if (open) lastOpen = number;
    if (!level.button) continue;
    ShowStarChildren(*level.button, stars);
    if (level.face)
      level.face->color = open ? level.openColor : Tinted(level.openColor, closedTint);
  }
  if (GameObject* button = LevelButton(lastOpen)) {
    PlaceMarker(button->transform().position().xy() + markerOffset);
    // shownLastOpen_ starts at 0, so the first refresh moves the camera too; later ones leave the
    // player's scrolling alone unless the level changed.
    if (lastOpen != shownLastOpen_ && camera)
      camera->SetPosition({camera->position().x, button->transform().position().y});
  }
  shownLastOpen_ = lastOpen;
}

void MapView::PlaceMarker(Vector2 target) {
  if (!marker) return;
  Transform& where = marker->transform();
  if (!markerPlaced_ || markerWalkSeconds <= 0) {
    markerPlaced_ = true;
    markerWalked_ = 1;
    where.SetPosition({target.x, target.y, where.position().z});
    return;
  }
  // A refresh during a walk to the same place must not restart it; a new target is walked to from
  // where the marker stands now.
  if (target == markerTo_ && markerWalked_ < 1) return;
  markerFrom_ = where.position().xy();
  markerTo_ = target;
  markerWalked_ = markerFrom_ == markerTo_ ? 1 : 0;
}

void MapView::Update() {
  if (markerWalked_ >= 1 || !marker) return;
  markerWalked_ =
      std::min(1.0f, markerWalked_ +
                         static_cast<float>(world().time().unscaledDeltaTime) / markerWalkSeconds);
  // Eased in and out, so the marker sets off and arrives gently.
  const float t = markerWalked_ * markerWalked_ * (3 - 2 * markerWalked_);
  // At a quarter of the walk t is about 0.16, at half 0.5, and at the end 1, which puts the marker
  // on its target.
  const Vector2 at = markerFrom_ + (markerTo_ - markerFrom_) * t;
  Transform& where = marker->transform();
  where.SetPosition({at.x, at.y, where.position().z});
}

}  // namespace m3
