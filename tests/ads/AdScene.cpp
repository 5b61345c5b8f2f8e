/*
 * Wires a game scene to scripted ads, a device and recording web views, and gives tests short
 * calls to answer ads in the game's place of a real network. The world is built first, then handed
 * the services, then run one frame so that the code under test starts with them in place. Helpers
 * that send an answer end with one frame, so a test can check its effect at once.
 */
#include "ads/AdScene.h"

#include <gtest/gtest.h>

namespace m3::test {

AdScene::AdScene(std::string_view levelFile)
    : scene_(store_.store(), levelFile),
      device_(store_.folder() / "assets", store_.folder() / "data", shell_),
      admob_(world().mainThread()),
      audience_(world().mainThread(), false),
      networks_{&admob_, &audience_} {
  // Works on a copy of the current services, so those not named here stay as the world set them.
  Services services = world().services();
  services.ads = &networks_;
  services.device = &device_;
  services.webViews = &webViews_;
  world().SetServices(services);
  scene_.test().RunFrames(1);
}

AdScene::~AdScene() {
  // Members are destroyed in reverse order, web views, networks and device before the scene, so
  // the world's pointers are cleared first.
  Services services = world().services();
  services.ads = nullptr;
  services.device = nullptr;
  services.webViews = nullptr;
  world().SetServices(services);
}

const ScriptedAdNetwork::Made& AdScene::Last(ScriptedAdNetwork& network, const std::string& unit) {
  const ScriptedAdNetwork::Made* made = network.Last(unit);
  EXPECT_NE(made, nullptr) << unit;
  return *made;
}

const ScriptedAdNetwork::Made& AdScene::Of(ScriptedAdNetwork& network,
                                           const std::shared_ptr<Ad>& ad) {
  // Matches the ad object itself, not its unit, so two ads of one unit are told apart.
  for (const auto& made : network.made())
    if (made.ad == ad) return made;
  ADD_FAILURE() << "an ad the network did not make";
  return network.made().front();
}

// Sums over the ads made for the unit, not just the last: one shown once and another shown twice
// give 3.
int AdScene::Shows(ScriptedAdNetwork& network, const std::string& unit) {
  int shows = 0;
  for (const auto& made : network.made())
    if (made.ad->unitId() == unit)
      for (const auto& call : made.log->calls)
        shows += call.kind == ScriptedAdCall::Kind::Show;
  return shows;
}

void AdScene::Fill(ScriptedAdNetwork& network, const std::string& unit, bool filled) {
  ScriptedAdNetwork::FinishLoad(Last(network, unit), filled);
  scene_.test().RunFrames(1);
}

void AdScene::Answer(ScriptedAdNetwork& network, const std::string& unit,
                     std::initializer_list<AdEventKind> kinds) {
  // All kinds are sent before the single frame below.
  for (const AdEventKind kind : kinds)
    ScriptedAdNetwork::Answer(Last(network, unit), kind);
  scene_.test().RunFrames(1);
}

void AdScene::LeaveAndReturn() {
  world().SendApplicationPause(true);
  world().SendApplicationPause(false);
  scene_.test().RunFrames(1);
}

}  // namespace m3::test
