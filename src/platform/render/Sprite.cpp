/*
 * Supplies a sprite's pixels, painting and keeping them when needed, and looks sprites up by name.
 */
#include "platform/render/Sprite.h"

#include <fmt/format.h>

#include "platform/Log.h"

namespace m3 {

const std::shared_ptr<const Image>& Sprite::Pixels() const {
  if (!paintOnUse) return image;
  if (!paintedOnUse) paintedOnUse = std::make_shared<const Image>(paintOnUse());
  return paintedOnUse;
}

void SpriteLibrary::Add(SpriteRef sprite) {
  // Copied before the sprite is moved away; a sprite already stored under this name is replaced.
  const std::string name = sprite->name;
  sprites_[name] = std::move(sprite);
}

SpriteRef SpriteLibrary::Find(std::string_view name) const {
  const auto found = sprites_.find(name);
  if (found != sprites_.end()) return found->second;
  Log::Write(fmt::format("Sprite not found: {}", name));
  return nullptr;
}

}  // namespace m3
