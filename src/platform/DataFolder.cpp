/*
 * Picks one folder for the game's writable data, from an override or the environment, and makes
 * sure it exists before handing it back. Failure at either stage goes through the same reporting
 * function, so a caller that gets an empty result need not explain it again.
 */
#include "platform/DataFolder.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/Log.h"

namespace m3 {
namespace {

// A relative value is ignored, as the XDG rules say: it would depend on where the game started.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  std::filesystem::path path(value);
  // An empty value is dropped here too, since an empty path is not absolute.
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

std::optional<std::filesystem::path> ResolveDataFolder(
    std::string_view gameName, const std::optional<std::filesystem::path>& override) {
  std::filesystem::path folder;
  if (override) {
    // Made absolute so that a later change of working directory cannot move it.
    folder = std::filesystem::absolute(*override);
  } else if (const auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) {
    folder = *xdg / gameName;
  } else if (const auto home = AbsoluteFromEnvironment("HOME")) {
    folder = *home / ".local" / "share" / gameName;
  } else {
    ReportDataProblem(
        "Cannot find the data folder: neither XDG_DATA_HOME nor HOME is an absolute path");
    return std::nullopt;
  }

  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A folder that already exists leaves error clear.
  if (error) {
    ReportDataProblem(
        fmt::format("Cannot create the data folder {}: {}", folder.string(), error.message()));
    return std::nullopt;
  }
  return folder;
}

void ReportDataProblem(std::string_view text) {
  Log::Write(text);
  fmt::print(stderr, "{}\n", text);
}

}  // namespace m3
