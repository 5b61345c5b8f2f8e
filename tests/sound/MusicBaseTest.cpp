/*
 * A music player is added to a world with a main camera, and the test follows where it attaches,
 * what it plays and what happens to a second one. The static Instance decides which player stays,
 * so it is cleared before and after. The camera has to be tagged and in place first, because the
 * player looks for it when it is added.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "sound/MusicBase.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

AudioClipRef Clip(const char* name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples = std::make_shared<const ClipSamples>(4410, ClipSample{3277});
  return clip;
}

TEST(MusicBase, RidesOnTheMainCameraAndLoopsTheEntryAsked) {
  test::TestWorld test;
  GameObject& camera = test.Create("Main Camera");
  camera.SetTag(Camera::kMainCameraTag);
  camera.AddComponent<Camera>();
  MusicBase::Instance = nullptr;
  auto& music = test.Create("MusicBase").AddComponent<MusicBase>();
  EXPECT_EQ(music.gameObject().parent(), &camera);
  music.music = {Clip("map"), nullptr, Clip("level"), Clip("boss")};

  music.PlayLoop(2);
  EXPECT_TRUE(music.audioSource->isPlaying());
  EXPECT_TRUE(music.audioSource->loop);
  EXPECT_EQ(music.audioSource->channel, AudioChannel::Music);
  EXPECT_EQ(test.audio().PlayedCount("level"), 1);
  // The position counts empty entries too: 1 is the null clip between map and level.
  music.PlayLoop(1);  // an empty entry: the music stops
  EXPECT_FALSE(music.audioSource->isPlaying());

  // A second player keeps the first.
  Ref<GameObject> second = &test.Create("MusicBase");
  second->AddComponent<MusicBase>();
  EXPECT_EQ(MusicBase::Instance.get(), &music);
  // The second player's object is still there until a frame has run; after that the reference to
  // it reads as empty.
  test.RunFrames(1);
  EXPECT_FALSE(second);
  // The pointer is static and would otherwise outlast this test's world.
  MusicBase::Instance = nullptr;
}

}  // namespace
}  // namespace m3
