#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Vector.h"
#include "platform/render/Image.h"

namespace m3 {

// A picture with a stable name (the game compares names), a pivot (0..1 from the bottom left)
// and a scale from pixels to world units.
struct Sprite {
  std::string name;
  // Its pixels; for one painted on use, its size alone.
  std::shared_ptr<const Image> image;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  // Set on a big picture that few screens show, so that it takes memory only once shown: paints
  // the pixels `image` leaves out.
  std::function<Image()> paintOnUse{};
  mutable std::shared_ptr<const Image> paintedOnUse{};  // what paintOnUse gave, once drawn

  // The pixels to draw: for a sprite painted on use, painted on the first call and kept. Called
  // by the drawing thread alone.
  const std::shared_ptr<const Image>& Pixels() const;

  Vector2 pixelSize() const {
    return image ? Vector2{static_cast<float>(image->width), static_cast<float>(image->height)}
                 : Vector2{};
  }
  // Size in world units at scale 1.
  Vector2 worldSize() const { return pixelSize() / pixelsPerUnit; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Every sprite the game draws, by name.
class SpriteLibrary {
 public:
  void Add(SpriteRef sprite);
  // Null, with a log line, when there is none by that name.
  SpriteRef Find(std::string_view name) const;
  bool Has(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }
  int size() const { return static_cast<int>(sprites_.size()); }
  const std::map<std::string, SpriteRef, std::less<>>& all() const { return sprites_; }

 private:
  std::map<std::string, SpriteRef, std::less<>> sprites_;
};

}  // namespace m3
