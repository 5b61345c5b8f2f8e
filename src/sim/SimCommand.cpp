/*
 * Carries out the two sweep commands from parsed options to written files and an exit status.
 * RunSim checks the assets, the levels and the curve before it plays a game, then plays the jobs
 * in workers, summarises the records, writes the files and last compares the levels with the
 * curve. RunSimMerge plays nothing: it reads the games file of each shard, checks that together
 * they hold every game of one sweep once, sorts the games and writes the files again without
 * timing. Both pass through Summarise, which needs the records grouped by level, and
 * WriteSweepFiles.
 */
#include "sim/SimCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "bots/Bot.h"
#include "platform/Resources.h"
#include "sim/GamePlayer.h"
#include "sim/GameSeed.h"
#include "sim/LevelCurve.h"
#include "sim/SimFiles.h"
#include "sim/SimOptions.h"
#include "sim/SimWorkers.h"

namespace m3 {

namespace {

// "1 level", "2 levels"
std::string Count(size_t count, std::string_view thing) {
  return fmt::format("{} {}{}", count, thing, count == 1 ? "" : "s");
}

// The factory in RunSim makes these, each with a GamePlayer of its own, so no two of them share a
// player.
class SweepWorker : public GameWorker {
 public:
  SweepWorker(const Sweep& sweep, const std::filesystem::path& assets) : player_(sweep, assets) {}
  std::optional<GameRecord> Play(const GameJob& job, std::string& error) override {
    return player_.Play(job.level, job.run, error);
  }

