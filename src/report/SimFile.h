#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "report/SimResults.h"

namespace m3 {

// Reads the text of a sim.json; false with `error` naming what is wrong: where in the text
// ("expected ',' at character 80"), or which key a level lacks ("level 3 has no \"stars\"").
bool ReadSimJson(std::string_view text, SimResults& sim, std::string& error);

// Reads the text of a timing.json into the levels of `sim` it names; false with `error` as above.
bool ReadTimingJson(std::string_view text, SimResults& sim, std::string& error);

// Reads folder/sim.json and, when it is there, folder/timing.json; false with `error` starting
// with the file's path ("runs/goal/sim.json: ...") when either is missing (sim.json only) or
// malformed.
bool ReadSimFolder(const std::filesystem::path& folder, SimResults& sim, std::string& error);

}  // namespace m3
