#include "battle/ThrowRandom.h"

#include <vector>

#include "battle/BattleState.h"
#include "match/Item.h"
#include "match/ItemLookups.h"
#include "match/MatchState.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"

namespace m3 {

namespace {

constexpr float kDirectSpeed = 125;
constexpr float kSlowSpeed = 5;

}  // namespace

void ThrowRandom::StartThrow(Vector3 pos1, bool directFly) {
  if (auto* renderer = gameObject().GetComponent<SpriteRenderer>()) renderer->enabled = true;
  StartRoutine(Fly(pos1, directFly));
}

Routine ThrowRandom::Fly(Vector3 pos1, bool directFly) {
  if (auto* battle = dynamic_cast<BattleState*>(level.get())) battle->DragBlocked(true);
  co_await NextFixedStep();
  transform().SetPosition(pos1);
  const std::vector<Item*> pieces = GetRandomItems(world(), 1);
  // With no plain piece the throw stays where it is and never lands.
  if (pieces.empty()) co_return;
  item = pieces.front();
  const Vector3 target = item->transform().position();
  const double startTime = world().time().time;
  const float distance = Vector3::Distance(pos1, target);
  const float speed = directFly ? kDirectSpeed : kSlowSpeed;
  for (;;) {
    // A piece right at the start is reached at once.
    const float fraction =
        distance > 0 ? static_cast<float>(world().time().time - startTime) * speed / distance : 1;
    transform().SetPosition(Vector3::Lerp(pos1, target, fraction));
    co_await NextFixedStep();
    if (fraction >= 1) break;
  }
  AnimCallBack();
}

void ThrowRandom::AnimCallBack() {
  // Another throw may have landed on the same piece first.
  if (item) item->DestroyItem(true, "", false, false);
  if (auto* battle = dynamic_cast<BattleState*>(level.get())) {
    battle->Match().FindMatches();
    battle->unblockTouch();
    battle->ResetEnery();
  }
  world().Destroy(&gameObject());
}

}  // namespace m3
