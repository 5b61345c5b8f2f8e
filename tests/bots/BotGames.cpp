/*
 * Plays one shipped level to its end with a bot chosen by name and reports the result. If starting
 * the level, making the bot or playing fails, the caller gets a default BotGame and must read the
 * reason in the error string.
 */
#include "bots/BotGames.h"

#include <filesystem>
#include <memory>

#include "bots/Bot.h"
#include "bots/BotPlayer.h"
#include "platform/Resources.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"
#include "support/TestWorld.h"

namespace m3::test {

namespace {

const std::filesystem::path kAssets =
    std::filesystem::path(__FILE__).parent_path() / "../../assets";
// Far more than any shipped level allows: a timed level spends at least a second per move.
constexpr int kMostMoves = 400;

}  // namespace

BotGame PlayShippedLevel(int number, std::string_view bot, uint64_t gameSeed, uint64_t botSeed,
                         std::string& error) {
  // The scenario holds pointers to the store and the resources, so both are declared before it and
  // destroyed after it.
  FreshStore store;
  Resources resources(kAssets);
  Scenario scenario(gameSeed, Services{.store = &store.store(), .resources = &resources});
  if (!scenario.Start(number, error)) return {};
  const std::unique_ptr<Bot> chooser = MakeBot(bot, botSeed);
  if (!chooser) {
    error = "no bot \"" + std::string(bot) + "\"";
    return {};
  }
  BotPlayer player(scenario, *chooser);
  if (!player.Play(kMostMoves, {}, error)) return {};
  return {scenario.level().gameStatus() == GameState::Win, player.moves(), LevelManager::Score};
}

}  // namespace m3::test
