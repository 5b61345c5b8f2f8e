/*
 * Builds the common frame of a popup: an inactive object with a rect, an Animation and an
 * AnimationManager. The clips report back through events at their ends, OnFinished from a show
 * clip and OnHidden from a hide clip. A button made here holds a Ref to its popup and asks
 * PressableManager at each press, so the popup's state at that moment decides whether the
 * operation runs.
 */
#include "scene/PopupParts.h"

#include "art/ArtKit.h"
#include "menus/AnimationManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/ui/RectTransform.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

constexpr float kPopSeconds = 0.25f;
constexpr float kAwaySeconds = 0.2f;
constexpr float kHideSeconds = 0.18f;
// The caption's size on a button of the usual height.
constexpr float kCaptionSize = 52;
constexpr float kButtonHeight = 140;

AnimationClip ShowClip(PopupShow show, float holdSeconds) {
  AnimationClip clip;
  // Grows from 0.6 to 1.06 at 0.175 s, then settles to full size at 0.25 s.
  AnimationCurve scale{{0, 0.6f}, {kPopSeconds * 0.7f, 1.06f}, {kPopSeconds, 1}};
  float end = kPopSeconds;
  if (show == PopupShow::Passes) {
    end = kPopSeconds + holdSeconds + kAwaySeconds;
    // Holds full size until the shrink starts; without this key the popup would shrink through the
    // whole hold. With a hold of 1 s the shrink runs from 1.25 to 1.45 s.
    scale.AddKey({end - kAwaySeconds, 1});
    scale.AddKey({end, 0.2f});
  }
  clip.SetCurve(AnimatedProperty::LocalScale, std::move(scale));
  if (show != PopupShow::Stays) clip.AddEvent(end, "OnFinished");
  return clip;
}

// A little swell, then a quick shrink; the popup is hidden at the end.
AnimationClip HideClip() {
  AnimationClip clip;
  clip.SetCurve(AnimatedProperty::LocalScale,
                AnimationCurve{{0, 1}, {kHideSeconds * 0.3f, 1.04f}, {kHideSeconds, 0.6f}});
  clip.AddEvent(kHideSeconds, "OnHidden");
  return clip;
}

}  // namespace

Button& AddPopupButton(World& world, const SpriteLibrary& sprites, GameObject& popup,
                       GameObject& parent, const char* name, Vector2 position, const char* caption,
                       const char* operation, Vector2 size) {
  // The caption scales with the height: a button 124 high gets 52 * 124 / 140, about 46. The
  // operation's name is kept as a bare pointer, so it must outlive the button, as a literal does.
  return AddButton(world, name, parent, ui::kMiddle, position, size, sprites.Find(art::kButton),
                   caption, kCaptionSize * size.y / kButtonHeight,
                   [menu = Ref<GameObject>(&popup), operation] {
                     if (AnimationManager* manager = PressableManager(menu))
                       manager->CallOperation(operation);
                   });
}

AnimationManager* PressableManager(const Ref<GameObject>& popup) {
  AnimationManager* manager = popup ? popup->GetComponent<AnimationManager>() : nullptr;
  return manager && !manager->closing() ? manager : nullptr;
}

GameObject& AddPopup(World& world, std::string name, GameObject& parent, Vector2 size,
                     PopupShow show, float holdSeconds, bool swish) {
  GameObject& popup = world.CreateObject(std::move(name), &parent);
  // Hidden before anything is attached, so building the scene plays no opening.
  popup.SetActive(false);
  popup.AddComponent<RectTransform>().SetSizeDelta(size);
  auto& player = popup.AddComponent<Animation>();
  player.unscaledTime = true;
  player.AddClip(ShowClip(show, holdSeconds), AnimationManager::kShowClip);
  // A passing popup shrinks away in its show clip already.
  if (show != PopupShow::Passes) player.AddClip(HideClip(), AnimationManager::kHideClip);
  popup.AddComponent<AnimationManager>().PlayOnEnable = swish;
  return popup;
}

}  // namespace m3
