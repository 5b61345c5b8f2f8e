#include "app/PlayCommand.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "art/ArtKit.h"
#include "backend/headless/HeadlessRuntime.h"
#include "board/LevelFile.h"
#include "board/Square.h"
#include "board/SquareTypeNames.h"
#include "platform/Device.h"
#include "platform/animation/Animation.h"
#include "play/LevelManager.h"
#include "scene/LevelController.h"

namespace m3 {

namespace {

constexpr uint64_t kDefaultSeed = 1;
// The dump reads kinds, not pixels: small sprites build faster.
constexpr int kPieceSize = 32;
// The slide-in takes a second; a board that has not settled by then is a fault.
constexpr double kSlideInTimeout = 5;

struct PlayOptions {
  std::string levelFile;
  uint64_t seed = kDefaultSeed;
  bool dump = false;
};

std::optional<uint64_t> ParseSeed(const std::string& text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// An empty error when the words make a valid command.
std::string ParseOptions(const std::vector<std::string>& args, PlayOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--dump") {
      options.dump = true;
    } else if (arg == "--level-file") {
      if (!hasValue) return "--level-file needs a file";
      options.levelFile = args[++i];
    } else if (arg == "--seed") {
      if (!hasValue) return "--seed needs a number";
      const auto seed = ParseSeed(args[++i]);
      if (!seed) return "--seed needs a whole number from 0, not '" + args[i] + "'";
      options.seed = *seed;
    } else {
      return "unknown argument '" + arg + "'";
    }
  }
  if (options.levelFile.empty()) return "name the level with --level-file FILE";
  if (!options.dump) return "say what to show: --dump";
  return {};
}

void PrintBoard(const LevelManager& board, std::ostream& out) {
  out << "{\n  \"format\": \"match3-board/1\",\n  \"columns\": " << board.maxCols
      << ",\n  \"rows\": " << board.maxRows << ",\n  \"cells\": [";
  for (int row = 0; row < board.maxRows; ++row) {
    for (int col = 0; col < board.maxCols; ++col) {
      const Square& square = *board.GetSquare(col, row);
      out << (row == 0 && col == 0 ? "\n" : ",\n") << "    {\"col\": " << col
          << ", \"row\": " << row << ", \"kind\": \"" << SquareTypeName(square.type)
          << "\", \"layers\": " << square.block.size() << ", \"piece\": null}";
    }
  }
  out << "\n  ]\n}\n";
}

}  // namespace

int RunPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PlayOptions options;
  if (const std::string error = ParseOptions(args, options); !error.empty()) {
    err << "play: " << error << '\n';
    return 2;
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

  HeadlessRuntime runtime(options.seed);
  World& world = runtime.world();
  SpriteLibrary sprites;
  PaintArtKit(sprites, kPieceSize);
  LevelManager& board = CreateLevelController(world, sprites);
  GameObject& root = *board.GameField;
  ApplyLevelFile(file, board);
  board.GenerateLevel();
  board.GenerateOutline();
  const auto* slideIn = root.GetComponent<Animation>();
  const bool settled = runtime.RunUntil([&] { return !slideIn->IsPlaying(); }, kSlideInTimeout);
  if (!settled) {
    err << "play: the board did not finish sliding in\n";
    return 1;
  }
  PrintBoard(board, out);
  return 0;
}

}  // namespace m3
