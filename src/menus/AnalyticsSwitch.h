#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

class GameObject;

// The settings menu's analytics switch: it turns the sender's stored setting on and off, and its
// "off" marker shows while analytics are off.
class AnalyticsSwitch : public Component {
 public:
  Ref<GameObject> offMarker;

  void Toggle();

 protected:
  void OnEnable() override;

 private:
  void ShowMarker();
};

}  // namespace m3
