#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "bots/Bot.h"
#include "platform/World.h"

namespace m3 {

class GameObject;
class LevelManager;
class Scenario;

// A bot playing the level of a running game (the desktop's) as a player's pointer would: once the
// board has been still a moment it drags the piece of the bot's first choice, through the world's
// input queue where the mouse's events go, so the game and its recording see an ordinary player.
// A swap the game refuses gives the bot's next choice a turn; with none left, the next swap that
// lines up. It closes the first-time screens and a full-screen house ad as soon as it can be
// closed (a video once it has run out), gives up at the offer to continue, and calls `done` a
// second after the level has its result. One that pays to continue buys the first continue of a
// level instead, with gems from the gem shop's videos while it has too few.
class AutoPlayer {
 public:
  AutoPlayer(World& world, std::unique_ptr<Bot> bot, std::function<void()> done,
             bool paysToContinue = false);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // After each frame: queues what the next frame takes in.
  void AfterFrame();

 private:
  void Press(const GameObject* button);
  bool DragNextChoice(LevelManager& level);
  // True while a full-screen house ad is up: its close is pressed once it can be.
  bool CloseHouseAd();
  // True while it is busy with the shop and the reward that pay for a continue.
  bool PayForContinue();

  World& world_;
  std::unique_ptr<Bot> bot_;
  std::function<void()> done_;
  std::unique_ptr<Scenario> view_;
  LevelManager* viewed_ = nullptr;
  // Pointer events still to come, one a frame.
  std::deque<InputEvent> script_;
  int stillFrames_ = 0;
  int resultFrames_ = 0;
  int32_t triedAtMove_ = -1;  // the accepted moves when the tries below began
  size_t tries_ = 0;
  bool paysToContinue_;
  bool offered_ = false;    // the level came to the offer to continue
  bool continued_ = false;  // and went on after it
  bool watching_ = false;   // the gem shop's video, until its reward closes the shop
};

}  // namespace m3
