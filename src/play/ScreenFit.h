#pragma once

namespace m3 {

// The aspect a tall screen's camera is forced to: 18.5 : 38.
inline constexpr float kTallScreenAspect = 0.4864865f;

// The screen's ratio, height over width, rounded to two decimals the way the layouts were chosen:
// the single-precision ratio rounded in double precision, ties to the even digit, back to single.
float RoundedScreenRatio(float width, float height);

}  // namespace m3
