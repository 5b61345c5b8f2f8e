#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Sorting.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace m3 {

// Sparks, stars and trails: particles emitted in bursts or at a rate, moved by their speed and by
// gravity, fading and shrinking over their life. Simulated with the scaled frame time.
class ParticleSystem : public Component, public Sortable, public WorldDrawable {
 public:
  SpriteRef sprite;  // null: plain squares
  Color startColor;
  float startLifetime = 1;     // seconds
  float startSpeed = 2;        // world units a second
  float startSize = 0.2f;      // world units
  float endSizeFactor = 0.3f;  // size at the end of a life, as a share of the start size
  float gravityModifier = 0;   // share of the world's gravity
  float direction = 90;        // degrees; particles leave within `spread` of it
  float spread = 360;
  float emissionRate = 0;  // particles a second while playing
  int burstCount = 10;     // particles emitted by Play
  int maxParticles = 200;
  float duration = 1;  // seconds of emission per play
  bool loop = false;
  bool playOnAwake = false;
  bool simulateInWorldSpace = false;  // particles stay where they were emitted as the emitter moves
  int sortingOrder = 0;

  void Play();
  // Stops emitting; the particles alive finish their lives.
  void Stop();
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  // Playing or with particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void SetSortingLayerName(std::string name);
  SortingPosition sortingPosition() const override { return {sortingLayer_, sortingOrder}; }
  const WorldDrawable* worldDrawable() const override { return this; }
  void CollectWorldDraws(std::vector<WorldDraw>& out) const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Particle {
    Vector3 position;  // local to the emitter, or world with simulateInWorldSpace
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float rotation = 0;
  };

  Random random_{0};
  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0;
  float emissionDebt_ = 0;
  int sortingLayer_ = 0;
};

}  // namespace m3
