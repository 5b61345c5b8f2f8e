/*
 * Simulates short-lived particles on the CPU and turns each into a sprite draw. Play resets the
 * clock and emits a burst; each Update then moves what is alive, removes the expired and emits at
 * the steady rate while playing. Drawing reads the same list and leaves it unchanged.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/World.h"

namespace m3 {

void ParticleSystem::Awake() {
  // Its own sequence, so effects never change the game's random draws.
  const ObjectId id = gameObject().id();
  // The index is shifted into the high half so that a small index and a small generation cannot
  // cancel each other out.
  random_.Seed((static_cast<uint64_t>(id.index) << 32) ^ id.generation ^ 0x9E3779B97F4A7C15ull);
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0;
  // Drops the fraction of a particle left over from an earlier play.
  emissionDebt_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Emit(int count) {
  const Vector3 origin = simulateInWorldSpace ? transform().position() : Vector3{};
  // At the cap the rest of the count is dropped, not emitted later.
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    const float degrees = direction + random_.Range(-spread / 2, spread / 2);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float speed = startSpeed * random_.Range(0.6f, 1.0f);
    particles_.push_back(Particle{origin,
                                  {std::cos(radians) * speed, std::sin(radians) * speed},
                                  0,
                                  startLifetime * random_.Range(0.7f, 1.0f),
                                  random_.Range(0.0f, 360.0f)});
  }
}

void ParticleSystem::SetSortingLayerName(std::string name) {
  sortingLayer_ = SortingLayerIndex(name);
}

void ParticleSystem::Update() {
  const auto dt = static_cast<float>(world().time().deltaTime);
  if (dt <= 0) return;
  const Vector2 gravity = Physics2D::kGravity * gravityModifier;
  for (Particle& particle : particles_) {
    particle.age += dt;
    particle.velocity += gravity * dt;
    particle.position += Vector3(particle.velocity * dt);
  }
  // Removed before Emit below, so the expired free their places under maxParticles in the same
  // frame.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  playTime_ += dt;
  if (!loop && playTime_ >= duration) {
    playing_ = false;
    return;
  }
  emissionDebt_ += emissionRate * dt;
  // The fraction carries over: at 20 a second and 0.016 s a frame the debt grows by 0.32, so the
  // fourth frame reaches 1.28, emits one and keeps 0.28.
  const int due = static_cast<int>(emissionDebt_);
  emissionDebt_ -= static_cast<float>(due);
  Emit(due);
}

void ParticleSystem::CollectWorldDraws(std::vector<WorldDraw>& out) const {
  const Transform& emitter = transform();
  const Vector3 scale = emitter.lossyScale();
  for (const Particle& particle : particles_) {
    const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    // Linear in life: 0.2 with an end factor of 0.3 is 0.13 at half life and 0.06 at the end.
    const float size = startSize * (1 + (endSizeFactor - 1) * life);
    SpriteDraw draw;
    draw.sprite = sprite.get();
    draw.position =
        simulateInWorldSpace ? particle.position : emitter.TransformPoint(particle.position);
    draw.rotation = particle.rotation;
    draw.size =
        simulateInWorldSpace ? Vector2{size, size} : Vector2{size * scale.x, size * scale.y};
    draw.color = startColor;
    // Fades slowly at first: 75% of the alpha is left at half life.
    draw.color.a *= 1 - life * life;
    out.push_back({sortingPosition(), draw.position.z, DrawItem{draw}});
  }
}

}  // namespace m3
