/*
 * Finds which level is open, reads its text up to a size cap and applies it to this controller.
 * Text handed in directly goes through the same ReadLevelFile and ApplyLevel steps.
 */
#include <fmt/format.h>

#include "board/LevelLoading.h"
#include "board/LevelRanges.h"
#include "platform/Resources.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "play/LevelManager.h"

namespace m3 {

bool LevelManager::LoadLevel() {
  currentLevel = world().store().GetInt("OpenLevel", 0);
  // A stored 0 counts as absent, so it opens level 1 too.
  if (currentLevel == 0) currentLevel = 1;
  return LoadDataFromLocal(currentLevel);
}

bool LevelManager::LoadDataFromLocal(int level) {
  const std::string resource = fmt::format("Levels/{}", level);
  return ApplyLevel(ReadLevelFile(world().resources().LoadTextUpTo(resource, kLargestLevelFile)),
                    resource, *this);
}

bool LevelManager::ProcessGameDataFromString(std::string_view mapText, std::string_view resource) {
  return ApplyLevel(ReadLevelFile(mapText), resource, *this);
}

}  // namespace m3
