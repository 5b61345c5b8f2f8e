#include "app/PlayCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "app/PlayOptions.h"
#include "app/PlayReport.h"
#include "app/ProgramSetup.h"
#include "board/LevelRanges.h"
#include "match/BoardInvariants.h"
#include "match/PieceLayout.h"
#include "menus/SaveProblemNotice.h"
#include "platform/Device.h"
#include "platform/ScratchFolder.h"
#include "platform/Store.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "scenario/Scenario.h"

namespace m3 {

namespace {

// Searched moves to end a level with no --random-moves: a moves level spends one per move and a
// timed one seconds per move, so a level still going after these never ends.
constexpr int kMostSearchedMoves = 1000;

std::string SwapOutsideBoard(const PlayOptions& options, const LevelManager& level) {
  for (const PlayAction& action : options.actions) {
    const SwapOrder& swap = action.swap;
    const bool tap = action.kind == PlayAction::Kind::Tap;
    if ((action.kind == PlayAction::Kind::Swap || tap) &&
        (swap.col >= level.maxCols || swap.row >= level.maxRows))
      return fmt::format("{} {},{} names no cell of the {} x {} board", tap ? "--tap" : "--swap",
                         swap.col, swap.row, level.maxCols, level.maxRows);
  }
  return {};
}

// shops and the offer to continue: with --continue, an offer the level waits on is paid, and
// once refused never pressed again; true when play goes on, false with the reason in `error`
// when the offer did not answer.
bool AnswerOffer(Scenario& scenario, const PlayOptions& options, PlayReport& report, bool& goesOn,
                 std::string& error) {
  goesOn = false;
  const bool refusedBefore = !report.continues.empty() && !report.continues.back().continued;
  if (!options.continueOffer || refusedBefore ||
      scenario.level().gameStatus() != GameState::PreFailed)
    return true;
  std::optional<ContinueOutcome> outcome = scenario.Continue(error);
  if (!outcome) return false;
  report.continues.push_back(*outcome);
  goesOn = outcome->continued;
  return true;
}

// Up to `moves` searched moves, fewer when the level ends; false with the reason in `error`.
bool PlaySearchedMoves(Scenario& scenario, const PlayOptions& options, int moves,
                       PlayReport& report, std::string& error) {
  for (int move = 0; move < moves; ++move) {
    if (scenario.Ended()) {
      bool goesOn = false;
      if (!AnswerOffer(scenario, options, report, goesOn, error)) return false;
      if (!goesOn) return true;
    }
    std::optional<SwapOutcome> outcome = scenario.SearchedMove(options.checkInvariants, error);
    if (!outcome) {
      if (!error.empty()) return false;
      --move;  // the level ended before its reshuffle: the offer may give it more
      continue;
    }
    report.swaps.push_back(std::move(*outcome));
  }
  return true;
}

// One action of the command line; false with the reason in `error`. Swaps and moves stop once
// the level has ended; a tap on the flash is still tried, and refused.
bool RunAction(Scenario& scenario, const PlayAction& action, const PlayOptions& options,
               PlayReport& report, std::string& error) {
  switch (action.kind) {
    case PlayAction::Kind::Swap: {
      bool goesOn = true;
      if (scenario.Ended() && !AnswerOffer(scenario, options, report, goesOn, error)) return false;
      if (scenario.Ended()) return true;
      std::optional<SwapOutcome> outcome =
          scenario.Swap(action.swap, options.checkInvariants, error);
      if (!outcome) return false;
      report.swaps.push_back(std::move(*outcome));
      return true;
    }
    case PlayAction::Kind::RandomMoves:
      return PlaySearchedMoves(scenario, options, action.moves, report, error);
    case PlayAction::Kind::Fire: {
      std::optional<FireOutcome> outcome = scenario.Fire(error);
      if (!outcome) return false;
      report.fires.push_back(*outcome);
      return true;
    }
    // boosts
    case PlayAction::Kind::Boost: {
      if (scenario.Ended()) return true;
      std::optional<BoostOutcome> outcome = scenario.UseBoost(action.boost, error);
      if (!outcome) return false;
      report.boosts.push_back(*outcome);
      return true;
    }
    // ad networks
    case PlayAction::Kind::WatchVideo: {
      if (scenario.Ended()) return true;
      std::optional<VideoOutcome> outcome = scenario.WatchVideo(action.shop, error);
      if (!outcome) return false;
      report.videos.push_back(*outcome);
      return true;
    }
    case PlayAction::Kind::Tap: {
      if (scenario.Ended()) return true;
      std::optional<TapOutcome> outcome = scenario.Tap(action.swap, error);
      if (!outcome) return false;
      report.taps.push_back(*outcome);
      return true;
    }
  }
  return true;
}

// The level's number is its file's name ("7.txt" is level 7), or 1.
int LevelNumber(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  int number = 0;
  const auto [end, problem] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
  return problem == std::errc() && end == stem.data() + stem.size() && number > 0 ? number : 1;
}

// The level's text when it can be read and is well formed; its problems go to `err`.
std::optional<std::string> ReadLevel(const std::string& path, std::ostream& err) {
  FileRead read = ReadFileUpTo(path, kLargestLevelFile);
  const LevelFile file = ReadLevelFile(read);
  for (const std::string& line : FormatLevelProblems(path, file.problems))
    err << line << '\n';
  if (file.HasProblems()) return std::nullopt;
  return std::move(read.bytes);
}

// The store keys a level writes as it ends, with the level the run opened, as the file holds them:
// what the store could not save is not in the report either.
std::vector<StoredValue> StoredValues(const std::filesystem::path& file, int level) {
  const std::vector<std::string> keys{InitScript::GetLevelKey(level),
                                      InitScript::GetScoreKey(level), "OpenLevel"};
  const std::vector<std::optional<Store::Value>> saved = Store::ReadSaved(file, keys);
  std::vector<StoredValue> values;
  for (size_t i = 0; i < keys.size(); ++i) {
    const int* number = saved[i] ? std::get_if<int>(&*saved[i]) : nullptr;
    values.push_back({keys[i], number ? std::optional<int>(*number) : std::nullopt});
  }
  return values;
}

// analytics: a run's lines are the same on every run of the same seed
std::string PlaySession(const PlayOptions& options) {
  return fmt::format("play-seed-{}", options.seed);
}

struct LevelRun {
  std::unique_ptr<ProgramSetup> setup;
  int number = 1;
};

// The services of the run: the store of --data-dir, else one in a scratch folder so a run never
// touches the player's progress; the shipped levels, or a folder holding only the level file's
// copy. None when the level cannot be had, with the reasons in `err`.
std::optional<LevelRun> OpenLevel(const PlayOptions& options, const char* argv0,
                                  const ScratchFolder& scratch, std::ostream& err) {
  CommonOptions common = options.common;
  if (!common.dataDir) common.dataDir = scratch.path() / "data";
  LevelRun run;
  if (options.level) {
    run.number = *options.level;
    run.setup = ProgramSetup::Open(common, argv0, err, PlaySession(options));
    if (!run.setup) return std::nullopt;
    const auto path = run.setup->assets() / "Levels" / (std::to_string(run.number) + ".txt");
    if (!ReadLevel(path.string(), err)) return std::nullopt;
    return run;
  }
  const auto text = ReadLevel(options.levelFile, err);
  if (!text) return std::nullopt;
  run.number = LevelNumber(options.levelFile);
  common.assets = scratch.path() / "assets";
  std::filesystem::create_directories(*common.assets / "Levels");
  std::ofstream copy(*common.assets / "Levels" / (std::to_string(run.number) + ".txt"));
  if (!(copy << *text) || !copy.flush()) {
    err << "play: cannot copy the level into " << common.assets->string() << '\n';
    return std::nullopt;
  }
  run.setup = ProgramSetup::Open(common, argv0, err, PlaySession(options));
  if (!run.setup) return std::nullopt;
  return run;
}

}  // namespace

int RunPlay(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
            std::ostream& err) {
  PlayOptions options;
  if (std::string error = ParsePlayOptions(args, options); !error.empty()) {
    err << "play: " << error << '\n';
    return 2;
  }
  if (options.common.assets && !options.level) {
    err << "play: --assets goes with --level: --level-file reads only its file\n";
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
  const ScratchFolder scratch;
  std::optional<LevelRun> run = OpenLevel(options, argv0, scratch, err);
  if (!run) return 1;

  // ad networks: --ads sets the networks of our own; without it they never fill
  std::optional<SimulatedAdsSettings> ads;
  if (!options.ads.empty()) {
    ads = SimulatedAdsSettings::Game(options.seed);
    ads->Apply(options.ads);
  }
  Scenario scenario(options.seed, run->setup->services(), ads);
  LevelManager& level = scenario.level();
  std::string error;
  PlayReport report;
  // boosts: picked on the level-start menu, which the level then opens from
  const bool started =
      options.preBoosts.empty()
          ? scenario.Start(run->number, error)
          : scenario.StartWithPreBoosts(run->number, options.preBoosts, report.preBoosts, error);
  if (!started) {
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

  // --until end alone searches moves until the level ends.
  const bool searchToEnd = options.untilEnd && !options.HasRandomMoves();
  report.seed = options.seed;
  report.withReshuffles =
      searchToEnd ||
      std::any_of(options.actions.begin(), options.actions.end(), [](const PlayAction& action) {
        return action.kind == PlayAction::Kind::RandomMoves && action.moves > 0;
      });
  report.withFires =
      std::any_of(options.actions.begin(), options.actions.end(),
                  [](const PlayAction& action) { return action.kind == PlayAction::Kind::Fire; });
  // boosts
  report.withBoosts =
      std::any_of(options.actions.begin(), options.actions.end(), [](const PlayAction& action) {
        return action.kind == PlayAction::Kind::Boost || action.kind == PlayAction::Kind::Tap;
      });
  report.withCells = options.dump;
  report.withInvariants = options.checkInvariants;
  report.withContinues = options.continueOffer;
  report.withStored = options.untilEnd;
  if (options.checkInvariants) report.invariants = CheckBoardInvariants(level);
  for (const PlayAction& action : options.actions) {
    if (!RunAction(scenario, action, options, report, error)) {
      err << "play: " << error << '\n';
      return 1;
    }
  }
  // A paid offer at the end of the moves given plays on as --until end alone does.
  bool goesOn = false;
  if (options.untilEnd && !searchToEnd && !AnswerOffer(scenario, options, report, goesOn, error)) {
    err << "play: " << error << '\n';
    return 1;
  }
  if ((searchToEnd || goesOn) &&
      !PlaySearchedMoves(scenario, options, kMostSearchedMoves, report, error)) {
    err << "play: " << error << '\n';
    return 1;
  }
  report.reshuffles = scenario.reshuffles();
  report.refusedSearchMoves = scenario.refusedSearchMoves();
  if (options.untilEnd) {
    if ((searchToEnd || goesOn) && !scenario.Ended()) {
      err << "play: the level did not end after " << kMostSearchedMoves << " searched moves\n";
      return 1;
    }
    if (!scenario.RunToResult(error) || (ads && !scenario.RunThroughAdStep(error))) {
      err << "play: " << error << '\n';
      return 1;
    }
    report.stored = StoredValues(level.world().store().file(), run->number);
  }
  // ad networks
  report.withAds = ads.has_value();
  report.ads = scenario.adTally();
  PrintPlayReport(level, report, out);
  const Store& store = level.world().store();
  if (const std::string notice = SaveProblemNotice::Text(store); !notice.empty()) {
    err << "play: " << notice << " (" << store.file().string() << ")\n";
    return 1;
  }
  return 0;
}

}  // namespace m3
