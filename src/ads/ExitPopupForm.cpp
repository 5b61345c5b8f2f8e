/*
 * Reshapes the exit popup through its named children, skipping one that is absent; the values are
 * absolute, so a repeated call changes nothing further.
 */
#include "ads/ExitPopupForm.h"

#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace m3 {

void SetCompactExitPopup(GameObject* popup, float headlineY) {
  if (!popup) return;
  if (GameObject* background = popup->FindChild(kExitPopupBackground))
    background->transform().SetLocalScale({1, 0.5f, 0});
  if (GameObject* headline = popup->FindChild(kExitPopupHeadline))
    headline->transform().SetLocalPosition({0, headlineY, 0});
}

}  // namespace m3
