/*
 * Flips the analytics sender's setting and then redraws the "off" marker from what the sender
 * reports; without a sender both the setting and the marker stay as they are.
 */
#include "menus/AnalyticsSwitch.h"

#include "analytics/AnalyticsIntegration.h"
#include "platform/GameObject.h"

namespace m3 {

void AnalyticsSwitch::OnEnable() {
  ShowMarker();
}

void AnalyticsSwitch::Toggle() {
  AnalyticsIntegration* sender = AnalyticsIntegration::instance.get();
  if (!sender) return;
  sender->SetEnabled(!sender->enabled());
  ShowMarker();
}

void AnalyticsSwitch::ShowMarker() {
  const AnalyticsIntegration* sender = AnalyticsIntegration::instance.get();
  if (offMarker && sender) offMarker->SetActive(!sender->enabled());
}

}  // namespace m3
