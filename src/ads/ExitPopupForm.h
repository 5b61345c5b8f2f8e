#pragma once

namespace m3 {

class GameObject;

// The exit popup without its HTML ad: the background folds to half its height and the headline
// comes down to `headlineY` above the centre, so the buttons sit right under it.
void SetCompactExitPopup(GameObject* popup, float headlineY);

}  // namespace m3
