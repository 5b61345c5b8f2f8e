/*
 * Builds a playable level for a test: it writes the level and boss health files into a scratch
 * assets folder, starts a scenario on them and lays the given pieces over the board.
 */
#include "bots/ScriptedLevel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "match/PieceLayout.h"
#include "play/LevelManager.h"

namespace m3::test {

ScriptedLevel::ScriptedLevel(std::string_view goal, std::string_view grid, std::string_view layout,
                             int number) {
  const std::filesystem::path levels = assets_.path() / "Levels";
  std::filesystem::create_directories(levels);
  // The stream is a temporary, so the file is closed and complete at the end of this statement,
  // before the scenario starts the level.
  std::ofstream(levels / (std::to_string(number) + ".txt"))
      << goal << "SIZE 6/6\nCOLOR LIMIT 6\nSTARS 10/20/30\n"
      << grid;
  std::ofstream(assets_.path() / "BossHealth.txt") << number << " " << kBossHealth << "\n";
  resources_ = std::make_unique<Resources>(assets_.path());
  scenario_ = std::make_unique<Scenario>(
      1, Services{.store = &store_.store(), .resources = resources_.get()});
  std::string error;
  EXPECT_TRUE(scenario_->Start(number, error)) << error;
  const std::optional<PieceLayout> pieces = ParsePieceLayout(layout, error);
  EXPECT_TRUE(pieces) << error;
  // EXPECT_TRUE records a failure but carries on, so this check keeps an empty optional from being
  // dereferenced.
  if (pieces) {
    EXPECT_TRUE(LayPieces(scenario_->level(), *pieces, error)) << error;
  }
}

}  // namespace m3::test
