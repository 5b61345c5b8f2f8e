#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class GameObject;
class MapText;

// A level button of the map: its number shows, instead of its lock image, once the level before
// has a best score, and its stars show under it. Applied before the first frame and again each
// time the map is shown, so a level won meanwhile opens the next button.
class Level : public Component {
 public:
  int number = 0;
  Ref<MapText> label;
  Ref<GameObject> lockimage;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void Apply();

  bool started_ = false;
};

}  // namespace m3
