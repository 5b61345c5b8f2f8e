/*
 * Turns the renderer's sprite, transform and colour into one world draw, or none when disabled or
 * without a sprite.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/GameObject.h"

namespace m3 {

void SpriteRenderer::SetSortingLayerName(std::string name) {
  // Looked up before the move below, which may leave the name empty.
  sortingLayer_ = SortingLayerIndex(name);
  sortingLayerName_ = std::move(name);
}

const std::string& SpriteRenderer::spriteName() const {
  // Static, so that the returned reference outlives the call.
  static const std::string kNone;
  return sprite ? sprite->name : kNone;
}

void SpriteRenderer::CollectWorldDraws(std::vector<WorldDraw>& out) const {
  if (!enabled || !sprite) return;
  const Transform& where = transform();
  const Vector3 scale = where.lossyScale();
  const Vector2 size = sprite->worldSize();
  SpriteDraw draw;
  draw.sprite = sprite.get();
  draw.position = where.position();
  draw.rotation = where.rotation();
  draw.size = {size.x * scale.x, size.y * scale.y};
  draw.pivot = sprite->pivot;
  draw.color = color;
  draw.flipX = flipX;
  draw.flipY = flipY;
  out.push_back({sortingPosition(), draw.position.z, DrawItem{draw}});
}

}  // namespace m3
