/*
 * Builds the requests that go with AdMob loads, a fresh one on each call.
 */
#include "ads/AdRequests.h"

namespace m3 {

AdRequest KeywordRequest() {
  return AdRequestBuilder().AddKeyword("game").Build();
}

AdRequest TargetedRequest() {
  return AdRequestBuilder()
      .AddKeyword("game")
      .TagForChildDirectedTreatment(false)
      .AddExtra("color_bg", "9B30FF")
      .Build();
}

}  // namespace m3
