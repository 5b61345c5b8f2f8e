/*
 * Converts float colours to SDL's byte colours, one channel at a time.
 */
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Color.h"

namespace m3 {

// A channel of 0 to 1 as a byte.
inline Uint8 ColorByte(float value) {
  // Rounds rather than truncates: 0.5 gives 127.5, so 128; clamping first keeps out-of-range
  // values from wrapping.
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// Ignores color.a in favour of alpha.
inline SDL_Color ToSdlColor(const Color& color, float alpha) {
  return {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(alpha)};
}

inline SDL_Color ToSdlColor(const Color& color) {
  return ToSdlColor(color, color.a);
}

}  // namespace m3
