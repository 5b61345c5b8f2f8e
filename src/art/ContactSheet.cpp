/*
 * Lays a library's sprites out on one opaque image, ten to a row, and writes it as a PNG. For each
 * sprite in turn a checkered tile is painted first and the sprite is blended over it, so the
 * checks show through wherever it is transparent.
 */
#include "art/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/render/Png.h"

namespace m3 {
namespace {

// The step from tile to tile; only 142 of its 144 pixels are painted, which leaves a gap of 2
// between neighbours.
constexpr int kTile = 144;
constexpr int kFit = 128;
constexpr int kColumns = 10;
constexpr int kCheck = 8;

void PaintTile(Image& sheet, int left, int top) {
  for (int y = 0; y < kTile - 2; ++y) {
    for (int x = 0; x < kTile - 2; ++x) {
      const bool dark = ((x / kCheck) + (y / kCheck)) % 2 == 0;
      uint8_t* pixel = sheet.At(left + x, top + y);
      pixel[0] = dark ? 150 : 190;
      pixel[1] = dark ? 150 : 190;
      pixel[2] = dark ? 170 : 210;
      pixel[3] = 255;
    }
  }
}

// Box-filtered when shrunk, laid over the tile with its alpha.
void Place(Image& sheet, const Image& sprite, int left, int top) {
  // Small sprites keep their size, as the scale stops at 1. A sprite of 256 by 64 gets 0.5,
  // becomes 128 by 32 and sits 7 pixels in and 55 down.
  const float scale =
      std::min(1.0f, static_cast<float>(kFit) / std::max(sprite.width, sprite.height));
  const int width = std::max(1, static_cast<int>(std::lround(sprite.width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(sprite.height * scale)));
  const int x0 = left + (kTile - 2 - width) / 2;
  const int y0 = top + (kTile - 2 - height) / 2;
  for (int y = 0; y < height; ++y) {
    const int sy0 = y * sprite.height / height;
    // At least one source row, so that the count divided by below is not zero.
    const int sy1 = std::max(sy0 + 1, (y + 1) * sprite.height / height);
    for (int x = 0; x < width; ++x) {
      const int sx0 = x * sprite.width / width;
      const int sx1 = std::max(sx0 + 1, (x + 1) * sprite.width / width);
      float sum[4] = {0, 0, 0, 0};
      for (int sy = sy0; sy < sy1; ++sy) {
        for (int sx = sx0; sx < sx1; ++sx) {
          const uint8_t* source = sprite.At(sx, sy);
          // Colours are weighted by alpha, so clear pixels add no tint. A box of one opaque 200
          // and one clear pixel gives 100 at alpha 0.5; over a check of 150 that makes 100 + 75 =
          // 175.
          const float alpha = source[3] / 255.0f;
          for (int c = 0; c < 3; ++c)
            sum[c] += source[c] * alpha;
          sum[3] += alpha;
        }
      }
      const float count = static_cast<float>((sy1 - sy0) * (sx1 - sx0));
      const float alpha = sum[3] / count;
      uint8_t* pixel = sheet.At(x0 + x, y0 + y);
      for (int c = 0; c < 3; ++c) {
        const float value = sum[c] / count + pixel[c] * (1 - alpha);
        pixel[c] = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
      }
    }
  }
}

}  // namespace

bool WriteContactSheet(const SpriteLibrary& library, const std::filesystem::path& png) {
  if (library.size() == 0) {
    Log::Write("Cannot write a contact sheet of no sprites");
    return false;
  }
  // Rounded up: 23 sprites need 3 rows.
  const int rows = (library.size() + kColumns - 1) / kColumns;
  Image sheet(kColumns * kTile, rows * kTile);
  for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
    sheet.rgba[i] = 40;
    sheet.rgba[i + 1] = 36;
    sheet.rgba[i + 2] = 60;
    sheet.rgba[i + 3] = 255;
  }
  int index = 0;
  for (const auto& [name, sprite] : library.all()) {
    const int left = (index % kColumns) * kTile + 1;
    const int top = (index / kColumns) * kTile + 1;
    PaintTile(sheet, left, top);
    const std::shared_ptr<const Image>& pixels = sprite->Pixels();
    // A sprite without pixels leaves its tile empty but still takes a place.
    if (pixels && pixels->width > 0) Place(sheet, *pixels, left, top);
    ++index;
  }
  return WritePng(png, sheet);
}

}  // namespace m3
