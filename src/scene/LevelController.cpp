/*
 * Registers the templates and creates the controller that uses them, in an order the steps depend
 * on. Board and piece templates come first, and the board sprites they yield are kept until there
 * is a controller to receive them. The controller is then passed to the registrations that take
 * it, and gets its board root last.
 */
#include "scene/LevelController.h"

#include "platform/World.h"
#include "play/LevelManager.h"
#include "scene/BoardTemplates.h"
#include "scene/BoostTemplates.h"
#include "scene/EffectTemplates.h"
#include "scene/PieceTemplate.h"
#include "scene/PoolTemplates.h"
#include "scene/RocketTemplate.h"
#include "scene/ScorePopupTemplate.h"

namespace m3 {

LevelManager& CreateLevelController(World& world, const SpriteLibrary& sprites, GameObject* host) {
  const BoardSprites boardSprites = RegisterBoardTemplates(world, sprites);
  RegisterPieceTemplates(world, sprites);
  auto& controller =
      (host ? *host : world.CreateObject("LevelManager")).AddComponent<LevelManager>();
  // Replaces whichever controller was current before, so the latest one created is the one in use.
  LevelManager::THIS = &controller;
  AssignBoardTemplates(controller, boardSprites);
  controller.itemPrefab = kItemTemplate;
  RegisterEffectTemplates(world, sprites, controller);
  RegisterScorePopupTemplate(world, sprites, controller);
  RegisterPoolTemplates(world, sprites, controller);
  // rocket
  RegisterRocketTemplate(world, sprites, controller);
  // boosts
  RegisterBoostTemplates(world, sprites);
  controller.GameField = &CreateBoardRoot(world);
  return controller;
}

}  // namespace m3
