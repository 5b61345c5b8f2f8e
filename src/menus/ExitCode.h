#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace m3 {

class GameObject;
class SceneLoad;
class UiImage;
class WebViewPopupExit;

// The main menu: the play button slides in, the back key asks whether to leave (with the HTML
// exit ad when HTML ads are on), and play loads the game scene behind a loading bar.
class ExitCode : public Component {
 public:
  Ref<GameObject> AlertPopup;
  Ref<WebViewPopupExit> popupView;  // may be absent
  std::string moreGamesUrl;
  Ref<GameObject> loadingScreen;
  Ref<UiImage> bar;
  Ref<GameObject> playButton;
  Ref<GameObject> Players;
  std::shared_ptr<const SceneLoad> async;

  void ShowPopup();
  void ClosePopup();
  void GoToMap();
  void MoreGames();
  Routine LoadALevel(std::string levelName);
  void ButtonAnim() {}

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace m3
