#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "progress/BoostType.h"

namespace m3 {

class GameObject;
class Label;

// A boost button, before a level (on the level-start menu) or in the level's boost bar. Its count
// is the stored one; with none left its plus sign shows and a press opens the boost shop.
class BoostIcon : public Component {
 public:
  // The button's parts, found by path under it.
  static constexpr const char* kCheckPath = "Indicator/Image/Check";
  static constexpr const char* kCountPath = "Indicator/Image/Count";
  static constexpr const char* kIndicator = "Indicator";
  static constexpr const char* kPlus = "Plus";
  static constexpr const char* kLock = "Lock";

  Ref<Label> boostCount;  // shows the stored count
  BoostType type = BoostType::None;
  bool check = false;  // a pre-level boost has been picked here

  // The button's press.
  void ActivateBoost();
  // The level-start menu clears its picks each time it opens.
  void InitBoost();
  void Check();
  void UnCheckBoost();
  void LockBoost();
  void UnLockBoost();
  bool IsLocked() const;
  int BoostCount() const;
  void OpenBoostShop(BoostType boostType);
  void ShowPlus(bool show);

 protected:
  void OnEnable() override;

 private:
  void Update() override;
  void ShowChild(const char* path, bool shown);
};

}  // namespace m3
