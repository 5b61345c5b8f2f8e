/*
 * Turns the words after a command into checked settings, and lists of levels into text and back.
 * ParseSimOptions goes through its arguments from left to right and stops at the first bad one,
 * returning the reason; the demands for levels, bot and runs come after the loop, so the arguments
 * may stand in any order. Values go straight into the caller's struct, so after an error it may
 * already hold the arguments that came before the bad one.
 */
#include "sim/SimOptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "bots/Bot.h"
#include "platform/WholeNumber.h"

namespace m3 {

namespace {

// No sweep plays more levels than this: a typing slip like 1-100000 gets an error, not hours.
constexpr int kHighestLevel = 10000;
constexpr int kMostThreads = 1024;

// "2/4" gives index 2 and count 4, while "0/4", "5/4" and a text without a slash give none.
// Sweep::InShard divides by the count and compares the remainder with index - 1, so a count of 0
// must not pass, and an index above the count would match no game.
std::optional<Shard> ParseShard(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto index = ParseNumber<int>(text.substr(0, slash));
  const auto count = ParseNumber<int>(text.substr(slash + 1));
  if (!index || !count || *count < 1 || *index < 1 || *index > *count) return std::nullopt;
  return Shard{*index, *count};
}

std::string KnownBots() {
  return fmt::format("{}", fmt::join(BotNames(), ", "));
}

}  // namespace

std::optional<std::vector<int>> ParseLevelList(std::string_view text, std::string& error) {
  std::vector<int> levels;
  // Running while start equals the size as well gives an empty text or a trailing comma one last
  // empty item, which meets the same checks instead of being dropped.
  for (size_t start = 0; start <= text.size();) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    start = comma + 1;
    const size_t dash = item.find('-');
    // Without a dash, substr up to npos is the whole item and last copies first, so "7" is the
    // range 7 to 7.
    const auto first = ParseNumber<int>(item.substr(0, dash));
    const auto last =
        dash == std::string_view::npos ? first : ParseNumber<int>(item.substr(dash + 1));
    if (!first || !last || *first < 1 || *last < *first || *last > kHighestLevel) {
      error =
          fmt::format("--levels needs levels from 1 to {} as A-B or N, joined by commas, not '{}'",
                      kHighestLevel, text);
      return std::nullopt;
    }
    for (int level = *first; level <= *last; ++level)
      levels.push_back(level);
  }
  // Items may come in any order and overlap: "5-7,2,6" sorts to 2, 5, 6, 6, 7, where equal
  // neighbours show the repeated 6.
  std::sort(levels.begin(), levels.end());
  if (const auto twice = std::adjacent_find(levels.begin(), levels.end()); twice != levels.end()) {
    error = fmt::format("--levels names level {} twice", *twice);
    return std::nullopt;
  }
  return levels;
}

// Needs ascending levels, as ParseLevelList gives them. For 2, 5, 6, 7 the first pass writes "2",
// then j runs on from 5 to 7 and the second writes "5-7".
std::string LevelListText(const std::vector<int>& levels) {
  std::vector<std::string> items;
  for (size_t i = 0; i < levels.size();) {
    size_t j = i;
    while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1)
      ++j;
    items.push_back(i == j ? fmt::format("{}", levels[i])
                           : fmt::format("{}-{}", levels[i], levels[j]));
    i = j + 1;
  }
  return fmt::format("{}", fmt::join(items, ","));
}

std::string ParseSimOptions(const std::vector<std::string>& args, SimOptions& options) {
  Sweep& sweep = options.sweep;
  bool levelsGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--boosts") {
      sweep.boosts = true;
      continue;
    }
    const bool takesValue = arg == "--levels" || arg == "--bot" || arg == "--runs" ||
                            arg == "--seed" || arg == "--threads" || arg == "--shard" ||
                            arg == "--out" || arg == "--curve" || arg == "--assets";
    if (!takesValue) return fmt::format("unknown argument '{}'", arg);
    if (!hasValue) return fmt::format("{} needs a value", arg);
    // Steps over the value, which is taken as it stands even when it begins with dashes; a
    // repeated argument replaces the earlier value.
    const std::string& value = args[++i];
    if (arg == "--levels") {
      std::string error;
      const auto levels = ParseLevelList(value, error);
      if (!levels) return error;
      sweep.levels = *levels;
      levelsGiven = true;
    } else if (arg == "--bot") {
      if (std::find(BotNames().begin(), BotNames().end(), value) == BotNames().end())
        return fmt::format("--bot: no bot is called '{}'; the bots are {}", value, KnownBots());
      sweep.bot = value;
    } else if (arg == "--runs") {
      const auto runs = ParseNumber<int>(value);
      if (!runs || *runs < 1)
        return fmt::format("--runs needs a whole number from 1, not '{}'", value);
      sweep.runs = *runs;
    } else if (arg == "--seed") {
      const auto seed = ParseNumber<uint64_t>(value);
      if (!seed) return fmt::format("--seed needs a whole number from 0, not '{}'", value);
      sweep.seed = *seed;
    } else if (arg == "--threads") {
      const auto threads = ParseNumber<int>(value);
      if (!threads || *threads < 1 || *threads > kMostThreads)
        return fmt::format("--threads needs a whole number from 1 to {}, not '{}'", kMostThreads,
                           value);
      options.threads = *threads;
    } else if (arg == "--shard") {
      const auto shard = ParseShard(value);
      if (!shard) return fmt::format("--shard needs K/M with K from 1 to M, not '{}'", value);
      sweep.shard = *shard;
    } else if (arg == "--out") {
      if (value.empty()) return "--out needs a folder";
      options.out = value;
    } else if (arg == "--curve") {
      options.curve = value;
    } else {
      options.assets = value;
    }
  }
  if (!levelsGiven) return "name the levels with --levels A-B";
  if (sweep.bot.empty()) return fmt::format("name the bot with --bot: {}", KnownBots());
  // Values below 1 were refused in the loop, so 0 here means that --runs was not given.
  if (sweep.runs == 0) return "give the runs per level with --runs N";
  return {};
}

std::string ParseSimMergeOptions(const std::vector<std::string>& args, SimMergeOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out") {
      if (i + 1 == args.size() || args[i + 1].empty()) return "--out needs a folder";
      options.out = args[++i];
    } else if (args[i].starts_with("-")) {
      // Refused rather than taken as a folder, so that a mistyped option is not read as a shard.
      return fmt::format("unknown argument '{}'", args[i]);
    } else {
      options.shards.push_back(args[i]);
    }
  }
  if (options.shards.empty()) return "name the shards' folders: sim-merge [--out DIR] SHARD_DIR...";
  return {};
}

}  // namespace m3
