/*
 * Asks the store every frame instead of waiting for an event, so the panel follows the problem by
 * itself. The label is rewritten only while there is a reason to show.
 */
#include "menus/SaveProblemNotice.h"

#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/ui/Label.h"

namespace m3 {

std::string SaveProblemNotice::Text(const Store& store) {
  const std::string& problem = store.saveProblem();
  return problem.empty() ? std::string() : "Progress cannot be saved: " + problem;
}

void SaveProblemNotice::Update() {
  const std::string notice = Text(world().store());
  SetShown(panel, !notice.empty());
  if (text && !notice.empty()) text->text = notice;
}

}  // namespace m3
