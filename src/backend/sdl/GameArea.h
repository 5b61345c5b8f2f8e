#pragma once

#include "platform/Vector.h"

namespace m3 {

// The part of the window the game draws in, in drawable pixels: the largest box of the game's
// aspect that fits, centred, with bars on the other sides.
struct GameArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  friend bool operator==(const GameArea&, const GameArea&) = default;
};

// The game is portrait, 9 by 16.
inline constexpr float kGameAspect = 540.0f / 960.0f;

GameArea FitGameArea(int drawableWidth, int drawableHeight, float aspect = kGameAspect);

// A pointer position in window points to game-area pixels. On a high-DPI screen the drawable has
// more pixels than the window has points; positions in the bars fall outside the area.
Vector2 WindowToGameArea(Vector2 windowPoint, Vector2 windowPoints, Vector2 drawablePixels,
                         const GameArea& area);

// The window as input sees it: its size in points, its drawable in pixels and the game area.
struct WindowGeometry {
  Vector2 points;
  Vector2 pixels;
  GameArea area;

  Vector2 ToGameArea(Vector2 windowPoint) const {
    return WindowToGameArea(windowPoint, points, pixels, area);
  }
};

}  // namespace m3
