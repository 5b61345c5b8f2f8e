#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "backend/sdl/SpriteResample.h"
#include "platform/render/DrawList.h"

namespace m3 {

// One draw as it lands on the window's pixels: places and sizes rounded as the renderer rounds
// them and colours in bytes, so motion under a pixel compares the same.
struct PixelDraw {
  const Sprite* sprite = nullptr;  // none for text and plain rectangles
  const TextDraw* text = nullptr;  // text compares by what it says and how
  SpriteLook look;
  int x = 0;  // upright: the left and top edges; turned: the centre, in half pixels
  int y = 0;
  uint32_t color = 0;  // r, g, b, a bytes
  int fill = -1;       // the fill method, -1 for none
  int fillSteps = 0;   // the amount shown, in 1024ths
  // Drawn some other way than it will be once its look is made: it is drawn again next frame.
  bool provisional = false;

  // Not compared: they follow from the above.
  SDL_Rect bounds{};  // the pixels it may touch; for text known once measured or drawn
  Vector2 anchor;     // the draw's position in pixels
  Vector2 pixelsPerUnit;
  Vector2 center;  // the sprite's middle in pixels
  const DrawItem* item = nullptr;
};

bool SamePixels(const PixelDraw& now, const PixelDraw& before);

// The pixels where `now` may differ from `before`, as areas that overlap little (none when
// nothing changed): the bounds of the draws that changed, came or went. Unchanged draws take
// their bounds from `before`; `measure` gives a changed text draw its bounds.
void ChangedAreas(std::span<PixelDraw> now, std::span<const PixelDraw> before,
                  const std::function<void(PixelDraw&)>& measure, std::vector<SDL_Rect>& out);

}  // namespace m3
