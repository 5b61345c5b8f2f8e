#include "menus/ProgressBarScript.h"

#include <cstdint>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"

namespace m3 {

namespace {

// The marker's share of the bar, in whole per cent of the top star's score. Widened so a large
// score cannot overflow.
int64_t Percent(int32_t score, int32_t top) {
  return static_cast<int64_t>(score) * 100 / top;
}

void PlaceMarker(const Ref<GameObject>& marker, float width, int64_t percent) {
  if (!marker) return;
  Vector3 local = marker->transform().localPosition();
  local.x = width * static_cast<float>(percent) / 100 - width / 2;
  local.z = 0;
  marker->transform().SetLocalPosition(local);
}

}  // namespace

void ProgressBarScript::OnEnable() {
  Instance = this;
  slider = gameObject().GetComponent<UiImage>();
  maxWidth = 1;
  ResetBar();
  PrepareStars();
}

float ProgressBarScript::fill() const {
  return slider ? slider->fillAmount() : 0;
}

void ProgressBarScript::SetFill(float amount) {
  if (slider) slider->SetFillAmount(amount);
}

void ProgressBarScript::UpdateDisplay(float x) {
  SetFill(maxWidth * x);
}

void ProgressBarScript::AddValue(float x) {
  SetFill(((fill() * 100) / maxWidth) / 100 + x);
}

bool ProgressBarScript::IsFull() {
  if (fill() < maxWidth) return false;
  ResetBar();
  return true;
}

void ProgressBarScript::ResetBar() {
  SetFill(0);
}

void ProgressBarScript::PrepareStars() {
  const LevelManager* level = LevelManager::THIS.get();
  const auto* bar = gameObject().GetComponent<RectTransform>();
  // A level without a top star score has no scale to place the markers on: they stay where the
  // scene put them.
  if (level && bar && level->star3 != 0) {
    const float width = bar->rect().width;
    PlaceMarker(stars[0], width, Percent(level->star1, level->star3));
    PlaceMarker(stars[1], width, Percent(level->star2, level->star3));
  }
  for (const Ref<GameObject>& marker : stars) {
    if (GameObject* reached = marker ? marker->GetChild(0) : nullptr) reached->SetActive(false);
  }
}

}  // namespace m3
