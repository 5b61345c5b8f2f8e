#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "backend/headless/RecordingShell.h"
#include "platform/Device.h"
#include "webview/HtmlPage.h"
#include "webview/PageFonts.h"

namespace m3 {
namespace {

// What showing a shipped page first costs: reading it and its picture, laying it out and painting
// it for a phone-sized web view (the target is 50 ms from the show call to its first frame).
void BM_OpenAndPaintShippedPage(benchmark::State& state) {
  static const char* const kPages[] = {"crosspromo", "offerwall", "exit", "reward"};
  const std::filesystem::path assets = std::filesystem::path(MATCH3_SOURCE_DIR) / "assets";
  RecordingShell shell;
  Device device(assets, assets, shell);
  const PageFonts fonts(PageFonts::DefaultFolders(assets));
  const std::string url =
      "file://" + (assets / "web" / (std::string(kPages[state.range(0)]) + ".html")).string();
  const PageFetch fetch = [&device](const std::string& at) { return device.Fetch(at); };
  for (auto _ : state) {
    std::string error;
    const auto page = HtmlPage::Open(url, fetch, fonts, error);
    if (!page) {
      state.SkipWithError(error.c_str());
      break;
    }
    page->Layout(536, 858);
    benchmark::DoNotOptimize(page->Viewport().rgba.data());
  }
  state.SetLabel(kPages[state.range(0)]);
}
BENCHMARK(BM_OpenAndPaintShippedPage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace m3
