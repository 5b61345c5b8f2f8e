#include "app/PlayCommand.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/PlayOptions.h"
#include "app/PlayReport.h"
#include "app/Scenario.h"
#include "board/LevelFile.h"
#include "match/BoardInvariants.h"
#include "match/PieceLayout.h"
#include "platform/Device.h"
#include "platform/Resources.h"
#include "platform/ScratchFolder.h"
#include "platform/Store.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

std::string SwapOutsideBoard(const PlayOptions& options, const LevelManager& level) {
  for (const SwapOrder& swap : options.swaps)
    if (swap.col >= level.maxCols || swap.row >= level.maxRows)
      return "--swap " + std::to_string(swap.col) + "," + std::to_string(swap.row) +
             " names no cell of the " + std::to_string(level.maxCols) + " x " +
             std::to_string(level.maxRows) + " board";
  return {};
}

// The level's number is its file's name ("7.txt" is level 7), or 1.
int LevelNumber(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  int number = 0;
  const auto [end, problem] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
  return problem == std::errc() && end == stem.data() + stem.size() && number > 0 ? number : 1;
}

}  // namespace

int RunPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PlayOptions options;
  if (const std::string error = ParsePlayOptions(args, options); !error.empty()) {
    err << "play: " << error << '\n';
    return 2;
  }
  std::optional<PieceLayout> layout;
  if (!options.board.empty()) {
    std::string error;
    layout = ParsePieceLayout(options.board, error);
    if (!layout) {
      err << "play: --board: " << error << '\n';
      return 2;
    }
  }
  const auto text = ReadWholeFile(options.levelFile);
  if (!text) {
    err << FormatLevelProblem(options.levelFile, {0, std::string(kLevelFileUnreadable)}) << '\n';
    return 1;
  }
  const LevelFile file = ParseLevelFile(*text);
  for (const LevelFileProblem& problem : file.problems)
    err << FormatLevelProblem(options.levelFile, problem) << '\n';
  if (file.HasProblems()) return 1;

  // A store and a level folder of its own, so a run never touches the player's progress.
  const ScratchFolder scratch;
  Store store(scratch.path() / "progress.db");
  const int number = LevelNumber(options.levelFile);
  std::filesystem::create_directories(scratch.path() / "Levels");
  std::ofstream copy(scratch.path() / "Levels" / (std::to_string(number) + ".txt"));
  if (!(copy << *text) || !copy.flush()) {
    err << "play: cannot copy the level into " << scratch.path().string() << '\n';
    return 1;
  }
  Resources resources(scratch.path());
  Scenario scenario(options.seed, Services{.store = &store, .resources = &resources});
  LevelManager& level = scenario.level();
  std::string error;
  if (!scenario.Start(number, error)) {
    err << "play: " << error << '\n';
    return 1;
  }
  if (error = SwapOutsideBoard(options, level); !error.empty()) {
    err << "play: " << error << '\n';
    return 2;
  }
  if (layout && !LayPieces(level, *layout, error)) {
    err << "play: --board: " << error << '\n';
    return 2;
  }

  PlayReport report;
  report.seed = options.seed;
  report.withReshuffles = options.randomMoves > 0;
  report.withCells = options.dump;
  report.withInvariants = options.checkInvariants;
  if (options.checkInvariants) report.invariants = CheckBoardInvariants(level);
  for (const SwapOrder& order : options.swaps) {
    if (scenario.Ended()) break;
    std::optional<SwapOutcome> outcome = scenario.Swap(order, options.checkInvariants, error);
    if (!outcome) {
      err << "play: " << error << '\n';
      return 1;
    }
    report.swaps.push_back(std::move(*outcome));
  }
  for (int move = 0; move < options.randomMoves && !scenario.Ended(); ++move) {
    std::optional<SwapOutcome> outcome = scenario.SearchedMove(options.checkInvariants, error);
    if (!outcome) {
      err << "play: " << error << '\n';
      return 1;
    }
    report.swaps.push_back(std::move(*outcome));
  }
  report.reshuffles = scenario.reshuffles();
  PrintPlayReport(level, report, out);
  return 0;
}

}  // namespace m3
