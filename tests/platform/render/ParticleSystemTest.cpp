/*
 * Lets particle systems run in a test world and checks how their particles appear, fade, fall and
 * end. A test sets the fields, calls Play, lets time pass and reads the result from the particle
 * count and the collected draws. The last test adds a second world with the same seed to compare
 * random numbers.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// Starts from an empty vector, so the result holds the draws of this moment only.
std::vector<WorldDraw> DrawsOf(const ParticleSystem& system) {
  std::vector<WorldDraw> draws;
  system.CollectWorldDraws(draws);
  return draws;
}

TEST(ParticleSystem, ABurstLivesItsLifeAndFades) {
  test::TestWorld t;
  auto& sparks = t.Create("Sparks").AddComponent<ParticleSystem>();
  sparks.burstCount = 12;
  sparks.startLifetime = 1;
  sparks.Play();
  // The burst is there as soon as Play returns, before a frame has run.
  EXPECT_EQ(sparks.particleCount(), 12);
  t.RunFor(0.5);
  for (const WorldDraw& draw : DrawsOf(sparks)) {
    const auto& sprite = std::get<SpriteDraw>(draw.item.shape);
    EXPECT_LT(sprite.color.a, 1.0f);
    EXPECT_LT(sprite.size.x, sparks.startSize);
  }
  EXPECT_TRUE(sparks.isPlaying());
  t.RunFor(1);
  EXPECT_FALSE(sparks.isPlaying());  // one second of emission, not looping
  EXPECT_EQ(sparks.particleCount(), 0);
  EXPECT_FALSE(sparks.isAlive());
}

TEST(ParticleSystem, GravityPullsAndAStoppedLoopLetsItsParticlesFinish) {
  test::TestWorld t;
  auto& trail = t.Create("Trail").AddComponent<ParticleSystem>();
  trail.burstCount = 0;
  trail.emissionRate = 60;
  trail.loop = true;
  trail.startSpeed = 0;
  trail.gravityModifier = 1;
  trail.Play();
  t.RunFor(0.5);
  // At 60 a second, half a second gives about 30; the bound leaves room for rounding to frames.
  EXPECT_GT(trail.particleCount(), 20);
  for (const WorldDraw& draw : DrawsOf(trail)) {
    EXPECT_LE(std::get<SpriteDraw>(draw.item.shape).position.y, 0.0f);
  }
  trail.Stop();
  const int alive = trail.particleCount();
  // Stop ends the emission but not the particles, so the count may only fall from here.
  t.RunFrames(1);
  EXPECT_LE(trail.particleCount(), alive);
  t.RunFor(1.5);
  EXPECT_EQ(trail.particleCount(), 0);
}

TEST(ParticleSystem, FrozenTimeFreezesParticlesAndEffectsDrawNothingFromTheGamesRandomSource) {
  test::TestWorld t;
  test::TestWorld reference;
  auto& sparks = t.Create("Sparks").AddComponent<ParticleSystem>();
  sparks.Play();
  // Both worlds start from the same seed, so the numbers match only if Play took none from the
  // world's source.
  EXPECT_EQ(t.world().random().Range(0, 1000000), reference.world().random().Range(0, 1000000));
  t.world().SetTimeScale(0);
  const auto before = DrawsOf(sparks);
  t.RunFor(1);
  const auto after = DrawsOf(sparks);
  ASSERT_EQ(before.size(), after.size());
  EXPECT_EQ(std::get<SpriteDraw>(before[0].item.shape).position,
            std::get<SpriteDraw>(after[0].item.shape).position);
}

}  // namespace
}  // namespace m3
