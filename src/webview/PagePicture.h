#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace m3 {

// A page's picture from its bytes, PNG or JPEG by their signatures (not by the name, since a
// shipped picture keeps the ".jpg" name whatever it holds). Nullopt, with a log line naming it,
// when it is neither or broken.
std::optional<Image> DecodePicture(std::string_view bytes, const std::string& name);

// A baseline JPEG of the image at quality 1..100, its transparency flattened onto white.
std::string EncodeJpeg(const Image& image, int quality);

}  // namespace m3
