#include <fmt/format.h>

#include "board/LevelFile.h"
#include "board/LevelFileProblem.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "play/LevelManager.h"

namespace m3 {

bool LevelManager::LoadLevel() {
  currentLevel = world().store().GetInt("OpenLevel", 0);
  if (currentLevel == 0) currentLevel = 1;
  return LoadDataFromLocal(currentLevel);
}

bool LevelManager::LoadDataFromLocal(int level) {
  const std::string resource = fmt::format("Levels/{}", level);
  const auto text = world().resources().LoadText(resource);
  if (!text) {
    Log::Write(FormatLevelProblem(resource, {0, std::string(kLevelFileUnreadable)}));
    return false;
  }
  return ProcessGameDataFromString(*text, resource);
}

bool LevelManager::ProcessGameDataFromString(std::string_view mapText, std::string_view resource) {
  const LevelFile file = ParseLevelFile(mapText);
  // A malformed file is refused whole: the fields keep the last good level.
  for (const LevelFileProblem& problem : file.problems) {
    Log::Write(FormatLevelProblem(resource, problem));
  }
  if (!ApplyLevelFile(file, *this)) return false;
  // The cells of the previous board do not fit the new size.
  squaresArray.assign(static_cast<size_t>(maxRows * maxCols), nullptr);
  return true;
}

}  // namespace m3
