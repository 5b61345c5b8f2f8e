#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Device.h"

namespace m3 {

// Text assets by name: "Levels/12" is <assets>/Levels/12.txt.
class Resources {
 public:
  explicit Resources(std::filesystem::path assetsFolder);

  // Missing, unreadable, or a name that would leave the assets folder (names may come from data):
  // nullopt and one log line naming the resource.
  std::optional<std::string> LoadText(std::string_view name) const;
  // As LoadText for a resource that may hold at most maxBytes: a larger one is not read, and its
  // caller, which knows what the bound is for, says so.
  FileRead LoadTextUpTo(std::string_view name, uintmax_t maxBytes) const;
  // Whether there is a resource by that name, without reading it or writing to the log.
  bool Has(std::string_view name) const;
  const std::filesystem::path& folder() const { return folder_; }

  // The --assets flag when given, else the MATCH3_ASSETS environment variable, else the folder
  // "assets" next to the executable. An empty flag or variable counts as not given.
  static std::filesystem::path Locate(const std::filesystem::path& executable,
                                      const std::optional<std::filesystem::path>& setting);

 private:
  std::filesystem::path folder_;
};

}  // namespace m3
