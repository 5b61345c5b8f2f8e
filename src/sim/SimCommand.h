#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace m3 {

// "match3-cli sim": plays the sweep the words after "sim" describe and writes its files; 0 when
// every game was played (and, with --curve, every level kept to its band), 1 when a game went
// wrong or a level left its band, 2 for a bad command line. `executable` finds the assets.
int RunSim(const std::vector<std::string>& args, const std::filesystem::path& executable,
           std::ostream& out, std::ostream& err);

// "match3-cli sim-merge": the shards' games merged into the files of the whole sweep; 1 when the
// shards do not make one sweep, 2 for a bad command line.
int RunSimMerge(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace m3
