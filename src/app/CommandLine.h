#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace m3 {

// The flags every program of the game understands.
struct CommonOptions {
  std::optional<std::filesystem::path> dataDir;  // --data-dir DIR
  std::optional<std::filesystem::path> assets;   // --assets DIR
  std::optional<uint64_t> seed;                  // --seed N
  bool log = false;                              // --log
  bool help = false;                             // --help
};

struct ParsedCommandLine {
  CommonOptions options;
  std::vector<std::string> positional;
  std::string error;  // empty when the command line is good
};

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments);
std::vector<std::string_view> ArgumentsOf(int argc, char** argv);

// The lines of help for the common flags.
std::string CommonOptionsHelp();

}  // namespace m3
