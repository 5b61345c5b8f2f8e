/*
 * Plays the throw clip once and queues the idle loop 1.5 s later. Awake registers SetIdleState
 * because Invoke asks for it by name; without a skeleton both calls leave the animation alone.
 */
#include "battle/BubblePlayer.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/animation/SkeletonAnimation.h"

namespace m3 {

namespace {

constexpr double kThrowSeconds = 1.5;

}  // namespace

void BubblePlayer::Awake() {
  RegisterOperation("SetIdleState", [this] { SetIdleState(); });
}

void BubblePlayer::Start() {
  player = gameObject().GetComponent<SkeletonAnimation>();
}

void BubblePlayer::DoMovement() {
  Log::Write("DoMovement");
  if (player) player->SetAnimation(movAnim, false);
  Invoke("SetIdleState", kThrowSeconds);
}

void BubblePlayer::SetIdleState() {
  if (player) player->AddAnimation(idle, true, 0);
}

}  // namespace m3
