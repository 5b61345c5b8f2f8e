/*
 * Shows the stored score of the level named by "OpenLevel" whenever the component is enabled, and
 * empties the label when disabled.
 */
#include "progress/Offlineleadboard.h"

#include <fmt/format.h>

#include "platform/Store.h"
#include "platform/World.h"
#include "platform/ui/Label.h"

namespace m3 {

void Offlineleadboard::OnEnable() {
  if (!label) return;
  const Store& store = world().store();
  label->text = std::to_string(store.GetInt(fmt::format("Score{}", store.GetInt("OpenLevel"))));
}

void Offlineleadboard::OnDisable() {
  if (label) label->text.clear();
}

}  // namespace m3
