#pragma once

#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace m3::art {

// The pictures of the house-ad pages shipped with the game, each named as its page
// ("crosspromo" goes with "crosspromo.html").
struct WebPagePicture {
  std::string name;
  Image image;
};

std::vector<WebPagePicture> PaintWebPagePictures();

}  // namespace m3::art
