/*
 * Adds a particle system set up from a Burst to the host and returns it, so a caller can set what
 * Burst does not carry. Each call adds another component, so one host can hold several bursts.
 */
#include "scene/ParticleBurst.h"

#include "platform/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace m3 {

namespace {

// Above the pieces and the effects' flashes.
constexpr int kSparkOrder = 8;

}  // namespace

ParticleSystem& AddBurst(GameObject& host, const Burst& burst) {
  auto& particles = host.AddComponent<ParticleSystem>();
  particles.sprite = burst.sprite;
  particles.startColor = burst.color;
  particles.burstCount = burst.count;
  particles.startSpeed = burst.speed;
  particles.startSize = burst.size;
  particles.startLifetime = burst.lifetime;
  particles.direction = burst.direction;
  particles.spread = burst.spread;
  particles.gravityModifier = burst.gravity;
  // Follows the particles' lifetime, so 0.5 gives both.
  particles.duration = burst.lifetime;
  particles.sortingOrder = kSparkOrder;
  particles.playOnAwake = burst.playOnAwake;
  return particles;
}

}  // namespace m3
