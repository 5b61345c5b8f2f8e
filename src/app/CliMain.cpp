#include <iostream>

#include "app/CheckCommand.h"
#include "app/CommandLine.h"
#include "app/ProgramSetup.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage: match3-cli COMMAND [flags]\n"
         "The game's command-line tools.\n\n"
         "Commands:\n"
         "  check FILE|FOLDER...\n"
         "                  check level files (a folder: its *.txt files); prints file:line: "
         "message\n"
         "                  for every problem and exits 1 when any file is malformed\n"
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
  if (parsed.options.version) {
    std::cout << "match3-cli " << m3::ProgramSetup::kVersion << '\n';
    return 0;
  }
  if (parsed.options.help || parsed.positional.empty() || parsed.positional.front() == "help") {
    PrintUsage(parsed.positional.empty() && !parsed.options.help ? std::cerr : std::cout);
    return parsed.positional.empty() && !parsed.options.help ? 2 : 0;
  }
  const std::string& command = parsed.positional.front();
  const std::vector<std::string> operands(parsed.positional.begin() + 1, parsed.positional.end());
  if (command == "check") return m3::RunLevelCheck(operands, std::cout, std::cerr);
  std::cerr << "match3-cli: unknown command '" << parsed.positional.front()
            << "'\nTry 'match3-cli help'.\n";
  return 2;
}
