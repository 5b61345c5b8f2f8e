/*
 * Registers the recipes for the board's cells, blocks and obstacles, and connects them to the
 * level controller. RegisterBoardTemplates stores factories in the world by name and returns the
 * few sprites that no factory uses. AssignBoardTemplates then gives the controller those names and
 * sprites, so it needs the result of the registration. CreateBoardRoot makes the scaled parent
 * object and depends on neither.
 */
#include "scene/BoardTemplates.h"

#include <string>

#include "art/ArtKit.h"
#include "board/Square.h"
#include "platform/GameObject.h"
#include "platform/animation/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "play/GameFieldAnim.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

// The undestroyable block keeps this order; the other obstacles get theirs from the board.
constexpr int kUndestroyableOrder = 3;

// The factory runs later, once for each object made, so it holds its own sprite reference and
// copies it into the renderer; moving it out would leave the next object without one.
TemplateFactory LayerTemplate(SpriteRef sprite, int sortingOrder) {
  return [sprite = std::move(sprite), sortingOrder](GameObject& root) {
    auto& renderer = root.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = sortingOrder;
  };
}

}  // namespace

BoardSprites RegisterBoardTemplates(World& world, const SpriteLibrary& sprites) {
  Templates& templates = world.templates();
  // The sprite is looked up once, at registration, and every cell shares it.
  templates.Register(kSquareTemplate, [cell = sprites.Find(art::kCellLight)](GameObject& root) {
    root.transform().SetLocalScale({art::kCellScale, art::kCellScale, 1});
    root.AddComponent<Square>();
    root.AddComponent<SpriteRenderer>().sprite = cell;
  });
  templates.Register(kBlockTemplate, LayerTemplate(sprites.Find(art::kBlockLayer), 0));
  templates.Register(kWireBlockTemplate, LayerTemplate(sprites.Find(art::kWireBlock), 0));
  templates.Register(kSolidBlockTemplate, LayerTemplate(sprites.Find(art::kSolidBlock), 0));
  templates.Register(kUndestroyableBlockTemplate,
                     LayerTemplate(sprites.Find(art::kUndestroyableBlock), kUndestroyableOrder));
  templates.Register(kThrivingBlockTemplate, LayerTemplate(sprites.Find(art::kThrivingBlock), 0));
  // Filled by position, so the order must match BoardSprites: dark cell, double block, then edge,
  // inner corner and outer corner as outline1 to outline3.
  return {sprites.Find(art::kCellDark), sprites.Find(art::kBlockLayerDouble),
          sprites.Find(art::kOutlineEdge), sprites.Find(art::kOutlineInnerCorner),
          sprites.Find(art::kOutlineOuterCorner)};
}

GameObject& CreateBoardRoot(World& world, GameObject* parent) {
  GameObject& root = world.CreateObject("GameField", parent);
  root.transform().SetLocalScale({kBoardRootScale, kBoardRootScale, 1});
  root.AddComponent<Animation>();
  root.AddComponent<GameFieldAnim>();
  return root;
}

// Copies names and sprite references only; nothing is created here.
void AssignBoardTemplates(LevelManager& manager, const BoardSprites& sprites) {
  manager.squarePrefab = kSquareTemplate;
  manager.blockPrefab = kBlockTemplate;
  manager.wireBlockPrefab = kWireBlockTemplate;
  manager.solidBlockPrefab = kSolidBlockTemplate;
  manager.undesroyableBlockPrefab = kUndestroyableBlockTemplate;
  manager.thrivingBlockPrefab = kThrivingBlockTemplate;
  manager.squareSprite1 = sprites.squareSprite1;
  manager.doubleBlock = sprites.doubleBlock;
  manager.outline1 = sprites.outline1;
  manager.outline2 = sprites.outline2;
  manager.outline3 = sprites.outline3;
}

}  // namespace m3
