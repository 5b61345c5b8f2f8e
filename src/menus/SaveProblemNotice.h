#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class GameObject;
class Label;
class Store;

// Tells the player on the map that progress cannot be saved, and why, while that lasts: its panel
// shows with the reason from the progress store, and goes once a save succeeds.
class SaveProblemNotice : public Component {
 public:
  Ref<GameObject> panel;
  Label* text = nullptr;

  // "Progress cannot be saved: " and the store's reason; empty while saving works.
  static std::string Text(const Store& store);

 private:
  void Update() override;
};

}  // namespace m3
