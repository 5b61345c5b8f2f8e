#pragma once

#include <memory>

#include "platform/animation/AnimatorController.h"

namespace m3 {

// The states behind a piece's animator parameters: "appear" (the default, ending in
// SetAppeared), "destroy" (ending in SetAnimationDestroyingFinished), "disAppear", "tip", a
// package's idle, and the resting "idle". Shared by every piece.
std::shared_ptr<const AnimatorController> PieceAnimatorController();

}  // namespace m3
