#include "menus/AnalyticsSwitch.h"

#include "analytics/AnalyticsIntegration.h"
#include "platform/GameObject.h"
#include "platform/Store.h"
#include "platform/World.h"

namespace m3 {

namespace {

bool AnalyticsOn(const Store& store) {
  return store.GetInt(AnalyticsIntegration::kOnKey, 1) != 0;
}

}  // namespace

void AnalyticsSwitch::OnEnable() {
  ShowMarker();
}

void AnalyticsSwitch::Toggle() {
  Store& store = world().store();
  store.SetInt(AnalyticsIntegration::kOnKey, AnalyticsOn(store) ? 0 : 1);
  store.Save();
  ShowMarker();
}

void AnalyticsSwitch::ShowMarker() {
  if (offMarker) offMarker->SetActive(!AnalyticsOn(world().store()));
}

}  // namespace m3
