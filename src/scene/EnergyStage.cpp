#include "scene/EnergyStage.h"

#include "art/ArtKit.h"
#include "art/CharacterArt.h"
#include "battle/BubblePlayer.h"
#include "battle/RedEffect.h"
#include "battle/ThrowRandom.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "scene/BoardTemplates.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

// From the panel's lower right corner: the bar hangs in the band above the board, clear of the
// right character and of the boss's health bar.
constexpr Vector2 kPanelCorner{1, 0};
const Vector2 kBarCentre{-50, -151};
const Vector2 kBarSize{50, 262};
// The glow is wider and taller than the bar, its ring a little below its middle.
const Vector2 kFlashCentre{-50, -130};
const Vector2 kFlashSize{112, 336};
// The bubble frame is placed from the lower left of this area, which puts the character under
// the bar, just above the board.
const Vector2 kBubbleAreaCentre{-40, -240};
const Vector2 kBubbleAreaSize{200, 400};
// Canvas units a rig unit, before the character's own scale.
constexpr float kBubbleRigScale = 250;
constexpr int kBubbleOrder = 4;
// Above the pieces (2), their effects (up to 9) and the flowers (10).
constexpr int kThrowOrder = 11;
constexpr float kThrowScale = 0.9f * art::kCellPitch * kBoardRootScale / art::kPieceWorldSize;

void AddBar(World& world, const SpriteLibrary& sprites, LevelManager& controller,
            GameObject& panel) {
  AddImage(world, "EnergyBack", panel, kPanelCorner, kBarCentre, kBarSize,
           sprites.Find(art::kEnergyBack))
      .raycastTarget = false;
  UiImage& energy = AddImage(world, "Energy", panel, kPanelCorner, kBarCentre, kBarSize,
                             sprites.Find(art::kEnergyFill));
  energy.type = ImageType::Filled;
  energy.fillMethod = FillMethod::Vertical;
  energy.raycastTarget = false;
  energy.SetFillAmount(0);
  controller.Energy = &energy;
}

void AddFlash(World& world, const SpriteLibrary& sprites, LevelManager& controller,
              GameObject& panel) {
  GameObject& flash = AddImage(world, "RedFlash", panel, kPanelCorner, kFlashCentre, kFlashSize,
                               sprites.Find(art::kEnergyFull))
                          .gameObject();
  auto& fire = flash.AddComponent<RedEffect>();
  fire.level = &controller;
  const Ref<RedEffect> tapped(&fire);
  flash.AddComponent<Button>().onClick.AddListener([tapped] {
    if (tapped) tapped->FirePower();
  });
  flash.SetActive(false);
  controller.RedFlash = &flash;
}

void AddBubble(World& world, const SpriteLibrary& sprites, LevelManager& controller,
               GameObject& panel) {
  GameObject& area =
      AddRect(world, "BubbleArea", panel, kPanelCorner, kBubbleAreaCentre, kBubbleAreaSize);
  GameObject& frame = AddRect(world, "BubbleObject", area, {0, 0}, {90, 180}, {140, 200});
  controller.BubbleObject = frame.GetComponent<RectTransform>();
  const art::BubbleRig rig = art::BubbleCharacter(sprites, kBubbleRigScale);
  GameObject& character = world.CreateObject("BubblePlayer", &frame);
  auto& animation = character.AddComponent<SkeletonAnimation>(rig.skeleton);
  animation.sortingOrder = kBubbleOrder;
  animation.SetAnimation(rig.idle, true);
  auto& player = character.AddComponent<BubblePlayer>();
  player.idle = rig.idle;
  player.movAnim = rig.movAnim;
  controller.bubblePlayer = &player;
  controller.ThrowEffectPosition = &world.CreateObject("ThrowEffectPosition", &character);
}

void RegisterThrow(World& world, const SpriteLibrary& sprites, LevelManager& controller) {
  const SpriteRef sprite = sprites.Find(art::kThrow);
  world.templates().Register(kThrowTemplate, [sprite](GameObject& root) {
    root.transform().SetLocalScale({kThrowScale, kThrowScale, 1});
    auto& renderer = root.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = kThrowOrder;
    renderer.enabled = false;  // until thrown
    root.AddComponent<ThrowRandom>();
  });
  controller.ThrowEffectObject = kThrowTemplate;
}

}  // namespace

void BuildEnergyStage(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                      GameObject& panel) {
  AddBar(world, sprites, controller, panel);
  AddFlash(world, sprites, controller, panel);
  AddBubble(world, sprites, controller, panel);
  RegisterThrow(world, sprites, controller);
}

}  // namespace m3
