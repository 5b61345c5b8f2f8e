#include "backend/sdl/DrawListCompare.h"

#include <cstdint>

namespace m3 {

namespace {

bool SameText(const TextDraw& a, const TextDraw& b) {
  return a.text == b.text && a.box == b.box && a.fontSize == b.fontSize && a.color == b.color &&
         a.outline == b.outline && a.alignment == b.alignment && a.wrap == b.wrap;
}

}  // namespace

bool SamePixels(const PixelDraw& now, const PixelDraw& before) {
  if (before.provisional || now.sprite != before.sprite || now.look != before.look ||
      now.x != before.x || now.y != before.y || now.color != before.color ||
      now.fill != before.fill || now.fillSteps != before.fillSteps ||
      (now.text == nullptr) != (before.text == nullptr)) {
    return false;
  }
  return !now.text || SameText(*now.text, *before.text);
}

namespace {

// Past this many separate areas, drawing their union costs less than drawing each.
constexpr size_t kMostAreas = 32;

int64_t Pixels(const SDL_Rect& rect) {
  return static_cast<int64_t>(rect.w) * rect.h;
}

// Areas that overlap are drawn as one where their union costs no more than both: side by side
// they merge, but two pieces that touch at a corner stay apart rather than redraw the two beside
// them. Each area is drawn whole from the bottom up, so where two still overlap the pixels come
// out the same.
void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect rect) {
  if (rect.w <= 0 || rect.h <= 0) return;
  for (size_t i = 0; i < areas.size();) {
    SDL_Rect both{};
    SDL_UnionRect(&areas[i], &rect, &both);
    if (!SDL_HasIntersection(&areas[i], &rect) || Pixels(both) > Pixels(areas[i]) + Pixels(rect)) {
      ++i;
      continue;
    }
    rect = both;
    areas[i] = areas.back();
    areas.pop_back();
    i = 0;
  }
  areas.push_back(rect);
}

}  // namespace

void ChangedAreas(std::span<PixelDraw> now, std::span<const PixelDraw> before,
                  const std::function<void(PixelDraw&)>& measure, std::vector<SDL_Rect>& out) {
  out.clear();
  auto changed = [&](PixelDraw& draw) {
    if (draw.text) measure(draw);
    AddArea(out, draw.bounds);
  };
  auto same = [&](size_t i, size_t j) {
    if (!SamePixels(now[i], before[j])) return false;
    now[i].bounds = before[j].bounds;
    return true;
  };
  if (now.size() == before.size()) {
    // Most likely the same draws, each compared with its own.
    for (size_t i = 0; i < now.size(); ++i) {
      if (same(i, i)) continue;
      changed(now[i]);
      AddArea(out, before[i].bounds);
    }
  } else {
    // Draws came or went: what lies between the same start and the same end changed.
    size_t start = 0;
    while (start < now.size() && start < before.size() && same(start, start))
      ++start;
    size_t end = now.size();
    size_t beforeEnd = before.size();
    while (end > start && beforeEnd > start && same(end - 1, beforeEnd - 1)) {
      --end;
      --beforeEnd;
    }
    for (size_t i = start; i < end; ++i)
      changed(now[i]);
    for (size_t i = start; i < beforeEnd; ++i)
      AddArea(out, before[i].bounds);
  }
  if (out.size() <= kMostAreas) return;
  SDL_Rect all = out.front();
  for (const SDL_Rect& rect : out)
    SDL_UnionRect(&all, &rect, &all);
  out.assign(1, all);
}

}  // namespace m3
