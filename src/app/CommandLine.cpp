#include "app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>

namespace m3 {

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  ParsedCommandLine parsed;
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--help" || argument == "-h") {
      parsed.options.help = true;
    } else if (argument == "--log") {
      parsed.options.log = true;
    } else if (argument == "--data-dir" || argument == "--assets") {
      if (!hasValue || arguments[i + 1].empty())
        return fail(fmt::format("{} needs a folder", argument));
      auto& target = argument == "--data-dir" ? parsed.options.dataDir : parsed.options.assets;
      target = std::filesystem::path(arguments[++i]);
    } else if (argument == "--seed") {
      if (!hasValue) return fail("--seed needs a number");
      const std::string_view text = arguments[++i];
      uint64_t seed = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (error != std::errc{} || end != text.data() + text.size()) {
        return fail(fmt::format("--seed needs a whole number, not '{}'", text));
      }
      parsed.options.seed = seed;
    } else if (argument.starts_with("-")) {
      return fail(fmt::format("unknown flag '{}'", argument));
    } else {
      parsed.positional.emplace_back(argument);
    }
  }
  return parsed;
}

std::vector<std::string_view> ArgumentsOf(int argc, char** argv) {
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.emplace_back(argv[i]);
  return arguments;
}

std::string CommonOptionsHelp() {
  return "  --data-dir DIR  keep the progress store in DIR (default: $XDG_DATA_HOME/match3,\n"
         "                  else ~/.local/share/match3)\n"
         "  --assets DIR    read the game's content from DIR (default: assets next to the "
         "program,\n"
         "                  or $MATCH3_ASSETS)\n"
         "  --seed N        seed the random source with N (default: from the clock)\n"
         "  --log           write the diagnostic log to standard error\n"
         "  --help          show this help\n";
}

}  // namespace m3
