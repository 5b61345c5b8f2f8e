/*
 * Carries out a boost at the tapped cell in two steps reached by operation name: a burst, then the
 * change to the board. The second step also sets the level looking for matches and destroys the
 * effect's object.
 */
#include "play/BoostAnimation.h"

#include <fmt/format.h>

#include "board/Square.h"
#include "match/Item.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

constexpr double kBurstSeconds = 1;

}  // namespace

void BoostAnimation::Awake() {
  // The call is virtual, so a derived effect's own ShowEffect runs under the same name.
  RegisterOperation("ShowEffect", [this] { ShowEffect(); });
  // finishedType is read when the operation runs, so a value set after Awake counts.
  RegisterOperation("OnFinished", [this] { OnFinished(finishedType); });
}

void BoostAnimation::ShowEffect() {
  LevelManager* level = LevelManager::THIS.get();
  const BoostType armed = level ? level->ActivatedBoostType() : BoostType::None;
  Log::Write(fmt::format("Type - {}", BoostTypeName(armed)));
  // Any armed boost but the random colour, and none at all, gets the bomb's burst.
  LeaveBurst(armed == BoostType::Random_color ? SpiralEffectPrefab : kBlastBombEffect);
}

void RandomColorAnimation::ShowEffect() {
  LeaveBurst(SpiralEffectPrefab);
}

void BoostAnimation::LeaveBurst(const std::string& effect) {
  partcl = world().Instantiate(effect, transform().position());
  if (partcl) world().Destroy(partcl.get(), kBurstSeconds);
}

void BoostAnimation::OnFinished(BoostType boostType) {
  LevelManager* level = LevelManager::THIS.get();
  Square* cell = square.get();
  if (boostType == BoostType::Bomb && cell && cell->item) {
    cell->item->DestroyItem(false, "", false, false);
  } else if (boostType == BoostType::Random_color && cell && level) {
    // The clamped block repeats edge cells: such a piece is recoloured more than once.
    for (Item* piece : level->GetItemsAround(*cell))
      if (piece && piece->currentType == ItemsTypes::NONE) piece->GenColor(-1, true);
  }
  // Runs even if the cell was empty. The routine is started on the level, not on this object,
  // which is destroyed below.
  if (level) level->StartRoutine(level->FindMatchDelay());
  SoundBase::Play(&SoundBase::explosion);
  world().Destroy(&gameObject());
}

}  // namespace m3
