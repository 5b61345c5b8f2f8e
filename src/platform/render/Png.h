#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace m3 {

// Writes an 8-bit RGBA PNG. False, with a log line, when the image is empty or the file cannot be
// written.
bool WritePng(const std::filesystem::path& path, const Image& image);

// Any PNG libpng reads (grey, palette, 16-bit, interlaced), as RGBA8 with straight alpha. Nullopt,
// with a log line, for a missing, broken or absurdly large file.
std::optional<Image> ReadPng(const std::filesystem::path& path);
// As ReadPng for a PNG already in memory; name says what it was in the log line.
std::optional<Image> ReadPngBytes(std::string_view bytes, const std::string& name);

}  // namespace m3
