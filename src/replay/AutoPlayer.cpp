/*
 * Plays a level through queued pointer input, at most one event per call. AfterFrame first drains
 * script_, the rest of the gesture under way, and looks at the game only once that is empty:
 * result, house ad, help screens, paying windows, failed-level offer and, last, the board. Press
 * and DragNextChoice fill script_ for it. It is meant to run once a frame, since the still and
 * result frames are counted in calls.
 */
#include "replay/AutoPlayer.h"

#include "board/Square.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"
#include "scenario/SwapCandidates.h"
#include "scene/HouseAds.h"

namespace m3 {

namespace {

// Frames the board stays still before a move: the opponent's and the bar's reactions to the last
// one have begun by then.
constexpr int kStillFrames = 20;
// Far past the drag threshold, well short of the next cell, in as many steps as a hand takes.
constexpr float kDragLength = 0.5f;
constexpr int kDragSteps = 6;
constexpr int kFramesAfterResult = 60;

Vector3 DragVector(const std::string& direction) {
  if (direction == "left") return {-kDragLength, 0, 0};
  if (direction == "right") return {kDragLength, 0, 0};
  if (direction == "up") return {0, kDragLength, 0};
  return {0, -kDragLength, 0};
}

bool Settled(const LevelManager& level) {
  // All of these must hold together; a single call where one fails puts AfterFrame's count of
  // still frames back to 0.
  return level.gameStatus() == GameState::Playing && level.Limit > 0 && !level.DragBlocked() &&
         !level.itemIsfalling && level.IsAllItemsFallDown() && !level.IsInvoking("StartTouch");
}

InputEvent Pointer(InputEventKind kind, Vector2 at) {
  return {kind, at, Key::Count};
}

}  // namespace

AutoPlayer::AutoPlayer(World& world, std::unique_ptr<Bot> bot, std::function<void()> done,
                       bool paysToContinue)
    : world_(world),
      bot_(std::move(bot)),
      done_(std::move(done)),
      paysToContinue_(paysToContinue) {}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::AfterFrame() {
  // Nothing else is decided in the middle of a gesture, so a press or drag always gets its release
  // before the next choice.
  if (!script_.empty()) {
    const InputEvent event = script_.front();
    script_.pop_front();
    Input& input = world_.input();
    if (event.kind == InputEventKind::PointerDown) input.QueuePointerDown(event.position);
    if (event.kind == InputEventKind::PointerMove) input.QueuePointerMove(event.position);
    if (event.kind == InputEventKind::PointerUp) input.QueuePointerUp(event.position);
    return;
  }
  LevelManager* level = LevelManager::THIS.get();
  if (!level) return;
  const GameState state = level->gameStatus();
  if (state == GameState::Win || state == GameState::GameOver) {
    // The equality makes done_ run once, on the 60th call that sees a result, however long the
    // result stays up.
    if (++resultFrames_ == kFramesAfterResult && done_) done_();
    return;
  }
  if (CloseHouseAd()) return;
  for (const Ref<GameObject>& screen : {level->CurrentHelpScreen, level->InstructionPanel})
    if (IsShown(screen.get())) return Press(screen->FindChild(kOkButton));
  // Checked before the PreFailed state, so an open reward window or gem shop is dealt with before
  // the offer's buttons.
  if (paysToContinue_ && PayForContinue()) return;
  if (state == GameState::PreFailed) {
    offered_ = true;
    if (paysToContinue_ && !continued_)
      return Press(FindChildOf(world_, kGlobalCanvas, kChildPath<kPreFailed, kBuyButton>));
    return Press(FindChildOf(world_, kGlobalCanvas, kChildPath<kPreFailed, kGiveUpButton>));
  }
  // Playing again after an offer means the continue was granted. From then on a further failure is
  // given up, so the level is continued once at most.
  if (offered_ && state == GameState::Playing) continued_ = true;
  stillFrames_ = Settled(*level) ? stillFrames_ + 1 : 0;
  if (stillFrames_ < kStillFrames) return;
  stillFrames_ = 0;
  DragNextChoice(*level);
}

void AutoPlayer::Press(const GameObject* button) {
  // A button that is hidden or has no Button component leaves script_ empty, and the next call
  // simply looks again.
  const RectTransform* area = IsShown(button) && button->GetComponent<Button>()
                                  ? button->GetComponent<RectTransform>()
                                  : nullptr;
  if (!area) return;
  const Rect rect = area->screenRect();
  const Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
  script_ = {Pointer(InputEventKind::PointerDown, centre),
             Pointer(InputEventKind::PointerUp, centre)};
}

bool AutoPlayer::CloseHouseAd() {
  const GameObject* ads = world_.Find(HouseAds::kName);
  const HouseAds* house = ads ? ads->GetComponent<HouseAds>() : nullptr;
  const auto top = house ? house->onTop() : std::nullopt;
  if (!top) return false;
  const bool video = top->kind == AdKind::RewardedVideo;
  // An ad that cannot be closed yet still returns true below, which holds back every other action
  // until it can.
  if (video ? top->ended : top->closable) {
    const GameObject* panel = world_.Find(video ? "HouseVideo" : "HouseInterstitial");
    Press(panel ? panel->FindChild("Close") : nullptr);
  }
  return true;
}

bool AutoPlayer::PayForContinue() {
  if (IsShown(FindChildOf(world_, kGlobalCanvas, kRewardPopup))) {
    Press(FindChildOf(world_, kGlobalCanvas, kChildPath<kRewardPopup, kPopupPanel, kCloseButton>));
    return true;
  }
  if (!IsShown(FindChildOf(world_, kGlobalCanvas, kGemsShop))) {
    // Closing the shop rearms the flag, so its next opening may press the video button again.
    watching_ = false;
    return false;
  }
  // A video each time the shop opens; its reward closes the shop.
  if (!watching_) {
    watching_ = true;
    Press(FindChildOf(world_, kGlobalCanvas, kChildPath<kGemsShop, kVideoButton>));
  }
  // Stays true while the shop is open, which keeps the caller from pressing the offer's buy button
  // again meanwhile.
  return true;
}

bool AutoPlayer::DragNextChoice(LevelManager& level) {
  if (viewed_ != &level) {
    view_ = std::make_unique<Scenario>(level);
    viewed_ = &level;
  }
  // Still at the same count of moves: the last swap was refused.
  if (level.moveID != triedAtMove_) {
    triedAtMove_ = level.moveID;
    tries_ = 0;
  }
  // The bot's choices come first; the line-making swaps follow as a fallback, so refused choices
  // do not leave the player stuck.
  std::vector<SwapOrder> orders = bot_->Choose(*view_);
  for (SwapOrder& order : LineMakingSwaps(level))
    orders.push_back(std::move(order));
  // No move at all: the opponent reshuffles the board.
  if (orders.empty()) return false;
  // Each refused try moves one further and wraps round: with 3 orders, tries 0, 1, 2, 3 take
  // orders 0, 1, 2, 0.
  const SwapOrder& order = orders[tries_++ % orders.size()];
  const Square* cell = level.GetSquare(order.col, order.row);
  if (!cell) return false;
  const Vector3 from = cell->transform().position();
  const Vector3 to = from + DragVector(order.direction);
  script_.push_back(Pointer(InputEventKind::PointerDown, world_.WorldToScreen(from)));
  // The steps run from 1 to 6, so t goes from 1/6 to 1 and the last move already lies at the
  // release point.
  for (int step = 1; step <= kDragSteps; ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(kDragSteps);
    script_.push_back(
        Pointer(InputEventKind::PointerMove, world_.WorldToScreen(Vector3::Lerp(from, to, t))));
  }
  script_.push_back(Pointer(InputEventKind::PointerUp, world_.WorldToScreen(to)));
  // Sends the pointer down in this same frame. The nested call goes no deeper, because script_ is
  // no longer empty and it returns after one event.
  AfterFrame();
  return true;
}

}  // namespace m3
