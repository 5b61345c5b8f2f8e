#pragma once

#include <filesystem>

#include "platform/render/Sprite.h"

namespace m3 {

// Every sprite of the library on one PNG, in the library's (name) order, left to right and top to
// bottom, each on a checkered tile that shows its transparency; larger sprites are shrunk to fit.
// False, with a log line, when the file cannot be written or the library is empty.
bool WriteContactSheet(const SpriteLibrary& library, const std::filesystem::path& png);

}  // namespace m3
