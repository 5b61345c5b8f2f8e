#pragma once

#include "match/Item.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector.h"

namespace m3 {

class BattleListener;
class ParticleSystem;
class SpriteRenderer;

// A bonus flower of the controller's pool: it flies from where it is sent to a random plain piece
// and turns it striped. It is busy while its sprite renderer is enabled.
class Flower : public Component {
 public:
  Ref<Item> item;  // the piece it flies to

  // The level whose touch lock it waits for and releases: its pool's. Without one a flight ends
  // at once.
  void WorkFor(BattleListener& level);

  // Busy from now on; the piece is picked once input is free, not now.
  void StartFly(Vector3 pos1, bool directFly);
  Routine FlyCor(Vector3 pos1, bool directFly);
  // Arrival: the flower is free again, its piece takes its striped kind and input is released.
  void AnimCallBack();

 protected:
  void Start() override;
  void Update() override;

 private:
  SpriteRenderer* Renderer() const;
  ParticleSystem* Particles() const;
  // No flight or the end of one: the trail stops and the flower is free.
  void Rest();
  // The level, while its controller exists.
  BattleListener* Level() const;

  BattleListener* level_ = nullptr;
  Ref<Component> levelHost_;
};

}  // namespace m3
