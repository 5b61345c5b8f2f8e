#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace m3 {

// The writable data folder: $XDG_DATA_HOME/<game> when XDG_DATA_HOME is set and absolute, else
// $HOME/.local/share/<game>; an override (the --data-dir flag) is the folder itself. Created if
// missing. Without one, the reason is reported (ReportDataProblem) and the result is empty.
std::optional<std::filesystem::path> ResolveDataFolder(
    std::string_view gameName, const std::optional<std::filesystem::path>& override);

// A problem with the player's data: written to the log and to standard error, so the player sees
// it even when the log is not shown.
void ReportDataProblem(std::string_view text);

}  // namespace m3
