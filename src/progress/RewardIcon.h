#pragma once

namespace m3 {

// The reward screen's icon, which a room above provides: 0 shows gems, 1 a life.
class RewardIcon {
 public:
  virtual void SetIconSprite(int i) = 0;

 protected:
  ~RewardIcon() = default;
};

}  // namespace m3
