#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Sorting.h"
#include "platform/animation/AlphaAnimated.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace m3 {

// Draws a sprite at its object's place, turned and scaled with it.
class SpriteRenderer final : public Component,
                             public Sortable,
                             public WorldDrawable,
                             public AlphaAnimated {
 public:
  SpriteRef sprite;
  bool enabled = true;
  Color color;
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  // The sprite's name, empty without one: the game tells pieces and goals apart by it.
  const std::string& spriteName() const;

  SortingPosition sortingPosition() const override { return {sortingLayer_, sortingOrder}; }
  void SetAnimatedAlpha(float alpha) override { color.a = alpha; }
  AlphaAnimated* alphaAnimated() override { return this; }
  const WorldDrawable* worldDrawable() const override { return this; }
  void CollectWorldDraws(std::vector<WorldDraw>& out) const override;

 private:
  std::string sortingLayerName_ = "Default";
  int sortingLayer_ = 0;
};

}  // namespace m3
