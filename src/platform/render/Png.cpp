/*
 * Converts between Image and PNG through libpng's simplified API. Both readers only begin the
 * read, from a file or from memory, and share FinishRead for checks, conversion and cleanup.
 * Failures are logged and returned, not thrown by this code.
 */
#include "platform/render/Png.h"

#include <fmt/format.h>
#include <png.h>

#include <string>

#include "platform/Log.h"

namespace m3 {
namespace {

// Larger sides come from corrupt headers, not from anything the game draws.
constexpr png_uint_32 kMaxSide = 16384;

// libpng leaves its message empty when it has nothing to report.
std::string Reason(const png_image& image) {
  return image.message[0] != '\0' ? image.message : "unknown error";
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const Image& image) {
  // libpng takes the buffer's length on trust from width and height, so a shorter vector would be
  // read past its end.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Write(fmt::format("Cannot write PNG {}: empty image", path.string()));
    return false;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // The zero stride means rows packed without gaps, top row first, as Image keeps them.
  const bool written =
      png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
  if (!written) Log::Write(fmt::format("Cannot write PNG {}: {}", path.string(), Reason(png)));
  png_image_free(&png);
  return written;
}

namespace {

// Reads what begin_read found; frees the reader in every case.
std::optional<Image> FinishRead(png_image& png, bool begun, const std::string& name) {
  if (!begun) {
    Log::Write(fmt::format("Cannot read PNG {}: {}", name, Reason(png)));
    png_image_free(&png);
    return std::nullopt;
  }
  // Checked before the pixels are allocated: the largest size let through, 16384 x 16384, already
  // takes 1 GiB.
  if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
    Log::Write(
        fmt::format("Cannot read PNG {}: {} x {} is too large", name, png.width, png.height));
    png_image_free(&png);
    return std::nullopt;
  }
  // Set after the header is read, because beginning the read stores the file's own format here;
  // finishing it converts to this one.
  png.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    Log::Write(fmt::format("Cannot read PNG {}: {}", name, Reason(png)));
    png_image_free(&png);
    return std::nullopt;
  }
  // A successful finish has already freed the reader.
  return image;
}

}  // namespace

std::optional<Image> ReadPng(const std::filesystem::path& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  const bool begun = png_image_begin_read_from_file(&png, path.c_str()) != 0;
  return FinishRead(png, begun, path.string());
}

std::optional<Image> ReadPngBytes(std::string_view bytes, const std::string& name) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  const bool begun = png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) != 0;
  return FinishRead(png, begun, name);
}

}  // namespace m3
