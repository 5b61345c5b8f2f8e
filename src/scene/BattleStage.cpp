/*
 * Builds the scenery above the board and hands it to the level controller. The characters, bosses,
 * health bar, backgrounds and cracked glass are created hidden, so the stage shows none of them
 * until other code activates them. World-space objects go under the level root, while the health
 * bar and the glass go on the level canvas. The controller receives pointers to the objects and
 * components made here, and its lists follow the order of the art rosters. BuildBattleStage runs
 * the steps in order, because each boss needs the cracked glass to exist first.
 */
#include "scene/BattleStage.h"

#include <fmt/format.h>

#include <string>

#include "art/ArtKit.h"
#include "art/CharacterArt.h"
#include "battle/AI.h"
#include "battle/BossIdentity.h"
#include "battle/BossPower.h"
#include "battle/CameraShake.h"
#include "battle/CrackedGlass.h"
#include "battle/NormalPlayerProperties.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

// The stage's units are the anchors' (a slot is 100 from the middle, the feet 210 up): this
// scale puts the feet just above the board and the slots a character's width apart.
const Vector3 kStagePosition{0, -2.05f, 0};
// With an unscaled level root, a point 210 up lands at world y -2.05 + 210 * 0.02 = 2.15, and a
// slot 100 from the middle at x = 2.
constexpr float kStageScale = 0.02f;
// World size of a rig unit, for characters and bosses.
constexpr float kCharacterScale = 0.7f;
// AddRig divides this by the stage's scale, so a boss gets a local scale of 0.6 / 0.02 = 30 and a
// character 0.7 / 0.02 = 35.
constexpr float kBossScale = 0.6f;
// Backgrounds fill the band between the top panel and the board.
const Vector3 kBackgroundCentre{0, 3.25f, 0};
// The level camera shows about 7.9 units across, so 8.4 leaves roughly 0.25 hidden at each side.
constexpr float kBackgroundWidth = 8.4f;
// Negative, to stay behind the block layers at 0 as well as the characters.
constexpr int kBackgroundOrder = -5;
// In front of the undestroyable blocks at 3 and behind the boost bursts at 7.
constexpr int kCharacterOrder = 4;
// Destroyed pieces fly between the characters, at their chests.
const Vector3 kOthersPosition{0, 3.0f, 0};
// A boss stands where the characters do and drops in from above the screen.
constexpr float kBossFeet = 210;
// The extra 40 stage units raise the feet by 40 * 0.02 = 0.8 world units.
constexpr float kBossFeetLarge = 250;
// In world units the drop starts at -2.05 + 520 * 0.02 = 8.35, beyond the camera's half height of
// 7.
constexpr float kBossDropFrom = 520;
constexpr float kShakeAmount = 0.06f;
const Vector2 kHealthBarSize{560, 46};

// Scales the sprite evenly to kBackgroundWidth, so its height follows from its proportions: one
// 4.2 units wide is doubled. A missing or zero-width sprite keeps scale 1, which avoids a division
// by zero.
GameObject& AddBackground(World& world, std::string name, GameObject& parent, SpriteRef sprite) {
  GameObject& background = world.CreateObject(std::move(name), &parent);
  // The width has to be read before the sprite is moved into the renderer, since the moved-from
  // reference can no longer be relied on.
  const float width = sprite ? sprite->worldSize().x : 0;
  auto& renderer = background.AddComponent<SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingOrder = kBackgroundOrder;
  background.transform().SetPosition(kBackgroundCentre);
  const float scale = width > 0 ? kBackgroundWidth / width : 1;
  background.transform().SetLocalScale({scale, scale, 1});
  background.SetActive(false);
  return background;
}

// Characters and bosses each get their own stage with the same placement, so stage coordinates
// mean the same for both and either group can be switched as a whole.
GameObject& AddStage(World& world, const char* name, GameObject& levelRoot) {
  GameObject& stage = world.CreateObject(name, &levelRoot);
  stage.transform().SetPosition(kStagePosition);
  stage.transform().SetLocalScale({kStageScale, kStageScale, 1});
  return stage;
}

