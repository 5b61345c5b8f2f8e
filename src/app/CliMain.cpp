/*
 * Picks a command by the first word and hands the words after it to that command's function, whose
 * return value becomes the exit code. When there is no first word, or it starts with a dash, the
 * words go through the common flag parser instead, which serves --help and --version. Help that
 * was asked for goes to standard output and complaints go to standard error, so a script can tell
 * them apart by stream as well as by the exit code, 0 or 2.
 */
#include <iostream>

#include "app/AnalyticsCommand.h"
#include "app/CheckCommand.h"
#include "app/CommandLine.h"
#include "app/PlayCommand.h"
#include "app/ProgramSetup.h"
#include "app/ReplayCommand.h"
#include "report/SimReportCommand.h"
#include "sim/SimCommand.h"

namespace {

// The stream is the caller's choice because the same text answers a request for help and a call
// without a command.
void PrintUsage(std::ostream& out) {
  out << "Usage: match3-cli COMMAND [arguments]\n"
         "The game's command-line tools.\n\n"
         "Commands:\n"
         "  check FILE|FOLDER...   check level files (a folder: its *.txt files); print\n"
         "                         file:line: message for every problem; exit 1 when any\n"
         "                         file is malformed\n"
         "  play (--level N | --level-file FILE) [--data-dir DIR] [--assets DIR] [--log]\n"
         "       [--seed N] [--board LAYOUT] [--swap C,R,DIR]... [--random-moves N]\n"
         "       [--until end] [--check-invariants] [--dump]\n"
         "                         play the level headless and print a JSON report;\n"
         "                         with --until end play on until it is won or lost\n"
         "  analytics FILE|FOLDER... [--json]\n"
         "                         a funnel per level from analytics files (a folder: its\n"
         "                         analytics files, oldest first): started, won, lost,\n"
         "                         mean attempts to a win, ads shown, rewards granted\n"
         "  sim-report DIR [DIR...]\n"
         "                         a page of charts from each folder's sim.json (one sim\n"
         "                         per folder, e.g. one per bot), written to the first\n"
         "                         folder's report.html\n"
         "  sim --levels A-B|N[,..] --bot NAME --runs N [--seed S] [--threads T]\n"
         "      [--shard K/M] [--out DIR] [--boosts] [--curve FILE] [--assets DIR]\n"
         "                         play N games of each level with a bot in T worker\n"
         "                         processes; write DIR/sim.json, sim.csv, games.csv and\n"
         "                         timing.json; with --curve exit 1 when a level's win\n"
         "                         rate lies outside its band\n"
         "  sim-merge [--out DIR] SHARD_DIR...\n"
         "                         merge the shards of one sweep into its files\n"
         "  replay FILE [--assets DIR] [--log]\n"
         "                         play a recorded level (the data folder's replays/)\n"
         "                         headless and print a JSON line with its result, score,\n"
         "                         stars and frames; exit 1 when they differ from the\n"
         "                         recording's, the level file changed or the file is bad\n"
         "  help                   show this help\n\n"
         "  --help, --version      show this help, the version\n";
}

}  // namespace

int main(int argc, char** argv) {
  // The words are views into argv, which lives until the program ends, so they stay valid
  // throughout main.
  const auto arguments = m3::ArgumentsOf(argc, argv);
  // A command takes the words after it as they stand: each reads its own flags.
  if (!arguments.empty() && !arguments.front().starts_with("-")) {
    const std::string_view command = arguments.front();
    // The operands are copied into strings, without the command itself: for "check a.txt b.txt"
    // they are a.txt and b.txt.
    const std::vector<std::string> operands(arguments.begin() + 1, arguments.end());
    if (command == "check") return m3::RunLevelCheck(operands, std::cout, std::cerr);
    if (command == "play") return m3::RunPlay(operands, argv[0], std::cout, std::cerr);
    // analytics
    if (command == "analytics") return m3::RunAnalytics(operands, std::cout, std::cerr);
    if (command == "sim-report") return m3::RunSimReport(operands, std::cout, std::cerr);
    if (command == "sim")
      return m3::RunSim(operands, m3::ExecutablePath(argv[0]), std::cout, std::cerr);
    if (command == "sim-merge") return m3::RunSimMerge(operands, std::cout, std::cerr);
    if (command == "replay") return m3::RunReplay(operands, argv[0], std::cout, std::cerr);
    if (command == "help") {
      PrintUsage(std::cout);
      return 0;
    }
    // An empty first word also ends here, since it does not start with a dash and matches no
    // command.
    std::cerr << "match3-cli: unknown command '" << command << "'\nTry 'match3-cli help'.\n";
    return 2;
  }
  // Flags before a command do not reach it: in "--log check a.txt" the word check is merely a
  // positional argument here, and the usage text is printed with exit code 2. A command therefore
  // has to come first.
  const m3::ParsedCommandLine parsed = m3::ParseCommandLine(arguments);
  if (!parsed.error.empty()) {
    std::cerr << "match3-cli: " << parsed.error << "\nTry 'match3-cli help'.\n";
    return 2;
  }
  // The version is tested before the help, so it wins when both flags are given.
  if (parsed.options.version) {
    std::cout << "match3-cli " << m3::ProgramSetup::kVersion << '\n';
    return 0;
  }
  // Without --help this is a usage error, even when the flags themselves parsed well: "--seed 5"
  // names no command and returns 2.
  PrintUsage(parsed.options.help ? std::cout : std::cerr);
  return parsed.options.help ? 0 : 2;
}
