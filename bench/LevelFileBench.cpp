/*
 * Times parsing the text of a 9 x 9 level into a LevelFile, with the text built once before the
 * loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "board/LevelFile.h"

namespace {

// A 9 × 9 collect level with holes, blocks and every obstacle: the size of every shipped level.
std::string NineByNineLevel() {
  return "MODE 1\nSIZE 9/9\nLIMIT 0/25\nCOLOR LIMIT 5\nSTARS 1500/3000/4500\n"
         "COLLECT COUNT 20/15\nCOLLECT ITEMS 2/5\n"
         "00 10 10 10 10 10 10 10 00\n"
         "10 10 13 10 10 10 13 10 10\n"
         "10 20 20 20 20 20 20 20 10\n"
         "10 14 10 50 50 50 10 14 10\n"
         "10 10 10 50 00 50 10 10 10\n"
         "10 16 10 50 50 50 10 16 10\n"
         "10 20 20 20 20 20 20 20 10\n"
         "10 10 17 10 10 10 17 10 10\n"
         "00 10 10 10 10 10 10 10 00\n";
}

void ParseNineByNineLevel(benchmark::State& state) {
  const std::string text = NineByNineLevel();
  for (auto _ : state) {
    // Each pass makes a new LevelFile, so freeing the result is timed along with the parsing.
    // DoNotOptimize keeps the compiler from dropping work whose result is not read.
    m3::LevelFile file = m3::ParseLevelFile(text);
    benchmark::DoNotOptimize(file);
  }
}
BENCHMARK(ParseNineByNineLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
