#include <chrono>
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/CommandLine.h"
#include "app/DesktopGame.h"
#include "app/HeadlessDemo.h"
#include "app/ProgramSetup.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage: match3 [flags]\n"
         "Plays the game in a window (F11: fullscreen, Escape: back).\n\n"
         "Flags:\n"
      << m3::GameOptionsHelp() << m3::CommonOptionsHelp();
}

// glibc's own starting threshold for blocks taken straight from the system, kept from rising:
// otherwise it climbs to the largest block freed so far (an art-kit canvas), and every later
// canvas, picture and texture of that size stays in heaps that seldom shrink.
void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
  constexpr int kMmapThreshold = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  // What the start-up figures of --log count from.
  const auto started = std::chrono::steady_clock::now();
  KeepLargeBlocksApart();
  const auto arguments = m3::ArgumentsOf(argc, argv);
  const m3::ParsedGameCommandLine parsed = m3::ParseGameCommandLine(arguments);
  if (!parsed.error.empty()) {
    std::cerr << "match3: " << parsed.error << "\n\n";
    PrintUsage(std::cerr);
    return 2;
  }
  const m3::GameOptions& options = parsed.options;
  if (options.common.help) {
    PrintUsage(std::cout);
    return 0;
  }
  if (options.common.version) {
    std::cout << "match3 " << m3::ProgramSetup::kVersion << '\n';
    return 0;
  }
  auto setup = m3::ProgramSetup::Open(options.common, argv[0], std::cerr);
  if (!setup) return 1;
  const uint64_t seed = options.common.seed.value_or(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  if (options.headless) return m3::RunHeadlessDemo(setup->services(), seed, std::cout);
  return m3::RunDesktopGame(options, *setup, seed, started);
}
