#pragma once

#include "platform/ads/AdRequest.h"

namespace m3 {

// The request of the components that ask with a keyword: "game" only.
AdRequest KeywordRequest();

// GoogleMobileAdsScript's request: the keyword, not child-directed, the background colour
// extra. It names no gender and no birthday: the game knows neither and sends no made-up ones.
AdRequest TargetedRequest();

}  // namespace m3
