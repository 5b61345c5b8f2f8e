#include "platform/render/Sprite.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "platform/Log.h"

namespace m3 {

void SpriteLibrary::Add(SpriteRef sprite) {
  std::string name = sprite->name;
  later_.erase(name);
  sprites_[std::move(name)] = std::move(sprite);
}

void SpriteLibrary::AddLater(std::string name, Painter paint) {
  sprites_.erase(name);
  later_[std::move(name)] = std::move(paint);
}

SpriteRef SpriteLibrary::Find(std::string_view name) const {
  const auto found = sprites_.find(name);
  if (found != sprites_.end()) return found->second;
  const auto later = later_.find(name);
  if (later != later_.end()) {
    auto pending = later_.extract(later);
    SpriteRef sprite = pending.mapped()();
    return sprites_.emplace(std::move(pending.key()), std::move(sprite)).first->second;
  }
  Log::Write(fmt::format("Sprite not found: {}", name));
  return nullptr;
}

const std::map<std::string, SpriteRef, std::less<>>& SpriteLibrary::all() const {
  while (!later_.empty())
    Find(later_.begin()->first);
  return sprites_;
}

}  // namespace m3