// A rig on the stage at `scale` world units a rig unit, idling.
SkeletonAnimation& AddRig(World& world, const std::string& name, GameObject& stage,
                          const std::shared_ptr<const SkeletonData>& skeleton,
                          const std::string& idle, float scale) {
  GameObject& object = world.CreateObject(name, &stage);
  // The rig inherits the stage's scale, so dividing by it here leaves `scale` as the final size.
  const float local = scale / kStageScale;
  object.transform().SetLocalScale({local, local, 1});
  auto& animation = object.AddComponent<SkeletonAnimation>(skeleton);
  animation.sortingOrder = kCharacterOrder;
  animation.SetAnimation(idle, true);
  return animation;
}

// `at` is in the parent's local units. For a point on a rig these are rig units, so the point
// keeps its place on the body as the rig moves or is scaled.
GameObject& AddPoint(World& world, const char* name, GameObject& parent, Vector2 at) {
  GameObject& point = world.CreateObject(name, &parent);
  point.transform().SetLocalPosition({at.x, at.y, 0});
  return point;
}

// Fills the controller's roster and gives each character the animation names and the anchor it
// needs later. NormalPlayers keeps the order of RosterCharacters, so an index means the same
// character in both.
void AddCharacters(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                   GameObject& levelRoot) {
  GameObject& stage = AddStage(world, "NormalPlayersParent", levelRoot);
  controller.NormalPlayersParent = &stage;
  controller.position1 = &world.CreateObject("Position1", &stage);
  controller.position2 = &world.CreateObject("Position2", &stage);
  for (const art::CharacterRig& rig : art::RosterCharacters(sprites)) {
    SkeletonAnimation& animation =
        AddRig(world, rig.name, stage, rig.skeleton, rig.idle, kCharacterScale);
    GameObject& character = animation.gameObject();
    GameObject& mouth = AddPoint(world, "Mouth", character, rig.mouth);
    auto& properties = character.AddComponent<NormalPlayerProperties>();
    // The cast carries the number over unchanged, so the art kit's facing values must stay in step
    // with FaceDirection.
    properties.direction = static_cast<NormalPlayerProperties::FaceDirection>(rig.facing);
    properties.parentTransform = &stage;
    properties.idle = rig.idle;
    properties.matchMovement = rig.matchMovement;
    properties.winMovement = rig.winMovement;
    properties.loseMovement = rig.loseMovement;
    properties.Mouth = &mouth;
    // Hidden one by one although the stage stays active, so a single character can be shown
    // without the rest of the roster.
    character.SetActive(false);
    controller.NormalPlayers.emplace_back(&animation);
  }
  controller.TopNormal1 =
      &AddBackground(world, "TopNormal1", levelRoot, sprites.Find(art::kTopNormal1));
  controller.TopNormal2 =
      &AddBackground(world, "TopNormal2", levelRoot, sprites.Find(art::kTopNormal2));
  GameObject& others = world.CreateObject("others", &levelRoot);
  others.transform().SetPosition(kOthersPosition);
  controller.others = &others;
}

// Returns the inner glass, not the screen around it. Both start inactive, and an object shows only
// while its parents are active too, so the screen has to be switched on as well as the glass.
GameObject& AddCrackScreen(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  GameObject& screen = AddFullRect(world, "CrackScreen", canvas);
  GameObject& glass = AddFullRect(world, "CrackedGlass", screen);
  // The image covers the whole canvas, and as a raycast target it would take the taps meant for
  // what lies under it.
  glass.AddComponent<UiImage>().raycastTarget = false;
  auto& cracks = glass.AddComponent<CrackedGlass>();
  for (int crack = 0; crack < art::kCrackSprites; ++crack)
    cracks.CrackedGlasses.push_back(sprites.Find(art::CrackSprite(crack)));
  glass.SetActive(false);
  screen.SetActive(false);
  return glass;
}

