#include "menus/Level.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/map/MapText.h"
#include "platform/map/MapView.h"
#include "progress/InitScript.h"

namespace m3 {

void Level::Start() {
  started_ = true;
  Apply();
}

void Level::OnEnable() {
  if (started_) Apply();
}

void Level::Apply() {
  const Store& store = world().store();
  // Nothing is ever stored under "Score0": level 1 keeps the look the scene gives it.
  if (store.GetInt(InitScript::GetScoreKey(number - 1)) > 0) {
    SetShown(lockimage, false);
    if (label) label->text = std::to_string(number);
  }
  ShowStarChildren(gameObject(), store.GetInt(InitScript::GetLevelKey(number)));
}

}  // namespace m3
