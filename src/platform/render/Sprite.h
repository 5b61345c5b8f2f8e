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
  std::shared_ptr<const Image> image;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  Vector2 pixelSize() const {
    return image ? Vector2{static_cast<float>(image->width), static_cast<float>(image->height)}
                 : Vector2{};
  }
  // Size in world units at scale 1.
  Vector2 worldSize() const { return pixelSize() / pixelsPerUnit; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Every sprite the game draws, by name. Used from one thread.
class SpriteLibrary {
 public:
  using Painter = std::function<SpriteRef()>;

  void Add(SpriteRef sprite);
  // A sprite that most runs never show, painted when it is first found.
  void AddLater(std::string name, Painter paint);
  // Null, with a log line, when there is none by that name.
  SpriteRef Find(std::string_view name) const;
  bool Has(std::string_view name) const {
    return sprites_.find(name) != sprites_.end() || later_.find(name) != later_.end();
  }
  int size() const { return static_cast<int>(sprites_.size() + later_.size()); }
  // Every sprite, those left for later painted now.
  const std::map<std::string, SpriteRef, std::less<>>& all() const;
  // The sprites painted so far.
  const std::map<std::string, SpriteRef, std::less<>>& painted() const { return sprites_; }

 private:
  mutable std::map<std::string, SpriteRef, std::less<>> sprites_;
  mutable std::map<std::string, Painter, std::less<>> later_;
};

}  // namespace m3
