/*
 * Takes a single piece out of play. DestroyItem marks the piece, frees its cell and starts
 * DestroyCor, which shows the effects, reports to the level, breaks the block, sets off a special
 * piece's power, may leave a new special piece behind and removes the object last. SmoothDestroy
 * is the quiet way out: it frees the cell, fades and removes, with no score or power. The piece
 * goes on naming its square after the cell has let go of it, because the later steps need the
 * position.
 */
#include <cstddef>
#include <string>
#include <vector>

#include "board/Square.h"
#include "match/Item.h"
#include "match/ItemLookups.h"
#include "match/MatchListener.h"
#include "match/MatchState.h"
#include "match/SquarePieces.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

// How long an effect copy stays before it is removed.
constexpr double kEffectSeconds = 1;
constexpr double kFireworkDelay = 0.1;
constexpr double kSmoothDestroySeconds = 1;
constexpr int32_t kTimeBonusSeconds = 5;
// A colour bomb flies off as one of the colours it is made of.
constexpr const char* kColorBombSprite = "candy10_choco";

// The level the piece plays in; none for a piece made outside one.
MatchListener* LevelOf(const Item& piece) {
  return piece.match ? piece.match->matchListener : nullptr;
}

}  // namespace

void Item::DestroyItem(bool showScore, std::string_view /*anim_name*/, bool explEffect,
                       bool /*directly*/) {
  // Blasts can reach the same piece more than once; the flag makes it score and fire a single
  // time.
  if (destroying) return;
  destroying = true;
  // Dragging stays blocked until the cascade's end lifts it.
  if (MatchListener* level = LevelOf(*this)) level->DragBlocked(true);
  // The piece keeps its cell; the cell is free for falling at once.
  if (square && square->item == this) square->item = nullptr;
  StartRoutine(DestroyCor(showScore, explEffect));
}

Routine Item::DestroyCor(bool showScore, bool explEffect) {
  // This first switch only shows the destruction; the powers go off in the second one, after the
  // score and the animation.
  switch (currentType) {
    case ItemsTypes::HORIZONTAL_STRIPPED:
    case ItemsTypes::VERTICAL_STRIPPED:
      if (anim) anim->SetTrigger("destroy");
      break;
    case ItemsTypes::PACKAGE:
      if (anim) anim->SetTrigger("destroy");
      co_await WaitForSeconds(kFireworkDelay);
      if (GameObject* firework = world().Instantiate(kFireworkEffect, transform().position())) {
        auto* particles = firework->GetComponentInChildren<ParticleSystem>();
        // A colour without an entry in scoresColors leaves the firework its own colour.
        if (match && particles && COLOR >= 0 &&
            static_cast<size_t>(COLOR) < match->scoresColors.size())
          particles->startColor = match->scoresColors[static_cast<size_t>(COLOR)];
        world().Destroy(firework, kEffectSeconds);
      }
      break;
    case ItemsTypes::BOMB:
    case ItemsTypes::INGREDIENT:
      break;
    case ItemsTypes::NONE:
      if (anim) anim->SetTrigger("destroy");
      // No star left in the pool: no star and no sound either.
      if (MatchListener* level = LevelOf(*this)) {
        if (GameObject* star = level->GetStarFromPool()) {
          star->transform().SetPosition(transform().position());
          SoundBase::PlayOneOf(&SoundBase::destroy);
        }
      }
      if (explEffect)
        world().Destroy(world().Instantiate(kReplaceEffect, transform().position()),
                        kEffectSeconds);
      break;
  }

  if (MatchListener* level = LevelOf(*this); level && level->TimedLevel()) {
    if (GameObject* marker = gameObject().FindChild(kTimeBonusMarker)) {
      // Taken off the piece so that the marker can finish its flight apart from it; the marker has
      // its own removal time.
      marker->SetParent(nullptr);
      if (auto* fly = marker->GetComponentInChildren<Animation>()) fly->Play("5secfly");
      world().Destroy(marker, kEffectSeconds);
      // The marker flies in any case, but the time is added only while play is on.
      if (level->PlayIsOn()) level->AddTime(kTimeBonusSeconds);
    }
  }

  // A level found here means `match` is set, so it is used below without another test.
  if (MatchListener* level = LevelOf(*this)) {
    if (showScore) level->PopupScore(match->scoreForItem, transform().position(), COLOR);
    const std::string spriteName = sprRenderer ? sprRenderer->spriteName() : std::string();
    // A piece without a renderer has an empty name; the first test keeps that from matching a
    // collect name that is empty as well.
    if (!spriteName.empty() &&
        (spriteName == match->collectName1 || spriteName == match->collectName2))
      level->CheckCollectedTarget(gameObject());
    else
      level->FlyTheCandy(gameObject(), spriteName == kColorBombSprite);
  }

  // Only plain pieces wait for their animation, looking again each fixed step; special pieces go
  // straight on to their power.
  if (currentType == ItemsTypes::NONE) {
    while (!animationFinished)
      co_await NextFixedStep();
  }

  // The block breaks only now, so for a plain piece it outlasts the animation.
  if (square) square->DestroyBlock();

  switch (currentType) {
    case ItemsTypes::HORIZONTAL_STRIPPED:
      DestroyHorizontal();
      break;
    case ItemsTypes::VERTICAL_STRIPPED:
      DestroyVertical();
      break;
    case ItemsTypes::PACKAGE:
      DestroyPackage();
      break;
    case ItemsTypes::BOMB:
      // Only the end-of-level bonus sets a colour bomb off by destroying it.
      if (MatchListener* level = LevelOf(*this); level && level->BonusIsRunning()) {
        const std::vector<Item*> partner = GetRandomItems(world(), 1);
        // The bomb needs a piece to act on; with none found it just disappears.
        if (!partner.empty()) CheckChocoBomb(this, partner.front());
      }
      break;
    default:
      break;
  }

  // The special piece is created in the cell this one left, takes over its colour and becomes the
  // type held in nextType, so nextType must be set before this point.
  if (nextType != ItemsTypes::NONE && square) {
    if (Item* special = GenItem(*match, *square, true)) {
      special->nextType = nextType;
      special->SetColor(COLOR);
      special->ChangeType();
    }
  }

  // Comes last because the steps above still read the piece's position, colour and square.
  world().Destroy(&gameObject());
}

// Leaves `destroying` unset, so IsAllDestoyFinished does not wait for the fade.
void Item::SmoothDestroy() {
  StartRoutine(SmoothDestroyCor());
}

Routine Item::SmoothDestroyCor() {
  // Cleared only while the cell still holds this piece; otherwise a replacement already there
  // would lose its cell.
  if (square && square->item == this) square->item = nullptr;
  // The new piece in its cell takes the touches while this one fades.
  if (auto* collider = gameObject().GetComponent<BoxCollider2D>()) collider->enabled = false;
  if (anim) anim->SetTrigger("disAppear");
  co_await WaitForSeconds(kSmoothDestroySeconds);
  world().Destroy(&gameObject());
}

}  // namespace m3
