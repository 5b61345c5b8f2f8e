/*
 * Checks the B key every frame and opens the shop when it is released.
 */
#include "menus/BoostShopKey.h"

#include "menus/BoostShop.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace m3 {

void BoostShopKey::Update() {
  if (developerKeys && shop && world().input().GetKeyUp(Key::B)) shop->SetBoost(BoostType::Bomb);
}

}  // namespace m3
