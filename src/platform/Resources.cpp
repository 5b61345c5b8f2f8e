/*
 * Maps resource names to .txt files under one folder. Loading and the existence test both pass the
 * name through StaysInside before building a path. LoadText is LoadTextUpTo without a practical
 * bound, so refusals and read failures are logged in one place.
 */
#include "platform/Resources.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/Device.h"
#include "platform/Log.h"

namespace m3 {

namespace {

// Lexical, so it holds whether or not the file exists. Backslashes are refused because they
// separate folders on some systems; a NUL would cut the name short when the file is opened.
bool StaysInside(std::string_view name) {
  // The length 2 is given because a plain literal would end at the NUL.
  if (name.empty() || name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
    return false;
  }
  const std::filesystem::path path(name);
  // Joining a rooted path to the folder would replace the folder.
  if (path.has_root_path()) return false;
  for (const auto& part : path) {
    // Compares whole parts: "a/../b" is refused, while "a..b" passes.
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

Resources::Resources(std::filesystem::path assetsFolder) : folder_(std::move(assetsFolder)) {}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
  FileRead read = LoadTextUpTo(name, UINTMAX_MAX);
  if (read.outcome != FileRead::Outcome::Read) return std::nullopt;
  return std::move(read.bytes);
}

FileRead Resources::LoadTextUpTo(std::string_view name, uintmax_t maxBytes) const {
  if (!StaysInside(name)) {
    Log::Write("Resource name refused: " + std::string(name));
    return {};
  }
  FileRead read = ReadFileUpTo(folder_ / (std::string(name) + ".txt"), maxBytes);
  // Only an unreadable file is logged; one over the bound is left for the caller to report.
  if (read.outcome == FileRead::Outcome::Unreadable)
    Log::Write("Cannot load resource " + std::string(name));
  return read;
}

bool Resources::Has(std::string_view name) const {
  // With an error code, a failed lookup reads as false instead of throwing.
  std::error_code error;
  return StaysInside(name) &&
         std::filesystem::is_regular_file(folder_ / (std::string(name) + ".txt"), error);
}

std::filesystem::path Resources::Locate(const std::filesystem::path& executable,
                                        const std::optional<std::filesystem::path>& setting) {
  if (setting && !setting->empty()) return *setting;
  const char* environment = std::getenv("MATCH3_ASSETS");
  if (environment && *environment) return environment;
  // "/opt/game/run" gives "/opt/game/assets"; a bare "run" gives "assets", relative to the working
  // directory.
  return executable.parent_path() / "assets";
}

}  // namespace m3
