/*
 * Plays a recorded game again without a screen and tells whether it ends as it did before. The
 * arguments and the recording are checked first, then the game runs on a temporary store, and one
 * JSON line with both results goes to `out` while explanations go to `err`. The exit code is 2 for
 * bad arguments, 0 when the outcome agrees and 1 otherwise.
 */
#include "app/ReplayCommand.h"

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/ProgramSetup.h"
#include "platform/ScratchFolder.h"
#include "replay/HeadlessReplay.h"

namespace m3 {

namespace {

// Returns the fields without braces, so the caller can set them into the outer object or wrap them
// as one of their own.
std::string ResultJson(const std::optional<LevelResult>& result, int64_t frames) {
  if (!result) return fmt::format(R"("result":null,"score":null,"stars":null,"frames":{})", frames);
  return fmt::format(R"("result":"{}","score":{},"stars":{},"frames":{})", result->result,
                     result->score, result->stars, frames);
}

}  // namespace

int RunReplay(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
              std::ostream& err) {
  const std::vector<std::string_view> words(args.begin(), args.end());
  ParsedCommandLine parsed = ParseCommandLine(words);
  // Each check runs only while there is no error, so the first problem is the one reported.
  if (parsed.error.empty() && parsed.positional.size() != 1)
    parsed.error = "needs one replay file: match3-cli replay FILE [--assets DIR]";
  if (parsed.error.empty() && (parsed.options.dataDir || parsed.options.seed))
    parsed.error = "takes no --data-dir or --seed: a replay has its own store and seed";
  if (!parsed.error.empty()) {
    err << "replay: " << parsed.error << '\n';
    return 2;
  }
  const std::string& file = parsed.positional.front();
  const Replay replay = ReadReplayFile(file);
  if (replay.HasProblems()) {
    for (const ReplayProblem& problem : replay.problems)
      err << "replay: " << FormatReplayProblem(file, problem) << '\n';
    return 1;
  }
  // The replay's store lives and dies with it.
  const ScratchFolder scratch;
  CommonOptions common = parsed.options;
  common.dataDir = scratch.path();
  // Declared after the scratch folder and so destroyed before it: the store closes while its
  // folder still exists.
  const auto setup = ProgramSetup::Open(common, argv0, err);
  // Open has already written the reason to `err`.
  if (!setup) return 1;
  std::string error;
  const std::optional<ReplayOutcome> outcome = PlayReplayHeadless(replay, setup->services(), error);
  if (!outcome) {
    err << "replay: " << file << ": " << error << '\n';
    return 1;
  }
  const std::optional<LevelResult> recorded =
      replay.result ? std::optional<LevelResult>(
                          {replay.result->result, replay.result->score, replay.result->stars})
                    : std::nullopt;
  // The frame must agree too: equal score and stars reached one frame later count as a difference.
  const bool same = recorded && outcome->result && outcome->result->result == recorded->result &&
                    outcome->result->score == recorded->score &&
                    outcome->result->stars == recorded->stars &&
                    outcome->frames == replay.result->frame;
  out << fmt::format(
             R"({{"level":{},{},"recorded":{}}})", replay.header.level,
             ResultJson(outcome->result, outcome->frames),
             recorded ? fmt::format("{{{}}}", ResultJson(recorded, replay.result->frame)) : "null")
      << '\n';
  if (!recorded) {
    const std::string how =
        replay.stop ? fmt::format("the game stopped it ({}) at frame {}", replay.stop->reason,
                                  replay.stop->frame)
                    : fmt::format("it ends at frame {}, as a game that crashed leaves it",
                                  replay.lastFrame());
    err << fmt::format("replay: the recording has no result: {}; replayed to frame {}, {}\n", how,
                       outcome->frames, DescribeResult(outcome->result, outcome->frames));
    // A recording without a result is matched by a replay that reaches none either, so getting a
    // result here is the failure.
    return outcome->result ? 1 : 0;
  }
  if (same) return 0;
  err << fmt::format("replay: the replay differs from the recording: {}, where {}\n",
                     DescribeResult(outcome->result, outcome->frames),
                     DescribeResult(recorded, replay.result->frame));
  return 1;
}

}  // namespace m3
