/*
 * Keeps the player's gems, coins, lives and boost stock. Gems, coins and lives are held in fields
 * and saved after each change through SaveInt, while boost counts are read from the store when
 * needed. When the object is disabled or destroyed or the game is paused, SaveLeaving stores the
 * lives, the life timer and the local time together, so that the time away can be worked out
 * later.
 */
#include "progress/InitScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "analytics/AnalyticsIntegration.h"
#include "platform/Log.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "progress/LocalDateTime.h"
#include "sound/SoundBase.h"

namespace m3 {

void InitScript::Awake() {
  Instance = this;
}

void InitScript::SaveInt(std::string_view key, int value) {
  Store& store = world().store();
  store.SetInt(key, value);
  store.Save();
}

void InitScript::AddGems(int count) {
  Gems += count;
  SaveInt("Gems", Gems);
}

void InitScript::SpendGems(int count) {
  SoundBase::Play(&SoundBase::cash);
  Gems -= count;
  SaveInt("Gems", Gems);
}

void InitScript::AddCoins(int amount) {
  Coins += amount;
  SaveInt("Coins", Coins);
}

void InitScript::SpendCoins(int amount) {
  SoundBase::Play(&SoundBase::cash);
  Coins -= amount;
  SaveInt("Coins", Coins);
}

void InitScript::AddLife(int count) {
  // The cap limits the gain: with 4 lives and a cap of 5, adding 3 gives 5.
  Lifes = std::min(Lifes + count, CapOfLife);
  SaveInt("Lifes", Lifes);
}

int InitScript::GetLife() {
  // Only an excess is written back, so an ordinary read does not touch the store.
  if (Lifes > CapOfLife) {
    Lifes = CapOfLife;
    SaveInt("Lifes", Lifes);
  }
  return Lifes;
}

void InitScript::SpendLife(int count) {
  if (Lifes < 1) return;
  Lifes -= count;
  SaveInt("Lifes", Lifes);
}

void InitScript::RestoreLifes() {
  Lifes = CapOfLife;
  SaveInt("Lifes", Lifes);
}

void InitScript::BuyBoost(BoostType boostType, int /*price*/, int count) {
  // The count is the new total, not an amount to add: with 3 in stock and 2 gained, AddBoost
  // passes 5.
  SaveInt(BoostTypeName(boostType), count);
}

void InitScript::AddBoost(BoostType type, int boostCount) {
  const int count = world().store().GetInt(BoostTypeName(type));
  Log::Write(fmt::format("currently booster counter - {}", count));
  Log::Write(fmt::format("New booster counter - {}", count + boostCount));
  BuyBoost(type, 0, count + boostCount);
}

void InitScript::SpendBoost(BoostType boostType) {
  SaveInt(BoostTypeName(boostType), world().store().GetInt(BoostTypeName(boostType)) - 1);
}

void InitScript::SaveLevelStarsCount(int level, int starsCount) {
  Log::Write(fmt::format("Stars count {} of level {} saved.", starsCount, level));
  world().store().SetInt(GetLevelKey(level), starsCount);
}

std::string InitScript::GetLevelKey(int number) {
  // Padded to three digits, so level 7 gives "Level.007.StarsCount". Stars are stored under this
  // key, and another format would hide those already saved.
  return fmt::format("Level.{:03}.StarsCount", number);
}

std::string InitScript::GetScoreKey(int number) {
  return fmt::format("Score{}", number);
}

void InitScript::PurchaseSucceded() {
  AddGems(waitedPurchaseGems);
  // Cleared once credited, so a repeated call does not add the same gems again.
  waitedPurchaseGems = 0;
}

void InitScript::ShowRate() {
  SetShown(rate, true);
  if (AnalyticsIntegration::instance)
    AnalyticsIntegration::instance->RateUS(std::to_string(world().store().GetInt("OpenLevel")));
}

void InitScript::ShowRewardScreen() {
  SetShown(CanvasUI, true);
}

void InitScript::HideRewardScreen() {
  SetShown(CanvasUI, false);
}

// The map's and the daily prize's events are wired by the scene, so there is nothing to
// unsubscribe here.
void InitScript::OnDisable() {
  SaveLeaving(true);
}

void InitScript::OnDestroy() {
  SaveLeaving(true);
}

void InitScript::OnApplicationPause(bool paused) {
  // The time away is picked up by the life timer on resuming.
  if (paused) SaveLeaving(false);
}

void InitScript::SaveLeaving(bool withTimer) {
  Store& store = world().store();
  // On a pause the timer is written only while above zero, so a spent timer does not overwrite the
  // stored value; the other two paths write it regardless.
  if (withTimer || RestLifeTimer > 0) store.SetFloat("RestLifeTimer", RestLifeTimer);
  store.SetInt("Lifes", Lifes);
  DateOfExit = LocalDateTimeText(localClock());
  store.SetString("DateOfExit", DateOfExit);
  store.Save();
}

}  // namespace m3
