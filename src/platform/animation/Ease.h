#pragma once

namespace m3 {

// How a tween's progress turns into motion.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

// The eased progress for a progress from 0 to 1; every ease maps 0 to 0 and 1 to 1. OutBack
// overshoots the end a little before settling.
float ApplyEase(Ease ease, float progress);

}  // namespace m3
