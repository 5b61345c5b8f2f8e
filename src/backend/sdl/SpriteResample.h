#pragma once

#include <cstddef>

#include "platform/render/Image.h"

namespace m3 {

// How a sprite looks on screen, in whole pixels and whole degrees.
struct SpriteLook {
  int width = 0;  // the sprite's drawn size before turning
  int height = 0;
  int degrees = 0;  // counter-clockwise on screen, 0 to 359
  bool mirrorX = false;
  bool mirrorY = false;

  friend bool operator==(const SpriteLook&, const SpriteLook&) = default;
};

// The image mirrored, sized and turned about its centre, on a transparent square big enough to
// hold it (its centre is the image's centre). Filtered, so edges stay smooth; an untransformed
// look at the image's own size is an exact copy.
Image ResampleSprite(const Image& source, const SpriteLook& look);

// The smallest part of an image that holds every pixel not fully transparent, and where it was.
struct CroppedImage {
  Image image;  // empty when every pixel is transparent
  int x = 0;
  int y = 0;
};
CroppedImage CropToCover(const Image& image);

}  // namespace m3
