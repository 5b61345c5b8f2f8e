#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace m3 {

// A page setting that names a web address rather than a page shipped with the game.
bool IsWebAddress(std::string_view setting);

// The address with every space written as %20, as the web view takes it.
std::string SpacesAsPercent20(std::string_view address);

// Why a shipped page's name cannot be used, or nullopt when it can. The name comes from a
// setting and is joined to the assets and data folders, so it must stay a plain file name there:
// no path separator, no "..", nothing absolute.
std::optional<std::string> ShippedPageNameProblem(std::string_view name);

// The shipped page's name with its ".html" turned into `extension` (".jpg" for its picture).
std::string ShippedFileName(std::string_view pageName, std::string_view extension);

}  // namespace m3