 private:
  GamePlayer player_;
};

// Lists this shard's games by level, then run. Membership goes by the game's index in the whole
// sweep, worked out from the level's position in the list and not its number, so shards fit
// together only when they were given the same levels and runs.
std::vector<GameJob> JobsOf(const Sweep& sweep) {
  std::vector<GameJob> jobs;
  for (size_t position = 0; position < sweep.levels.size(); ++position)
    for (int run = 1; run <= sweep.runs; ++run)
      if (sweep.InShard(sweep.GameIndex(position, run)))
        jobs.push_back({sweep.levels[position], run});
  return jobs;
}

// sim.json, sim.csv and games.csv, with timing.json when `timing` is given.
bool WriteSweepFiles(const std::filesystem::path& folder, const Sweep& sweep,
                     const std::vector<GameRecord>& records,
                     const std::vector<LevelSummary>& levels, const std::string* timing,
                     std::ostream& err) {
  std::error_code made;
  // A folder that exists already is no error, so a second sweep into it replaces the files of the
  // same names.
  std::filesystem::create_directories(folder, made);
  if (made) {
    err << "cannot make the folder " << folder.string() << ": " << made.message() << '\n';
    return false;
  }
  // The files are written in this order, and the first failure stops the rest; those written
  // before it stay.
  std::vector<std::pair<std::string, std::string>> files{{"sim.json", SimJson(sweep, levels)},
                                                         {"sim.csv", SimCsv(levels)},
                                                         {"games.csv", GamesCsv(sweep, records)}};
  // Times differ from run to run, so they get a file of their own and the other three hold only
  // what the games decide.
  if (timing) files.emplace_back("timing.json", *timing);
  for (const auto& [name, text] : files) {
    std::string error;
    if (!WriteWholeFile(folder / name, text, error)) {
      err << error << '\n';
      return false;
    }
  }
  return true;
}

// The levels of the sweep that have no file among the assets.
std::vector<int> MissingLevels(const Sweep& sweep, const std::filesystem::path& assets) {
  std::vector<int> missing;
  for (int level : sweep.levels)
    if (!std::filesystem::is_regular_file(assets / "Levels" / (std::to_string(level) + ".txt")))
      missing.push_back(level);
  return missing;
}

// Gives the exit status of the curve check: misses go to `err` one by one, the tally to `out`.
// With 10 levels, 8 of them with a band for the bot and 1 outside, the tally says 8 of 10 checked
// and 1 outside, and the result is 1.
int CheckCurve(const LevelCurve& curve, const Sweep& sweep, const std::vector<LevelSummary>& levels,
               const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> misses = CurveMisses(curve, sweep.bot, levels);
  for (const std::string& miss : misses)
    err << file.string() << ": " << miss << '\n';
  // Uses the same test of level and bot as CurveMisses, so a level whose band names another bot is
  // in the total but not among the checked.
  const auto checked = std::count_if(levels.begin(), levels.end(), [&](const LevelSummary& l) {
    return std::any_of(curve.bands.begin(), curve.bands.end(), [&](const CurveBand& band) {
      return band.level == l.level && band.bot == sweep.bot;
    });
  });
  out << fmt::format("curve: {} of {} levels checked against their {} bands, {} outside\n", checked,
                     levels.size(), sweep.bot, misses.size());
  return misses.empty() ? 0 : 1;
}

}  // namespace

int RunSim(const std::vector<std::string>& args, const std::filesystem::path& executable,
           std::ostream& out, std::ostream& err) {
  SimOptions options;
  if (const std::string error = ParseSimOptions(args, options); !error.empty()) {
    err << "sim: " << error << "\nTry 'match3-cli help'.\n";
    return 2;
  }
  const Sweep& sweep = options.sweep;
  const std::filesystem::path assets = Resources::Locate(executable, options.assets);
  if (!std::filesystem::is_directory(assets)) {
    err << "sim: the game's content is not at " << assets.string() << "; try --assets DIR\n";
    return 2;
  }
  if (const std::vector<int> missing = MissingLevels(sweep, assets); !missing.empty()) {
    err << fmt::format("sim: {} has no level {}\n", (assets / "Levels").string(),
                       LevelListText(missing));
    return 2;
  }
  // Stays empty without a curve option. A faulty curve ends the command here, before any game is
  // played.
  LevelCurve curve;
  if (options.curve) {
    // Checked against all bots and not just the sweep's, so one curve file may hold bands for
    // several.
    curve = ReadLevelCurve(*options.curve, BotNames());
    for (const std::string& line : FormatLevelProblems(options.curve->string(), curve.problems))
      err << line << '\n';
    if (curve.HasProblems()) return 2;
  }

  // A steady clock does not jump when the system time is set, so the difference is true elapsed
  // time. It covers listing the jobs and playing them, not writing files.
  const auto started = std::chrono::steady_clock::now();
  const WorkerResults results = PlayInWorkers(
      JobsOf(sweep), options.threads, [&] { return std::make_unique<SweepWorker>(sweep, assets); });
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
  // One fault discards the whole sweep: the files state a number of runs per level, which would
  // not hold with games left out.
  if (!results.faults.empty()) {
    for (const std::string& fault : results.faults)
      err << "sim: " << fault << '\n';
    err << fmt::format("sim: {} games went wrong; nothing was written\n", results.faults.size());
    return 1;
  }
  // Needs the records level by level, the order in which JobsOf lists the games, whichever worker
  // played them.
  const std::vector<LevelSummary> levels = Summarise(results.records);
  const std::string timing = TimingJson(options.threads, wall.count(), levels);
  if (!WriteSweepFiles(options.out, sweep, results.records, levels, &timing, err)) return 1;
  out << fmt::format("sim: {} of {} by {} on {} in {:.2f} s; wrote {}\n",
                     Count(results.records.size(), "game"), Count(levels.size(), "level"),
                     sweep.bot, Count(static_cast<size_t>(options.threads), "worker"), wall.count(),
                     options.out.string());
  // The files are written by now, so a level outside its band gives status 1 but leaves the
  // results to look at.
  if (options.curve) return CheckCurve(curve, sweep, levels, *options.curve, out, err);
  return 0;
}

namespace {

// Names the first difference, or gives an empty string when the two agree. The shard's index is
// not compared, since it is what sets the shards apart; their count has to match.
std::string SweepMismatch(const Sweep& first, const Sweep& other) {
  if (first.bot != other.bot) return fmt::format("the bot is {} and {}", first.bot, other.bot);
  if (first.seed != other.seed) return fmt::format("the seed is {} and {}", first.seed, other.seed);
  if (first.runs != other.runs)
    return fmt::format("the runs per level are {} and {}", first.runs, other.runs);
  if (first.levels != other.levels)
    return fmt::format("the levels are {} and {}", LevelListText(first.levels),
                       LevelListText(other.levels));
  if (first.boosts != other.boosts) return "one uses boosts and the other does not";
  if (first.shard.count != other.shard.count)
    return fmt::format("one is of {} shards and the other of {}", first.shard.count,
                       other.shard.count);
  return {};
}

// Every game of the sweep once, each with the seed the sweep gives it; the reason when not.
std::string CheckGames(const Sweep& sweep, const std::vector<GameRecord>& records,
                       const std::vector<std::string>& sources) {
  // From level and run to the index of the record that holds them, so that a duplicate can name
  // both folders.
  std::map<std::pair<int, int>, size_t> seen;
  for (size_t i = 0; i < records.size(); ++i) {
    const GameRecord& game = records[i];
    // binary_search relies on the sweep's levels being in ascending order.
    const bool known = std::binary_search(sweep.levels.begin(), sweep.levels.end(), game.level) &&
                       game.run >= 1 && game.run <= sweep.runs;
    if (!known)
      return fmt::format("{} holds level {} run {}, which is not a game of the sweep", sources[i],
                         game.level, game.run);
    // The seed follows from the sweep's seed, the level and the run, so it can be worked out again
    // here; a game played under another seed shows up even when its level and run fit.
    if (game.seed != GameSeed(sweep.seed, game.level, game.run))
      return fmt::format("{} holds level {} run {} with seed {}, not the sweep's", sources[i],
                         game.level, game.run, game.seed);
    if (const auto [at, fresh] = seen.emplace(std::pair{game.level, game.run}, i); !fresh)
      return fmt::format("level {} run {} is in both {} and {}", game.level, game.run,
                         sources[at->second], sources[i]);
  }
  const size_t expected = sweep.levels.size() * static_cast<size_t>(sweep.runs);
  // Each record is by now a distinct game of the sweep, so the count alone settles it: 3 levels of
  // 100 runs expect 300 records, and with 299 the loops below look for the first gap.
  if (records.size() == expected) return {};
  for (int level : sweep.levels)
    for (int run = 1; run <= sweep.runs; ++run)
      if (!seen.contains({level, run}))
        return fmt::format("{} of the sweep's {} games are missing, the first level {} run {}",
                           expected - records.size(), expected, level, run);
  return {};
}

}  // namespace

int RunSimMerge(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SimMergeOptions options;
  if (const std::string error = ParseSimMergeOptions(args, options); !error.empty()) {
    err << "sim-merge: " << error << "\nTry 'match3-cli help'.\n";
    return 2;
  }
  std::optional<Sweep> sweep;
  std::map<int, std::string> shardFolders;
  std::vector<GameRecord> records;
  std::vector<std::string> sources;  // the folder of each record
  for (const std::filesystem::path& folder : options.shards) {
    std::string error;
    std::optional<GamesFile> games = ReadGamesFile(folder / "games.csv", error);
    if (!games) {
      err << "sim-merge: " << error << '\n';
      return 1;
    }
    // The first shard sets the sweep that the others are compared with; its comparison with itself
    // passes.
    if (!sweep) sweep = games->sweep;
    if (const std::string mismatch = SweepMismatch(*sweep, games->sweep); !mismatch.empty()) {
      err << fmt::format("sim-merge: {} is not of the same sweep as {}: {}\n", folder.string(),
                         options.shards.front().string(), mismatch);
      return 1;
    }
    const Shard shard = games->sweep.shard;
    // Catches the same shard given twice. A shard left out is not noticed here but in CheckGames,
    // through its missing games.
    if (const auto [at, fresh] = shardFolders.emplace(shard.index, folder.string()); !fresh) {
      err << fmt::format("sim-merge: {} and {} are both shard {}/{}\n", at->second, folder.string(),
                         shard.index, shard.count);
      return 1;
    }
    // Both lists grow together, so sources[i] is the folder of records[i], as CheckGames expects.
    for (GameRecord& record : games->records) {
      records.push_back(std::move(record));
      sources.push_back(folder.string());
    }
  }
  if (const std::string problem = CheckGames(*sweep, records, sources); !problem.empty()) {
    err << "sim-merge: " << problem << '\n';
    return 1;
  }
  // Sorts indices instead of records, so each record is moved just once, into `merged`. After that
  // `records` holds moved-from values and must not be read.
  std::vector<size_t> order(records.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    // Level first, so that Summarise finds each level in one piece, then run. Ties cannot occur,
    // as CheckGames refused duplicates.
    return std::pair{records[a].level, records[a].run} <
           std::pair{records[b].level, records[b].run};
  });
  std::vector<GameRecord> merged;
  for (size_t i : order)
    merged.push_back(std::move(records[i]));
  // The sweep was copied from the first shard and still carries that shard's index and count; the
  // merged file is to stand for the whole sweep.
  sweep->shard = {};
  const std::vector<LevelSummary> levels = Summarise(merged);
  // No timing is passed: the games files hold no CPU time, so there is nothing to work it out
  // from.
  if (!WriteSweepFiles(options.out, *sweep, merged, levels, nullptr, err)) return 1;
  out << fmt::format("sim-merge: {} of {} from {}; wrote {}\n", Count(merged.size(), "game"),
                     Count(levels.size(), "level"), Count(options.shards.size(), "shard"),
                     options.out.string());
  return 0;
}

}  // namespace m3
