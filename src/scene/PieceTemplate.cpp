/*
 * Registers the builders for a board piece and for the time-bonus marker. The sprites are looked
 * up once, at registration, and each builder keeps its own copy of the references, so building a
 * piece needs no further lookup. The piece's builder puts the renderer, collider, animator and
 * Item on the root and the effects on hidden children; the marker's builder puts its picture and
 * its flight on a child.
 */
#include "scene/PieceTemplate.h"

#include <memory>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "match/Item.h"
#include "match/ItemAnimEvents.h"
#include "match/PieceAnimator.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace m3 {

namespace {

// Sorting orders: pieces above the cells and block layers, their effects above the pieces.
constexpr int kPieceOrder = 2;
constexpr int kEffectOrder = 5;
constexpr int kMarkerOrder = 6;
// The collider covers the piece's body, a little less than the cell.
constexpr float kColliderSize = art::kPieceWorldSize * 0.85f;

// The lists are indexed by colour, and the ingredients by kind, so the order in which they are
// filled matters.
struct PieceSprites {
  std::vector<SpriteRef> items;
  std::vector<StripedItem> striped;
  std::vector<SpriteRef> packages;
  SpriteRef bomb;
  std::vector<SpriteRef> ingredients;
  SpriteRef sparkle;
  SpriteRef explosion;
  SpriteRef stripeFlash;
};

// Items, stripes and packages get one entry for each colour in the same pass, so an index means
// the same colour in all three.
PieceSprites FindPieceSprites(const SpriteLibrary& sprites) {
  PieceSprites found;
  for (int colour = 0; colour < art::kPieceColours; ++colour) {
    found.items.push_back(sprites.Find(art::PieceSprite(colour)));
    found.striped.push_back({sprites.Find(art::StripedSprite(colour, true)),
                             sprites.Find(art::StripedSprite(colour, false))});
    found.packages.push_back(sprites.Find(art::PackageSprite(colour)));
  }
  found.bomb = sprites.Find(art::kColorBomb);
  for (int kind = 0; kind < art::kIngredientKinds; ++kind)
    found.ingredients.push_back(sprites.Find(art::IngredientSprite(kind)));
  found.sparkle = sprites.Find(art::kStarBurst);
  found.explosion = sprites.Find(art::kExplosion);
  found.stripeFlash = sprites.Find(art::kStripeFlash);
  return found;
}

// The effect sits at the piece's centre, turned by `rotation` degrees, and is switched off until
// something activates it by name.
void AddEffect(GameObject& piece, const char* name, const SpriteRef& sprite, float rotation) {
  GameObject& effect = piece.world().CreateObject(name, &piece);
  effect.transform().SetLocalRotation(rotation);
  auto& renderer = effect.AddComponent<SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.sortingOrder = kEffectOrder;
  effect.SetActive(false);
}

// The clock floats up, swells and fades once its piece is gone. It is drawn on a child, so the
// flight starts wherever the marker was left.
std::shared_ptr<const AnimationClip> TimeBonusFly() {
  // Built on the first call and shared by every marker after that; it is const, so no marker can
  // alter it for the others.
  static const std::shared_ptr<const AnimationClip> clip = [] {
    auto built = std::make_shared<AnimationClip>();
    built->SetCurve(AnimatedProperty::LocalPositionY, AnimationCurve::EaseInOut(0, 0, 0.8f, 1.5f));
    built->SetCurve(AnimatedProperty::LocalScale, AnimationCurve::EaseInOut(0, 1, 0.8f, 1.4f));
    // Stays opaque for the first half of the flight and is fully clear at 0.8, just as the rise of
    // 1.5 units and the growth to 1.4 end.
    built->SetCurve(AnimatedProperty::ColorAlpha, AnimationCurve{{0, 1}, {0.4f, 1}, {0.8f, 0}});
    return built;
  }();
  return clip;
}

}  // namespace

void RegisterPieceTemplates(World& world, const SpriteLibrary& sprites) {
  world.templates().Register(kItemTemplate, [found = FindPieceSprites(sprites)](GameObject& root) {
    root.SetTag("Item");
    auto& renderer = root.AddComponent<SpriteRenderer>();
    // A first picture for the new piece; front() needs at least one colour in the kit.
    renderer.sprite = found.items.front();
    renderer.sortingOrder = kPieceOrder;
    root.AddComponent<BoxCollider2D>().size = {kColliderSize, kColliderSize};
    root.AddComponent<Animator>(PieceAnimatorController());
    auto& item = root.AddComponent<Item>();
    item.items = found.items;
    item.stripedItems = found.striped;
    item.packageItems = found.packages;
    item.bombItems = {found.bomb};
    item.ingredientItems = found.ingredients;
    // Needs the address of the Item on this same object, so the Item is added first.
    root.AddComponent<ItemAnimEvents>().item = &item;
    AddEffect(root, "Sparkle", found.sparkle, 0);
    AddEffect(root, "PackageAppear", found.explosion, 0);
    AddEffect(root, "HorizontalAppear", found.stripeFlash, 0);
    // Uses the horizontal stripe's flash turned a quarter, so one picture serves both directions.
    AddEffect(root, "VerticalAppear", found.stripeFlash, 90);
  });
  world.templates().Register(kTimeBonusTemplate,
                             [clock = sprites.Find(art::kGoalTime)](GameObject& root) {
                               GameObject& face = root.world().CreateObject("Clock", &root);
                               auto& renderer = face.AddComponent<SpriteRenderer>();
                               renderer.sprite = clock;
                               renderer.sortingOrder = kMarkerOrder;
                               // The clip moves the child's local position from 0, so the root
                               // keeps the place it was given.
                               face.AddComponent<Animation>().AddClip(TimeBonusFly(), "5secfly");
                             });
}

}  // namespace m3
