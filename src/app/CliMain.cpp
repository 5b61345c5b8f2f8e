#include <iostream>

#include "app/CommandLine.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage: match3-cli COMMAND [flags]\n"
         "The game's command-line tools.\n\n"
         "Commands:\n"
         "  help            show this help\n\n"
         "Flags:\n"
      << m3::CommonOptionsHelp();
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = m3::ArgumentsOf(argc, argv);
  const m3::ParsedCommandLine parsed = m3::ParseCommandLine(arguments);
  if (!parsed.error.empty()) {
    std::cerr << "match3-cli: " << parsed.error << "\nTry 'match3-cli help'.\n";
    return 2;
  }
  if (parsed.options.help || parsed.positional.empty() || parsed.positional.front() == "help") {
    PrintUsage(parsed.positional.empty() && !parsed.options.help ? std::cerr : std::cout);
    return parsed.positional.empty() && !parsed.options.help ? 2 : 0;
  }
  std::cerr << "match3-cli: unknown command '" << parsed.positional.front()
            << "'\nTry 'match3-cli help'.\n";
  return 2;
}
