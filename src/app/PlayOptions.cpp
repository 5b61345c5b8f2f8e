/*
 * Turns the words after "play" into a PlayOptions in one pass from left to right. Words the loop
 * knows are checked and stored at once; the rest are gathered and handed to the common parser
 * after the loop. The first error ends the parse and comes back as text, with `options` possibly
 * half filled by then. Swaps, taps, fires, boost presses, videos and searched moves share one
 * action list, so their order on the command line is the order of play. That exactly one source
 * for the level was named is checked last, when all words are in.
 */
#include "app/PlayOptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>

#include "ads/SimulatedAds.h"
#include "platform/WholeNumber.h"

namespace m3 {

namespace {

bool IsVideoShop(std::string_view shop) {
  return shop == "lives" || shop == "gems" || shop == "coins";
}

// "C,R": a cell, columns and rows from 0.
std::optional<SwapOrder> ParseCell(std::string_view text) {
  // The bounds of the board are not known here, so only negative numbers are refused.
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto col = ParseNumber<int>(text.substr(0, comma));
  const auto row = ParseNumber<int>(text.substr(comma + 1));
  if (!col || !row || *col < 0 || *row < 0) return std::nullopt;
  // The direction stays empty: a tap needs none, and ParseSwap fills it in.
  return SwapOrder{*col, *row, {}};
}

// Splits at the last comma, so "3,4,left" gives the cell "3,4" and the direction "left". "3,left"
// fails because the remaining "3" has no comma for ParseCell.
std::optional<SwapOrder> ParseSwap(const std::string& text) {
  const size_t second = text.rfind(',');
  if (second == std::string::npos) return std::nullopt;
  std::optional<SwapOrder> swap = ParseCell(std::string_view(text).substr(0, second));
  const std::string direction = text.substr(second + 1);
  if (!swap) return std::nullopt;
  // The comparison is exact, so "Left" or "left " is refused.
  if (direction != "left" && direction != "right" && direction != "up" && direction != "down")
    return std::nullopt;
  swap->direction = direction;
  return swap;
}

// boosts: a boost by its name ("Bomb"), none for a name that is not one.
std::optional<BoostType> ParseBoost(const std::string& text) {
  // Relies on the boost types running from 0 without gaps up to None. None itself is outside the
  // loop, so its name is never accepted as a boost.
  for (int type = 0; type < static_cast<int>(BoostType::None); ++type)
    if (BoostTypeName(static_cast<BoostType>(type)) == text) return static_cast<BoostType>(type);
  return std::nullopt;
}

// Decides which flag takes a boost: these three go with --pre-boost, every other type with
// --boost. A new type for the level-start menu has to be added here, or --boost would accept it.
bool PreLevel(BoostType type) {
  return type == BoostType::Packages || type == BoostType::Stripes ||
         type == BoostType::Colorful_bomb;
}

// The flags every program understands go through the common parser; play takes only those that
// name its folders and its log.
std::string ParseCommonPlayFlags(const std::vector<std::string>& words, PlayOptions& options) {
  // The views borrow the strings of `words`, which the caller keeps alive through this call.
  const std::vector<std::string_view> arguments(words.begin(), words.end());
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (!parsed.error.empty()) return parsed.error;
  // Play has no positional arguments, so a stray word that the loop passed on ends up here.
  if (!parsed.positional.empty()) return "unknown argument '" + parsed.positional.front() + "'";
  // The common parser accepts these two without an error, so play has to refuse them itself. When
  // both are given, the message names --help.
  if (parsed.options.help || parsed.options.version)
    return std::string(parsed.options.help ? "--help" : "--version") +
           " is not a flag of play; try 'match3-cli help'";
  options.common = parsed.options;
  return {};
}

}  // namespace

// Looks at the kind and not at the number, so "--random-moves 0" counts as well.
bool PlayOptions::HasRandomMoves() const {
  return std::any_of(actions.begin(), actions.end(), [](const PlayAction& action) {
    return action.kind == PlayAction::Kind::RandomMoves;
  });
}

std::string ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& options) {
  // Words are passed on in their order, so a flag and its value stay neighbours: for "--assets
  // DIR" two turns of the loop add two words.
  std::vector<std::string> common;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Tells only that another word follows, whatever it is. A branch that takes a value checks
    // this before it steps `i`, which keeps args[++i] within the list.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--dump") {
      options.dump = true;
    } else if (arg == "--check-invariants") {
      options.checkInvariants = true;
    } else if (arg == "--level") {
      if (!hasValue) return "--level needs a level number";
      // Stepping `i` consumes the value, so the next turn starts behind it, and args[i] in the
      // message below is the value and no longer the flag.
      const auto level = ParseNumber<int>(args[++i]);
      if (!level || *level < 1) return "--level needs a level number from 1, not '" + args[i] + "'";
      options.level = level;
    } else if (arg == "--until") {
      if (!hasValue) return "--until needs 'end'";
      if (args[++i] != "end") return "--until takes only 'end', not '" + args[i] + "'";
      options.untilEnd = true;
    } else if (arg == "--ads") {  // ad networks
      if (!hasValue) return "--ads needs the networks' settings, like admob:fill=1;fb:fill=0";
      // The settings are applied to a temporary object just to find mistakes early; what is kept
      // is the text. When the flag is repeated, each text is checked and the last one stays.
      if (const std::string error = SimulatedAdsSettings{}.Apply(args[++i]); !error.empty())
        return "--ads: " + error;
      options.ads = args[i];
    } else if (arg == "--level-file") {
      if (!hasValue) return "--level-file needs a file";
      options.levelFile = args[++i];
    } else if (arg == "--seed") {
      if (!hasValue) return "--seed needs a number";
      const auto seed = ParseNumber<uint64_t>(args[++i]);
      if (!seed) return "--seed needs a whole number from 0, not '" + args[i] + "'";
      options.seed = *seed;
    } else if (arg == "--board") {
      if (!hasValue) return "--board needs a layout";
      options.board = args[++i];
    } else if (arg == "--swap") {
      if (!hasValue) return "--swap needs COL,ROW,DIRECTION";
      const auto swap = ParseSwap(args[++i]);
      if (!swap)
        return "--swap needs COL,ROW,DIRECTION with a direction of left, right, up or down, not '" +
               args[i] + "'";
      // The values follow the order of PlayAction's fields: kind, swap, moves, then boost. Fields
      // left out keep their defaults, so reordering the struct would change what these lines mean.
      options.actions.push_back({PlayAction::Kind::Swap, *swap, 0});
    } else if (arg == "--random-moves") {
      if (!hasValue) return "--random-moves needs a number";
      const auto moves = ParseNumber<int>(args[++i]);
      if (!moves || *moves < 0)
        return "--random-moves needs a whole number from 0, not '" + args[i] + "'";
      options.actions.push_back({PlayAction::Kind::RandomMoves, {}, *moves});
    } else if (arg == "--fire") {
      options.actions.push_back({PlayAction::Kind::Fire, {}, 0});
    } else if (arg == "--continue") {
      options.continueOffer = true;
    } else if (arg == "--pre-boost" || arg == "--boost") {
      // boosts
      const bool before = arg == "--pre-boost";
      const char* kinds = before ? "Packages, Stripes or Colorful_bomb"
                                 : "ExtraMoves, ExtraTime, Bomb, Hand or Random_color";
      if (!hasValue) return arg + " needs a boost: " + kinds;
      const auto boost = ParseBoost(args[++i]);
      // The kind of boost must match the flag: "--pre-boost Bomb" compares false with true and
      // "--boost Stripes" true with false, and both are refused.
      if (!boost || PreLevel(*boost) != before)
        return arg + " needs a boost of " + kinds + ", not '" + args[i] + "'";
      // Menu picks have a list of their own because they come before the level, so only their
      // order among themselves counts, not their place between the actions.
      if (before)
        options.preBoosts.push_back(*boost);
      else
        options.actions.push_back({PlayAction::Kind::Boost, {}, 0, *boost});
    } else if (arg == "--watch-video") {
      // ad networks
      if (!hasValue) return "--watch-video needs a shop: lives, gems or coins";
      // Looks ahead without stepping `i`; the value is consumed further down, when the action gets
      // its shop.
      if (!IsVideoShop(args[i + 1]))
        return fmt::format("--watch-video needs a shop: lives, gems or coins, not '{}'",
                           args[i + 1]);
      PlayAction watch{.kind = PlayAction::Kind::WatchVideo};
      watch.shop = args[++i];
      options.actions.push_back(std::move(watch));
    } else if (arg == "--tap") {
      if (!hasValue) return "--tap needs COL,ROW";
      const auto cell = ParseCell(args[++i]);
      if (!cell) return "--tap needs COL,ROW, not '" + args[i] + "'";
      options.actions.push_back({PlayAction::Kind::Tap, *cell, 0});
    } else {
      common.push_back(arg);
    }
  }
  // Runs after the loop, so a mistake in a play flag is reported before an unknown word, even one
  // that stands earlier: "foo --level 0" complains about the level.
  if (std::string error = ParseCommonPlayFlags(common, options); !error.empty()) return error;
  if (options.level && !options.levelFile.empty())
    return "--level and --level-file do not go together: name the level once";
  if (!options.level && options.levelFile.empty())
    return "name the level with --level N or --level-file FILE";
  return {};
}

}  // namespace m3
