#pragma once

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace m3 {

class GameObject;
class ParticleSystem;

// A burst of particles of the effects, drawn over the pieces.
struct Burst {
  SpriteRef sprite;
  Color color;
  int count = 10;
  float speed = 2;
  float size = 0.2f;
  float lifetime = 0.5f;
  float direction = 90;
  float spread = 360;
  float gravity = 0;
  bool playOnAwake = true;
};

ParticleSystem& AddBurst(GameObject& host, const Burst& burst);

}  // namespace m3
