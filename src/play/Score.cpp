/*
 * Adds points to the score, raises the star count and floats a short-lived label where they were
 * earned. The stars are checked before the popup setting, so they count even with labels switched
 * off.
 */
#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Label.h"
#include "play/LevelManager.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

constexpr float kPopupScale = 1 / 1.5f;
constexpr double kPopupSeconds = 0.3;

}  // namespace

void LevelManager::PopupScore(int value, Vector3 pos, int color) {
  Score += value;
  CheckStars();
  if (!showPopupScores) return;

  GameObject* popup = world().Instantiate(popupScore, pos);
  if (!popup) return;
  if (auto* label = popup->GetComponentInChildren<Label>(true)) {
    label->text = std::to_string(value);
    const auto index = static_cast<size_t>(color);
    // The cast turns -1 into a huge index, so the sign is tested first; the label then keeps its
    // own colour.
    if (color >= 0 && index < scoresColors.size()) {
      label->color = scoresColors[index];
      if (index < scoresColorsOutline.size()) label->outlineColor = scoresColorsOutline[index];
    }
  }
  popup->SetParent(world().Find(kScoreCanvas));
  popup->transform().SetLocalScale({kPopupScale, kPopupScale, kPopupScale});
  world().Destroy(popup, kPopupSeconds);
}

void LevelManager::CheckStars() {
  // The tests run in order, so one large gain can climb from 0 to 3 stars in a single call.
  if (Score >= star1 && stars <= 0) stars = 1;
  if (Score >= star2 && stars <= 1) stars = 2;
  if (Score >= star3 && stars <= 2) stars = 3;

  const std::array<std::pair<int32_t, GameObject*>, 3> marks{
      {{star1, star1Anim.get()}, {star2, star2Anim.get()}, {star3, star3Anim.get()}}};
  for (const auto& [threshold, mark] : marks) {
    if (Score < threshold || !mark) continue;
    // This loop runs at each gain, but the sound plays only when a mark is turned on.
    if (!mark->activeSelf()) SoundBase::Play(&SoundBase::getStarIngr);
    mark->SetActive(true);
  }
}

}  // namespace m3
