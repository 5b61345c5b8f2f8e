#pragma once

#include "platform/render/Sprite.h"

namespace m3::test {

// The art kit at a small size, painted once: the art is the same for every test.
const SpriteLibrary& PaintedArt();

}  // namespace m3::test
