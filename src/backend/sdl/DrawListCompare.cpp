#include "backend/sdl/DrawListCompare.h"

#include <algorithm>

namespace m3 {

namespace {

bool SameSprite(const SpriteDraw& a, const SpriteDraw& b) {
  return a.sprite == b.sprite && a.position == b.position && a.rotation == b.rotation &&
         a.size == b.size && a.pivot == b.pivot && a.color == b.color && a.flipX == b.flipX &&
         a.flipY == b.flipY && a.fill == b.fill && a.fillAmount == b.fillAmount;
}

bool SameText(const TextDraw& a, const TextDraw& b) {
  return a.text == b.text && a.box == b.box && a.fontSize == b.fontSize && a.color == b.color &&
         a.outline == b.outline && a.alignment == b.alignment && a.wrap == b.wrap;
}

bool SameItems(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameDraw);
}

}  // namespace

bool SameCamera(const CameraView& a, const CameraView& b) {
  return a.center == b.center && a.orthographicSize == b.orthographicSize && a.aspect == b.aspect &&
         a.viewport == b.viewport && a.background == b.background;
}

bool SameDraw(const DrawItem& a, const DrawItem& b) {
  const auto* spriteA = std::get_if<SpriteDraw>(&a.shape);
  const auto* spriteB = std::get_if<SpriteDraw>(&b.shape);
  if (spriteA || spriteB) return spriteA && spriteB && SameSprite(*spriteA, *spriteB);
  return SameText(std::get<TextDraw>(a.shape), std::get<TextDraw>(b.shape));
}

bool SameDrawList(const DrawList& a, const DrawList& b) {
  if (a.camera.has_value() != b.camera.has_value()) return false;
  if (a.camera && !SameCamera(*a.camera, *b.camera)) return false;
  if (!SameItems(a.world, b.world) || a.canvases.size() != b.canvases.size()) return false;
  for (size_t i = 0; i < a.canvases.size(); ++i) {
    if (a.canvases[i].sortingOrder != b.canvases[i].sortingOrder ||
        !SameItems(a.canvases[i].items, b.canvases[i].items)) {
      return false;
    }
  }
  return true;
}

size_t UnchangedSprites(const std::vector<DrawItem>& now, const std::vector<DrawItem>& before) {
  size_t count = 0;
  while (count < now.size() && count < before.size() &&
         std::holds_alternative<SpriteDraw>(now[count].shape) &&
         SameDraw(now[count], before[count])) {
    ++count;
  }
  return count;
}

}  // namespace m3
