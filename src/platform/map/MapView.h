#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector.h"
#include "platform/render/Color.h"
#include "platform/ui/UiEvent.h"

namespace m3 {

class GameObject;
class MapCamera;
class SpriteRenderer;

// Shows the children "Star1" ... "Star3" of a level button up to `stars` and hides the others.
void ShowStarChildren(GameObject& button, int stars);

// The level map: level buttons along a path, each with a collider, the stars under it read from
// the store, a dimmed face while it is closed, and the player's marker at the last open level.
// Level 1 is always open; level n >= 2 is closed while level n - 1 has no stars. The map reads
// the store again each time it is shown, so a level won meanwhile shows its stars and opens the
// next one.
class MapView : public Component {
 public:
  static inline Ref<MapView> Instance;
  static constexpr int kStars = 3;

  // ---- Filled by the scene ----
  Ref<MapCamera> camera;
  Ref<GameObject> marker;
  Vector2 markerOffset{0, 1};  // from the button of the last open level
  float markerWalkSeconds = 0.8f;
  Color closedTint = Color::FromBytes(120, 120, 140);
  // The world heights of the map's ends; the camera never shows past them.
  float bottom = 0;
  float top = 0;

  // The number of the level tapped, raised for open levels while taps are on.
  UiEvent<int> onLevelSelected;

  // The button of the next level number, 1 first; its face is the sprite renderer on it.
  void AddLevel(GameObject& button);
  int levelCount() const { return static_cast<int>(levels_.size()); }
  // None outside 1 ... levelCount.
  GameObject* LevelButton(int number) const;

  // The store key of a level's stars: a format with one number field. A format that does not
  // take a number is refused with a log line and the key stays as it was.
  bool SetStarsKey(std::string format);
  const std::string& starsKey() const { return starsKey_; }
  int StarsOf(int number) const;
  bool IsOpen(int number) const;
  // 1 when nothing else is open, also on a map without levels.
  int LastOpenLevel() const;

  void DisableMapclick() { clickEnabled_ = false; }
  void EnableMapClick() { clickEnabled_ = true; }
  bool clickEnabled() const { return clickEnabled_; }

  // A tap at a world point: raises the event for the open level whose button is under it.
  // True when it did.
  bool TapAt(Vector2 worldPoint);

  // Stars, faces and the marker from the store; the camera goes to a newly opened level.
  void Refresh();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  struct MapLevel {
    Ref<GameObject> button;
    Ref<SpriteRenderer> face;
    Color openColor;
  };

  void Update() override;
  void PlaceMarker(Vector2 target);

  std::vector<MapLevel> levels_;
  std::string starsKey_ = "Level.{:03}.StarsCount";
  bool clickEnabled_ = true;
  bool started_ = false;
  int shownLastOpen_ = 0;  // the last open level at the previous refresh; 0 before the first
  bool markerPlaced_ = false;
  Vector2 markerFrom_;
  Vector2 markerTo_;
  float markerWalked_ = 1;  // 0 ... 1 of the current walk
};

}  // namespace m3
