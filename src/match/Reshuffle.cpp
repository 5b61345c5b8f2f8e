#include <string>
#include <vector>

#include "board/Square.h"
#include "match/Item.h"
#include "match/LineFreeColour.h"
#include "match/MatchListener.h"
#include "match/MatchState.h"
#include "names/SceneNames.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

constexpr double kReshuffleDelay = 1;
constexpr double kRegenDelay = 0.5;
// Fewer colours than this may never give a board without lines; level files give at least as many.
constexpr int kFewestColours = 3;
// The recolouring draws from cells that are not the piece's neighbours, so it can go round in
// circles; after this many passes the lines' first pieces look at their neighbours instead.
constexpr int kPassesBeforeNeighbours = 20;

}  // namespace

void MatchState::NoMatches() {
  isFromNoMatch = true;
  host->StartRoutine(NoMatchesCor());
}

Routine MatchState::NoMatchesCor() {
  if (!matchListener->PlayIsOn()) co_return;
  SoundBase::Play(&SoundBase::noMatch);
  // The message comes with the level's interface; without it the reshuffle goes on unannounced.
  if (GameObject* message = FindChildOf(host->world(), kLevelCanvas, kNoMoreMatches))
    message->SetActive(true);
  matchListener->Reshuffling(true);
  co_await WaitForSeconds(kReshuffleDelay);
  matchListener->ReGenLevel();
}

Routine MatchState::RegenMatches(bool onlyFalling) {
  if (matchListener->Reshuffling()) co_await WaitForSeconds(kRegenDelay);
  if (onlyFalling) {
    this->onlyFalling = true;
  } else {
    GenerateNewItems(false);
  }
  // New pieces, the refill's too, choose their colours in their start step, which runs with the
  // frame's updates after its fixed steps: recolouring before it would be undone by it.
  co_await NextFixedStep();
  co_await EndOfFrame();
  if (colorLimit < kFewestColours) {
    Log::Write("RegenMatches: " + std::to_string(colorLimit) +
               " colours leave the lines as they are");
  } else {
    for (int pass = 1; !GetMatches(FindSeparating::NONE, 3).empty(); ++pass) {
      for (const ItemGroup& group : newCombines) {
        if (pass > kPassesBeforeNeighbours) {
          if (Item* first = group.empty() ? nullptr : group[0].get(); first && first->square)
            first->SetColor(ColourWithoutLine(*this, *first, host->world().random()));
          continue;
        }
        // The first piece of a group always changes colour when another one is allowed.
        for (size_t i = 0; i < group.size(); ++i)
          if (Item* piece = group[i].get())
            piece->GenColor(piece->COLOR + static_cast<int>(i), false);
      }
    }
  }
  co_await NextFixedStep();
  matchListener->SetPreBoosts();
  if (!onlyFalling) matchListener->DragBlocked(false);
  this->onlyFalling = false;
  if (matchListener->Reshuffling()) matchListener->Reshuffling(false);
}

void MatchState::ResetItemCollider() {
  if (GameObject* screen = boostHelpScreen.get(); screen && screen->activeInHierarchy())
    screen->SetActive(false);
  for (Item* piece : GetItems()) {
    if (!piece) continue;
    if (auto* collider = piece->gameObject().GetComponent<BoxCollider2D>())
      collider->enabled = true;
  }
}

}  // namespace m3
