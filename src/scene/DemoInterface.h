#pragma once

#include <functional>

#include "platform/Ref.h"
#include "platform/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Label.h"

namespace m3 {

// The labels of the demo that change while it runs.
struct DemoLabels {
  Ref<Label> time;
  Ref<Label> rate;
  Ref<Label> presses;
};

// The demo's interface on one canvas: title, counters, the board's coordinates and the button,
// which calls `onPress` when clicked. It holds 30 labels.
DemoLabels BuildDemoInterface(World& world, const SpriteLibrary& sprites,
                              std::function<void()> onPress);

}  // namespace m3
