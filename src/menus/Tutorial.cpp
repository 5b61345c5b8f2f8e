/*
 * Next and Back step the index freely, and ShowCurrent brings it back into range.
 */
#include "menus/Tutorial.h"

#include <algorithm>

#include "platform/ui/UiImage.h"

namespace m3 {

void Tutorial::OnEnable() {
  i = 0;
  ShowCurrent();
}

void Tutorial::Next() {
  ++i;
  ShowCurrent();
}

void Tutorial::Back() {
  --i;
  ShowCurrent();
}

void Tutorial::ShowCurrent() {
  if (sprites.empty()) return;
  // With three pictures, Next on the last makes 3, clamped to 2. An empty list must return
  // earlier, as the upper bound would be -1.
  i = std::clamp(i, 0, static_cast<int>(sprites.size()) - 1);
  if (!image) return;
  image->sprite = sprites[static_cast<size_t>(i)];
  image->SetNativeSize();
}

}  // namespace m3
