#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector.h"

namespace m3 {

struct MatchState;

// A rocket standing in the scene that climbs the first column as soon as it is shown, destroying
// one entry of the column a frame from the bottom up; a cascade follows and it hides again.
class Rocket : public Component {
 public:
  // The board it climbs; without one (or once its level is gone) showing it does nothing.
  void WorkFor(MatchState& board);
  Routine RocketMoving(Vector3 end, float time);

 protected:
  void OnEnable() override;

 private:
  MatchState* Board() const;

  MatchState* board_ = nullptr;
  Ref<Component> boardHost_;
};

}  // namespace m3
