/*
 * Places the game's box in the window and maps pointer positions into it.
 */
#include "backend/sdl/GameArea.h"

#include <cmath>

namespace m3 {

// A 1920 by 1080 drawable at 9:16 has a full width of 607.5, rounded to 608, so x is 656 and y is
// 0. A size or aspect of zero or less gives an empty area.
GameArea FitGameArea(int drawableWidth, int drawableHeight, float aspect) {
  if (drawableWidth <= 0 || drawableHeight <= 0 || aspect <= 0) return {};
  const double fullWidth = static_cast<double>(drawableHeight) * aspect;
  GameArea area;
  if (fullWidth <= drawableWidth) {
    area.width = static_cast<int>(std::lround(fullWidth));
    area.height = drawableHeight;
  } else {
    area.width = drawableWidth;
    area.height = static_cast<int>(std::lround(drawableWidth / static_cast<double>(aspect)));
  }
  area.x = (drawableWidth - area.width) / 2;
  area.y = (drawableHeight - area.height) / 2;
  return area;
}

Vector2 WindowToGameArea(Vector2 windowPoint, Vector2 windowPoints, Vector2 drawablePixels,
                         const GameArea& area) {
  // A window without size gets a scale of 1 instead of a division by zero.
  const float scaleX = windowPoints.x > 0 ? drawablePixels.x / windowPoints.x : 1;
  const float scaleY = windowPoints.y > 0 ? drawablePixels.y / windowPoints.y : 1;
  return {windowPoint.x * scaleX - static_cast<float>(area.x),
          windowPoint.y * scaleY - static_cast<float>(area.y)};
}

}  // namespace m3
