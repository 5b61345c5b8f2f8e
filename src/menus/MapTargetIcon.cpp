/*
 * Picks the goal icon of a map button from its level's file. Enabling the object starts ShowIcon,
 * which takes the number from the parent's name, has LoadLevel fill tar and limitType, waits, and
 * then sets the sprite.
 */
#include "menus/MapTargetIcon.h"

#include <fmt/format.h>

#include "board/LevelRanges.h"
#include "board/MapLevelInfo.h"
#include "menus/MapLevelNumber.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"

namespace m3 {

void MapTargetIcon::OnEnable() {
  StartRoutine(ShowIcon(this));
}

void MapTargetIcon::LoadLevel(int n) {
  // A file too large to be a level keeps the icon as a missing one does.
  const FileRead read =
      world().resources().LoadTextUpTo(fmt::format("Levels/{}", n), kLargestLevelFile);
  if (read.outcome != FileRead::Outcome::Read) return;
  const MapLevelInfo info = ReadMapLevelInfo(read.bytes);
  if (info.target) tar = *info.target;
  if (info.limitType) limitType = *info.limitType;
}

// Static, with a reference to the component, because the component may be gone when the wait ends;
// it is checked again before use.
Routine MapTargetIcon::ShowIcon(Ref<MapTargetIcon> self) {
  const GameObject* parent = self->gameObject().parent();
  const auto number = parent ? MapLevelNumberOf(parent->name()) : std::nullopt;
  if (!number) co_return;
  self->num = *number;
  self->LoadLevel(self->num);
  co_await WaitForSeconds(0.1);
  if (!self) co_return;
  auto* renderer = self->gameObject().GetComponent<SpriteRenderer>();
  if (!renderer) co_return;
  // The goal's enum value is the sprite index, so targetSprite must follow the order of Target. A
  // time limit wins over the goal.
  const size_t entry = self->limitType == LIMIT::TIME ? kTimeIcon : static_cast<size_t>(self->tar);
  renderer->sprite = self->targetSprite[entry];
}

}  // namespace m3
