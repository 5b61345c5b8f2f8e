#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Store.h"

namespace m3 {
namespace {

// What the game does after every change of a balance: one write, then a save.
void BM_StoreWriteAndSave(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "m3-store-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  {
    Store store(std::filesystem::path(folder) / "progress.db");
    int gems = 0;
    for (auto _ : state) {
      store.SetInt("Gems", ++gems);
      if (!store.Save()) {
        state.SkipWithError("save failed");
        break;
      }
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StoreWriteAndSave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace m3
