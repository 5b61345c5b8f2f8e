#include "scene/ScorePopupTemplate.h"

#include <memory>

#include "art/ArtKit.h"
#include "platform/GameObject.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

// Canvas units, before the 1/1.5 scale the label gets under "CanvasScore".
const Vector2 kPopupSize{260, 110};
constexpr float kFontSize = 78;
// The outline: the piece's colour deep in shadow, so light text reads on any board.
constexpr float kOutlineShade = 0.35f;

// A quick swell past full size, a rise, and a fade in the last third of its life.
std::shared_ptr<const AnimationClip> PopClip() {
  static const std::shared_ptr<const AnimationClip> clip = [] {
    auto built = std::make_shared<AnimationClip>();
    built->SetCurve(AnimatedProperty::LocalScale,
                    AnimationCurve{{0, 0.5f}, {0.1f, 1.15f}, {0.18f, 1}});
    built->SetCurve(AnimatedProperty::LocalPositionY, AnimationCurve::EaseInOut(0, 0, 0.3f, 45));
    built->SetCurve(AnimatedProperty::ColorAlpha, AnimationCurve{{0, 1}, {0.2f, 1}, {0.3f, 0}});
    return built;
  }();
  return clip;
}

void BuildScorePopup(GameObject& root) {
  root.AddComponent<RectTransform>().SetSizeDelta(kPopupSize);
  GameObject& text = root.world().CreateObject("Text", &root);
  auto& rect = text.AddComponent<RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  auto& label = text.AddComponent<Label>();
  label.fontSize = kFontSize;
  label.outlineColor = Color::FromBytes(60, 40, 20);
  auto& animation = text.AddComponent<Animation>();
  animation.AddClip(PopClip(), "pop");
  animation.Play("pop");
}

Color Shaded(Color colour) {
  return {colour.r * kOutlineShade, colour.g * kOutlineShade, colour.b * kOutlineShade, 1};
}

}  // namespace

void RegisterScorePopupTemplate(World& world, const SpriteLibrary& sprites,
                                LevelManager& controller) {
  world.templates().Register(kScorePopupTemplate, BuildScorePopup);
  controller.popupScore = kScorePopupTemplate;
  controller.showPopupScores = true;
  controller.scoresColorsOutline.clear();
  for (int colour = 0; colour < art::kPieceColours; ++colour)
    controller.scoresColorsOutline.push_back(Shaded(art::PieceColor(colour)));

  controller.ingrediendSprites.assign(1, nullptr);  // no kind 0
  for (int kind = 0; kind < art::kIngredientKinds; ++kind)
    controller.ingrediendSprites.push_back(sprites.Find(art::IngredientSprite(kind)));
  for (int colour = 0; colour < art::kPieceColours; ++colour)
    controller.ingrediendSprites.push_back(sprites.Find(art::PieceSprite(colour)));
}

}  // namespace m3
