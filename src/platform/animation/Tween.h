#pragma once

#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Vector.h"
#include "platform/animation/Ease.h"

namespace m3 {

class GameObject;

// Restart: every cycle runs from the start value to the end value; PingPong: every other cycle
// runs back.
enum class LoopType { Restart, PingPong };

// A timed change of one property of the object it lives on, so it ends with that object. Made
// through the static helpers, which take the start value from the object at once; it moves from
// the next frame on, in scaled time, and does nothing while the object is hidden. Starting a
// tween of a property replaces the one running on it (without its completion). The helpers reuse
// a finished tween of the object, so a reference is for setting a tween up, not for keeping.
class Tween : public Component {
  struct Key {
    explicit Key() = default;
  };

 public:
  static constexpr int kForever = -1;

  explicit Tween(Key) {}

  static Tween& MoveLocalX(GameObject& target, float to, float seconds);
  static Tween& MoveLocalY(GameObject& target, float to, float seconds);
  static Tween& Scale(GameObject& target, Vector3 to, float seconds);
  static Tween& Scale(GameObject& target, float to, float seconds);
  // Every tween of the object stops where it is, without completion.
  static void Cancel(GameObject& target);
  static bool IsTweening(const GameObject& target);

  // The number of cycles in all: kForever (any negative count) repeats without end; 0 counts as 1.
  Tween& SetLoops(int cycles, LoopType type = LoopType::Restart);
  Tween& SetEase(Ease ease);
  // Called once, after the last cycle has set the final value. A tween without duration ends at
  // its first step, even when it was to repeat forever.
  Tween& OnComplete(std::function<void()> callback);

  bool running() const { return running_; }

 protected:
  void Update() override;

 private:
  enum class Property { LocalX, LocalY, Scale };

  static Tween& Begin(GameObject& target, Property property, Vector3 to, float seconds);
  Vector3 Read() const;
  void Write(Vector3 value);
  void Finish();

  Property property_ = Property::LocalX;
  Vector3 from_;
  Vector3 to_;
  double duration_ = 0;
  double elapsed_ = 0;
  int cycles_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::Linear;
  std::function<void()> onComplete_;
  int64_t startFrame_ = 0;
  bool running_ = false;
};

}  // namespace m3
