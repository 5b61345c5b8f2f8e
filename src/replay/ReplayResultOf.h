#pragma once

#include <optional>
#include <string>

namespace m3 {

class LevelManager;

struct LevelResult {
  std::string result;  // "Win" or "GameOver"
  int score = 0;
  int stars = 0;  // a lost level has none
};

// The level's result once it stands; none while it plays on.
std::optional<LevelResult> ResultOf(const LevelManager& level);

}  // namespace m3
