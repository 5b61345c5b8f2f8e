#include "scene/PopupParts.h"

#include "art/ArtKit.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/ui/RectTransform.h"
#include "progress/AnimationManager.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

constexpr float kPopSeconds = 0.25f;
constexpr float kAwaySeconds = 0.2f;
const Vector2 kButtonSize{420, 140};

AnimationClip ShowClip(PopupShow show, float holdSeconds) {
  AnimationClip clip;
  AnimationCurve scale{{0, 0.6f}, {kPopSeconds * 0.7f, 1.06f}, {kPopSeconds, 1}};
  float end = kPopSeconds;
  if (show == PopupShow::Passes) {
    end = kPopSeconds + holdSeconds + kAwaySeconds;
    scale.AddKey({end - kAwaySeconds, 1});
    scale.AddKey({end, 0.2f});
  }
  clip.SetCurve(AnimatedProperty::LocalScale, std::move(scale));
  if (show != PopupShow::Stays) clip.AddEvent(end, "OnFinished");
  return clip;
}

}  // namespace

Button& AddPopupButton(World& world, const SpriteLibrary& sprites, GameObject& popup,
                       GameObject& parent, const char* name, Vector2 position, const char* caption,
                       const char* operation) {
  return AddButton(world, name, parent, ui::kMiddle, position, kButtonSize,
                   sprites.Find(art::kButton), caption, 52,
                   [menu = Ref<GameObject>(&popup), operation] {
                     if (!menu) return;
                     if (auto* manager = menu->GetComponent<AnimationManager>())
                       manager->CallOperation(operation);
                   });
}

GameObject& AddPopup(World& world, std::string name, GameObject& parent, Vector2 size,
                     PopupShow show, float holdSeconds, bool swish) {
  GameObject& popup = world.CreateObject(std::move(name), &parent);
  // Hidden before anything is attached, so building the scene plays no opening.
  popup.SetActive(false);
  popup.AddComponent<RectTransform>().SetSizeDelta(size);
  popup.AddComponent<Animation>().AddClip(ShowClip(show, holdSeconds), AnimationManager::kShowClip);
  popup.AddComponent<AnimationManager>().PlayOnEnable = swish;
  return popup;
}

}  // namespace m3