// The parts are added from back to front: the empty bar, its fill, then the number over both. The
// text starts empty, and the controller gets the slider and the label to update separately.
void AddHealthBar(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                  GameObject& canvas) {
  GameObject& bar = AddRect(world, "BossHealthBar", canvas, ui::kTop, {0, -322}, kHealthBarSize);
  AddImage(world, "Back", bar, ui::kMiddle, {0, 0}, kHealthBarSize, sprites.Find(art::kBarBack))
      .raycastTarget = false;
  UiImage& fill = AddImage(world, "Fill", bar, ui::kMiddle, {0, 0}, kHealthBarSize,
                           sprites.Find(art::kBarFill));
  // The slider shows its value through this image, which must be of the filled type to be drawn in
  // part.
  fill.type = ImageType::Filled;
  fill.raycastTarget = false;
  auto& slider = bar.AddComponent<Slider>();
  slider.SetFillImage(&fill);
  Label& health =
      AddLabel(world, "Health", bar, ui::kMiddle, {0, 2}, {300, 46}, "", 40, Color::White());
  health.outlineColor = ui::kInk;
  bar.SetActive(false);
  controller.bossHealthBar = &slider;
  controller.healthBarTextview = &health;
}

// Each boss gets a background of its own, and the two are linked: the shake sits on the
// background, while the identity on the boss points to it and is pointed back to. All bosses share
// one cracked glass.
void AddBosses(World& world, const SpriteLibrary& sprites, LevelManager& controller,
               GameObject& levelRoot, GameObject& crackedGlass) {
  GameObject& stage = AddStage(world, "BossPlayersParent", levelRoot);
  // The stage is off as well as each boss on it, so showing a boss takes both switches, and its
  // background is a third.
  stage.SetActive(false);
  controller.BossPlayersParent = &stage;
  int number = 0;
  for (const art::BossRig& rig : art::BossRoster(sprites)) {
    SkeletonAnimation& animation =
        AddRig(world, rig.name, stage, rig.skeleton, rig.idle, kBossScale);
    GameObject& boss = animation.gameObject();
    // Only the starting height is set here; the resting heights go into the identity below.
    boss.transform().SetLocalPosition({0, kBossDropFrom, 0});
    GameObject& hitPos = AddPoint(world, "HitPos", boss, rig.hitPos);
    GameObject& background =
        AddBackground(world, rig.name + "Background", levelRoot, sprites.Find(rig.background));
    auto& shake = background.AddComponent<CameraShake>();
    shake.shakeAmt = kShakeAmount;

    auto& identity = boss.AddComponent<BossIdentity>();
    identity.shake = &shake;
    identity.yValueNormal = kBossFeet;
    identity.yValueLarge = kBossFeetLarge;
    // Counts from 0 in roster order, so BossNumber is also the boss's index in BossPlayers and
    // TopBossBg. The three must grow together, once per rig.
    identity.BossNumber = number++;
    identity.bossIdle = rig.idle;
    identity.bossHit = rig.hit;
    identity.bossAttack = rig.attack;
    identity.bossDizzy = rig.dizzy;
    identity.ShakeTime = rig.shakeTime;
    identity.CrackedGlass = &crackedGlass;
    identity.TopBackground = &background;
    identity.HitPos = &hitPos;
    shake.identity = &identity;
    boss.SetActive(false);
    controller.BossPlayers.emplace_back(&animation);
    controller.TopBossBg.emplace_back(&background);
  }
}

// A missing asset leaves the table as it was, without a message. A text that fails to parse is
// logged with its reason, and building the level goes on in both cases.
void LoadBossHealth(World& world, BossPower& power) {
  const auto text = world.resources().LoadText("BossHealth");
  if (!text) return;
  std::string problem;
  if (!BossPower::Parse(*text, power.BossHealth, problem))
    Log::Write(fmt::format("BossHealth: {}", problem));
}

}  // namespace

void BuildBattleStage(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                      GameObject& levelRoot, GameObject& levelCanvas) {
  AddCharacters(world, sprites, controller, levelRoot);
  AddHealthBar(world, sprites, controller, levelCanvas);
  GameObject& crackedGlass = AddCrackScreen(world, sprites, levelCanvas);
  // Comes after the crack screen, whose glass every boss's identity stores.
  AddBosses(world, sprites, controller, levelRoot, crackedGlass);
  auto& power = world.CreateObject("BossPower", &levelRoot).AddComponent<BossPower>();
  LoadBossHealth(world, power);
  controller.bossPowerScript = &power;
  // The opponent lives and ends with the level it watches.
  controller.opponent = &controller.gameObject().AddComponent<AI>(controller, controller);
}

}  // namespace m3
