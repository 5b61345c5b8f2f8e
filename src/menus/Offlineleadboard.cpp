/*
 * Writes the opened level's stored score into the label at each showing and empties it on hiding,
 * so no old score lingers.
 */
#include "menus/Offlineleadboard.h"

#include "platform/Store.h"
#include "platform/World.h"
#include "platform/ui/Label.h"
#include "progress/InitScript.h"

namespace m3 {

void Offlineleadboard::OnEnable() {
  if (!label) return;
  const Store& store = world().store();
  label->text = std::to_string(store.GetInt(InitScript::GetScoreKey(store.GetInt("OpenLevel"))));
}

void Offlineleadboard::OnDisable() {
  if (label) label->text.clear();
}

}  // namespace m3
