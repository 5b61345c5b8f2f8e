#include <fmt/format.h>

#include <chrono>
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessDemo.h"
#include "app/ProgramSetup.h"

int main(int argc, char** argv) {
  const auto arguments = m3::ArgumentsOf(argc, argv);
  const m3::ParsedCommandLine parsed = m3::ParseCommandLine(arguments);
  if (!parsed.error.empty() || !parsed.positional.empty()) {
    const std::string error =
        parsed.error.empty() ? fmt::format("unexpected argument '{}'", parsed.positional.front())
                             : parsed.error;
    std::cerr << "match3: " << error << "\nTry 'match3 --help'.\n";
    return 2;
  }
  if (parsed.options.help) {
    std::cout << "Usage: match3 [flags]\nPlays the game.\n\n" << m3::CommonOptionsHelp();
    return 0;
  }
  auto setup = m3::ProgramSetup::Open(parsed.options, argv[0], std::cerr);
  if (!setup) return 1;
  const uint64_t seed = parsed.options.seed.value_or(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::cout << "No window in this build yet: running the headless demo.\n";
  return m3::RunHeadlessDemo(setup->services(), seed, std::cout);
}
