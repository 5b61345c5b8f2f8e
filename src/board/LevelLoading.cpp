#include <fmt/format.h>

#include "board/LevelFileProblem.h"
#include "board/LevelRanges.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

// A malformed or out-of-range file is refused whole: the fields keep the last good level.
bool ApplyLevel(const LevelFile& file, std::string_view resource, LevelManager& level) {
  for (const std::string& line : FormatLevelProblems(resource, file.problems))
    Log::Write(line);
  if (!ApplyLevelFile(file, level)) return false;
  // The cells of the previous board do not fit the new size.
  level.squaresArray.assign(static_cast<size_t>(level.maxRows * level.maxCols), nullptr);
  return true;
}

}  // namespace

bool LevelManager::LoadLevel() {
  currentLevel = world().store().GetInt("OpenLevel", 0);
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
