#pragma once

#include <string>
#include <string_view>

#include "ads/AdController.h"
#include "backend/headless/RecordingShell.h"
#include "backend/headless/RecordingWebView.h"
#include "backend/headless/ScriptedAdNetwork.h"
#include "platform/Device.h"
#include "platform/ads/AdNetwork.h"
#include "support/TestGameScene.h"
#include "support/TestWorld.h"

namespace m3::test {

// The game scene with both networks scripted, recording web views and a device whose network can
// be cut; the ad controller and the HTML screens start at the first frame.
class AdScene {
 public:
  explicit AdScene(std::string_view levelFile = TestGameScene::MovesLevel(10));
  // The networks and the device go before the world: it must not reach them as it ends.
  ~AdScene();

  TestGameScene& scene() { return scene_; }
  World& world() { return scene_.world(); }
  const LogCapture& log() { return scene_.test().log(); }
  AdController& ads() { return *AdController::controller; }
  Device& device() { return device_; }
  ScriptedAdNetwork& admob() { return admob_; }
  ScriptedAdNetwork& audience() { return audience_; }
  RecordingWebViews& webViews() { return webViews_; }

  void Run(double seconds) { scene_.test().RunFor(seconds); }
  // The last ad of the unit, which must exist.
  const ScriptedAdNetwork::Made& Last(ScriptedAdNetwork& network, const std::string& unit);
  // The record of an ad the game holds.
  const ScriptedAdNetwork::Made& Of(ScriptedAdNetwork& network, const std::shared_ptr<Ad>& ad);
  int Shows(ScriptedAdNetwork& network, const std::string& unit);
  // Answers the last load of the unit and lets the answer reach the game.
  void Fill(ScriptedAdNetwork& network, const std::string& unit, bool filled = true);
  // Answers the last show of the unit, once per kind, and lets the answers reach the game.
  void Answer(ScriptedAdNetwork& network, const std::string& unit,
              std::initializer_list<AdEventKind> kinds);
  // The player leaves the app and comes back.
  void LeaveAndReturn();

 private:
  FreshStore store_;
  TestGameScene scene_;
  RecordingShell shell_;
  Device device_;
  ScriptedAdNetwork admob_;
  ScriptedAdNetwork audience_;
  AdNetworks networks_;
  RecordingWebViews webViews_;
};

}  // namespace m3::test
