/*
 * Reads command lines for two kinds of program. Both parsers walk the words with one index and
 * offer each word to ParseCommonFlag first; what it does not know goes to the parser's own rules,
 * where a flag with a value moves the index on past that value. The first problem ends the parsing
 * with a message in `error`, and the options read up to then stay filled in, so a caller has to
 * look at `error` before using them. The game's parser checks which flags go together after the
 * loop, so the order of the flags does not matter.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>

#include "ads/SimulatedAds.h"
#include "bots/Bot.h"

namespace m3 {

namespace {

// NotCommon tells the caller to try the word itself, Taken that it is dealt with, Failed that
// `error` has been set.
enum class Outcome { NotCommon, Taken, Failed };

// Reads the whole text as one number, or gives nothing. It does not depend on the locale and takes
// no leading space or plus sign.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: from_chars is content with the digits at the front, so "12x" succeeds
  // but stops at the x. An empty text, or a number too large for T, sets `error` instead. For an
  // unsigned T "-1" is refused too, not wrapped round.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads the common flag at arguments[i] and its value, leaving i on the last word it used.
Outcome ParseCommonFlag(std::span<const std::string_view> arguments, size_t& i,
                        CommonOptions& options, std::string& error) {
  const std::string_view argument = arguments[i];
  const bool hasValue = i + 1 < arguments.size();
  if (argument == "--help" || argument == "-h") {
    options.help = true;
  } else if (argument == "--version") {
    options.version = true;
  } else if (argument == "--log") {
    options.log = true;
  } else if (argument == "--data-dir" || argument == "--assets") {
    // The next word is taken as the folder even if it looks like a flag: "--data-dir --log" names
    // a folder called --log.
    if (!hasValue || arguments[i + 1].empty()) {
      error = fmt::format("{} needs a folder", argument);
      return Outcome::Failed;
    }
    auto& target = argument == "--data-dir" ? options.dataDir : options.assets;
    // Moving i here is what keeps the caller's loop from reading the folder as a word of its own.
    target = std::filesystem::path(arguments[++i]);
  } else if (argument == "--seed") {
    if (!hasValue) {
      error = "--seed needs a number";
      return Outcome::Failed;
    }
    const std::string_view text = arguments[++i];
    options.seed = ParseNumber<uint64_t>(text);
    if (!options.seed) {
      error = fmt::format("--seed needs a whole number, not '{}'", text);
      return Outcome::Failed;
    }
  } else {
    // i has not moved, so the caller can still read this word and the value after it.
    return Outcome::NotCommon;
  }
  return Outcome::Taken;
}

// Limits in points for one side of the window, both ends included.
constexpr int kSmallestWindow = 64;
constexpr int kLargestWindow = 16384;
// Shared by --frames and --bench-frames.
constexpr int kMostFrames = 1'000'000;
// In seconds, so an hour at most.
constexpr double kLongestBenchWait = 3600;

// Text that is no number and a number out of range give the same empty result, so the caller needs
// one message for both.
std::optional<int> WindowSide(std::string_view text) {
  const auto side = ParseNumber<int>(text);
  return side && *side >= kSmallestWindow && *side <= kLargestWindow ? side : std::nullopt;
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  ParsedCommandLine parsed;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // Kept before ParseCommonFlag runs, since that may move i on to the flag's value.
    const std::string_view argument = arguments[i];
    const Outcome outcome = ParseCommonFlag(arguments, i, parsed.options, parsed.error);
    if (outcome == Outcome::Failed) return parsed;
    if (outcome == Outcome::Taken) continue;
    // Any word with a leading dash counts as a flag here, a lone "-" included; the rest are kept
    // in order as positional words.
    if (argument.starts_with("-")) {
      parsed.error = fmt::format("unknown flag '{}'", argument);
      return parsed;
    }
    parsed.positional.emplace_back(argument);
  }
  return parsed;
}

ParsedGameCommandLine ParseGameCommandLine(std::span<const std::string_view> arguments) {
  ParsedGameCommandLine parsed;
  GameOptions& options = parsed.options;
  // Stores the message and returns a copy of the result so far, so a check can fail in a single
  // return statement.
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  // The default wait is 0, so "--bench-after 0" could not be told from no flag by its value; this
  // remembers that it was given.
  bool benchAfterGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const Outcome outcome = ParseCommonFlag(arguments, i, options.common, parsed.error);
    if (outcome == Outcome::Failed) return parsed;
    if (outcome == Outcome::Taken) continue;
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--fullscreen") {
      options.fullscreen = true;
    } else if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--map") {
      options.map = true;
    } else if (argument == "--dev") {
      options.developerKeys = true;
      // web-view screens: our own HTML ads, on unless refused
    } else if (argument == "--no-html-ads") {
      options.noHtmlAds = true;
    } else if (argument == "--window") {
      // A missing value becomes an empty text, which fails the size test below and gets the same
      // message as a bad one.
      const std::string_view text = hasValue ? arguments[++i] : "";
      // The first x splits the sides: "540x960" gives 540 and 960. In "540x960x2" the second part
      // is "960x2", which is no number, so the whole size is refused.
      const size_t cross = text.find_first_of("xX");
      const auto width = WindowSide(text.substr(0, cross));
      const auto height =
          cross == std::string_view::npos ? std::nullopt : WindowSide(text.substr(cross + 1));
      if (!width || !height) {
        return fail(fmt::format("--window needs a size like 540x960 (each side {} to {}), not '{}'",
                                kSmallestWindow, kLargestWindow, text));
      }
      options.windowWidth = *width;
      options.windowHeight = *height;
    } else if (argument == "--screenshot") {
      if (!hasValue || arguments[i + 1].empty()) return fail("--screenshot needs a file");
      options.screenshot = std::filesystem::path(arguments[++i]);
    } else if (argument == "--screenshots") {
      if (!hasValue || arguments[i + 1].empty()) return fail("--screenshots needs a folder");
      options.screenshots = std::filesystem::path(arguments[++i]);
    } else if (argument == "--frames" || argument == "--bench-frames") {
      const std::string_view text = hasValue ? arguments[++i] : "";
      const auto count = ParseNumber<int>(text);
      if (!count || *count < 1 || *count > kMostFrames) {
        return fail(fmt::format("{} needs a number of frames from 1 to {}, not '{}'", argument,
                                kMostFrames, text));
      }
      (argument == "--frames" ? options.frames : options.benchFrames) = count;
    } else if (argument == "--bench-after") {
      const std::string_view text = hasValue ? arguments[++i] : "";
      const auto seconds = ParseNumber<double>(text);
      // Written as a negated range so that "nan", which from_chars accepts for a double, is
      // refused: comparisons with it are false, while `< 0 || > limit` would let it through.
      if (!seconds || !(*seconds >= 0 && *seconds <= kLongestBenchWait)) {
        return fail(fmt::format("--bench-after needs seconds from 0 to {}, not '{}'",
                                kLongestBenchWait, text));
      }
      options.benchAfterSeconds = *seconds;
      benchAfterGiven = true;
    } else if (argument == "--bench-redraw") {
      options.benchRedraw = true;
    } else if (argument == "--ads") {  // ad networks
      const std::string_view text = hasValue ? arguments[++i] : "";
      // Applied to temporary settings just to learn whether the text is good; the text itself is
      // kept and has to be applied again by whoever sets up the ads.
      if (const std::string error = SimulatedAdsSettings{}.Apply(text); !error.empty())
        return fail(fmt::format("--ads: {}", error));
      options.ads = std::string(text);
    } else if (argument == "--level") {
      const std::string_view text = hasValue ? arguments[++i] : "";
      options.level = ParseNumber<int>(text);
      if (!options.level || *options.level < 1)
        return fail(fmt::format("--level needs a level number from 1, not '{}'", text));
    } else if (argument == "--replay") {  // replays
      if (!hasValue || arguments[i + 1].empty()) return fail("--replay needs a replay file");
      options.replay = std::filesystem::path(arguments[++i]);
    } else if (argument == "--autoplay") {
      const std::string_view text = hasValue ? arguments[++i] : "";
      const auto names = BotNames();
      // The name has to match an entry of BotNames exactly, and a missing value is looked up as an
      // empty name.
      if (std::find(names.begin(), names.end(), text) == names.end())
        return fail(
            fmt::format("--autoplay needs a bot ({}), not '{}'", fmt::join(names, ", "), text));
      options.autoplay = std::string(text);
    } else if (argument.starts_with("-")) {
      return fail(fmt::format("unknown flag '{}'", argument));
    } else {
      // Unlike ParseCommandLine, the game takes no positional words.
      return fail(fmt::format("unexpected argument '{}'", argument));
    }
  }
  // replays
  if (options.replay &&
      (options.headless || options.level || options.map || !options.autoplay.empty())) {
    // Names one conflict, the first in this order: with both --level and --map given, the message
    // speaks of --level.
    return fail(fmt::format("--replay plays the recorded level: it does not go with {}",
                            options.headless ? "--headless"
                            : options.level  ? "--level"
                            : options.map    ? "--map"
                                             : "--autoplay"));
  }
  // This also rules out --autoplay with --headless or --map, as the level it requires clashes with
  // those further down.
  if (!options.autoplay.empty() && !options.level) {
    return fail("--autoplay goes with --level: the bot plays that level");
  }
  // Each sets the number of frames to run, so one of them would have to be ignored.
  if (options.frames && options.benchFrames) {
    return fail("--frames and --bench-frames do not go together");
  }
  // These two change how a benchmark is run and would do nothing without one. If both are given,
  // the message names --bench-after.
  if ((benchAfterGiven || options.benchRedraw) && !options.benchFrames) {
    return fail(fmt::format("{} goes with --bench-frames",
                            benchAfterGiven ? "--bench-after" : "--bench-redraw"));
  }
  if (options.headless &&
      (options.screenshot || options.screenshots || options.frames || options.benchFrames)) {
    return fail(
        "--headless opens no window: it does not go with the screenshots or the frame counts");
  }
  // The demo takes no starting screen, so a level or map asked for is refused rather than dropped
  // without a word.
  if (options.headless && (options.level || options.map)) {
    return fail(fmt::format("--headless runs the demo: it does not go with {}",
                            options.level ? "--level" : "--map"));
  }
  if (options.level && options.map) {
    return fail("--level and --map do not go together");
  }
  if (options.headless && options.developerKeys) {
    return fail("--headless runs the demo: it does not go with --dev");
  }
  return parsed;
}

// Starts at 1 to leave out the program's name. The views share argv's memory, so they must not
// outlive it.
std::vector<std::string_view> ArgumentsOf(int argc, char** argv) {
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.emplace_back(argv[i]);
  return arguments;
}

// Kept apart from the game's own flags so that a program with the common ones alone can print just
// these. The defaults are written out by hand and have to be changed along with the code that
// applies them.
std::string CommonOptionsHelp() {
  return "  --data-dir DIR       keep the progress store in DIR (default:\n"
         "                       $XDG_DATA_HOME/match3, else ~/.local/share/match3)\n"
         "  --assets DIR         read the game's content from DIR (default: assets next to\n"
         "                       the program, or $MATCH3_ASSETS)\n"
         "  --seed N             seed the random source with N (default: from the clock)\n"
         "  --log                write the diagnostic log to standard error\n"
         "  --help               show this help\n"
         "  --version            show the version\n";
}

// The bots' names come from BotNames, the same list --autoplay checks against, so a new bot shows
// up here by itself. The other values, such as 540x960, are plain text and must be kept in step
// with GameOptions.
std::string GameOptionsHelp() {
  return std::string(
             "  --window WxH         open a window of W by H points (default: 540x960)\n"
             "  --fullscreen         start in fullscreen (F11 switches while playing; the choice\n"
             "                       is kept)\n"
             "  --screenshot FILE    write a PNG of the window after the last frame\n"
             "  --screenshots DIR    F12 writes a PNG of the window into DIR (shot-001.png, ...)\n"
             "  --frames N           run N frames, then quit (default with --screenshot: 1)\n"
             "  --bench-frames N     run N frames as fast as possible, then print the count, the\n"
             "                       median and the 95th-percentile time of the drawn frames\n"
             "                       and of those skipped (no pixel changed)\n"
             "  --bench-after S      with --bench-frames: start measuring after S seconds of\n"
             "                       game time (say, once a level's board is in play)\n"
             "  --bench-redraw       with --bench-frames: draw every frame, the worst case\n"
             "  --level N            start level N at once (its file assets/Levels/N.txt)\n"
             "  --map                open on the map, past the main menu\n"
             "  --dev                let the developer keys act: in a level Space reshuffles,\n"
             "                       W wins, L leaves one move or second, M fails; U gives\n"
             "                       every level but the last that has no star one\n"
             "  --headless           run the headless demo instead of opening a window\n"
             // ad networks
             "  --ads NETWORKS       set the ad networks, like admob:fill=1,latency=0.5;fb:fill=0\n"
             "                       (fill 0 to 1, latency in seconds, fail=1 fails every load)\n"
             // web-view screens
             "  --no-html-ads        show none of the game's own HTML ad pages\n"
             // replays
             "  --replay FILE        play a recorded level (the data folder's replays/) in the\n"
             "                       window, at the recorded size and pace, on a store of its\n"
             "                       own; it ends on the result screen\n"
             "  --autoplay BOT       with --level: a bot plays the level through the pointer,\n"
             "                       unpaced, and the game quits after its result; the bots:\n") +
         fmt::format("                       {}\n", fmt::join(BotNames(), ", "));
}

}  // namespace m3
