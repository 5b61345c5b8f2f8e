#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/DrawList.h"

namespace m3 {

// What the renderer compares between frames, to skip work that would draw the same pixels.
bool SameCamera(const CameraView& a, const CameraView& b);
bool SameDraw(const DrawItem& a, const DrawItem& b);
// Everything the frame shows.
bool SameDrawList(const DrawList& a, const DrawList& b);
// How many draws at the start of `now` are sprites drawn exactly as at the start of `before`.
size_t UnchangedSprites(const std::vector<DrawItem>& now, const std::vector<DrawItem>& before);

}  // namespace m3
