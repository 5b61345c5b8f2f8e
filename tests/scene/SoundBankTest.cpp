/*
 * Checks how sounds and music behave when the kit of synthesised sounds arrives later than the
 * objects that play from it. The bank is created on a pending kit, the test delivers the kit when
 * it likes, and a later frame takes it over. Sound requests made before that are dropped, while
 * the music remembers the loop last asked for. The players are reached through static instances,
 * so these are cleared around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "art/SoundKit.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "scene/SoundBank.h"
#include "sound/MusicBase.h"
#include "sound/SoundBase.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

// Made on first use and shared by the tests, so the synthesis runs once.
const std::shared_ptr<SoundKit>& Kit() {
  static const auto kit = std::make_shared<SoundKit>();
  return kit;
}

// The bank and the player made before their kit, as the game makes them while the kit is being
// synthesised on its own thread; here it is handed over by the test, on a frame of its choosing.
class SoundBankTest : public ::testing::Test {
 protected:
  // The instances are static and may still point into an earlier test's world, so they are cleared
  // before the bank is made and again at the end.
  SoundBankTest() {
    SoundBase::Instance = nullptr;
    MusicBase::Instance = nullptr;
    CreateSoundBank(test_.world(), pending_);
  }
  ~SoundBankTest() override {
    SoundBase::Instance = nullptr;
    MusicBase::Instance = nullptr;
  }

  test::TestWorld test_;
  PendingSoundKit pending_;
};

// A skipped sound is not kept for later: neither the click before the delivery nor the one between
// it and the next frame is ever heard, so the count reaches 1 and not 3.
TEST_F(SoundBankTest, SoundsAskedForBeforeTheKitAreSkippedAndPlayOnceItIsHandedOver) {
  SoundBase::Play(&SoundBase::click);
  test_.RunFrames(2);
  EXPECT_EQ(test_.audio().PlayedCount("click"), 0);

  pending_.Deliver(Kit());
  SoundBase::Play(&SoundBase::click);  // not before the next frame takes the kit
  test_.RunFrames(1);
  EXPECT_EQ(test_.audio().PlayedCount("click"), 0);
  SoundBase::Play(&SoundBase::click);
  SoundBase::PlayOneOf(&SoundBase::swish);
  EXPECT_EQ(test_.audio().PlayedCount("click"), 1);
  EXPECT_EQ(SoundBase::Instance->swish.size(), Kit()->List("swish").size());
}

// A game with sound plays the same pieces as one without: the replay of a level is silent.
TEST_F(SoundBankTest, APickedSoundTakesNothingFromTheGamesRandomSource) {
  pending_.Deliver(Kit());
  test_.RunFrames(1);
  // With a single clip there would be nothing to pick, and the comparison below would prove
  // nothing.
  ASSERT_GT(SoundBase::Instance->swish.size(), 1u);
  test::TestWorld silent;
  for (int i = 0; i < 5; ++i)
    SoundBase::PlayOneOf(&SoundBase::swish);
  // The silent world has drawn nothing, so equal next numbers mean the five picks left the game's
  // source untouched.
  EXPECT_EQ(test_.world().random().Range(0, 1 << 30), silent.world().random().Range(0, 1 << 30));
}

TEST_F(SoundBankTest, TheMusicAskedForBeforeTheKitStartsOnceItIsHandedOver) {
  MusicBase::Instance->PlayLoop(2);
  test_.RunFrames(1);
  EXPECT_FALSE(MusicBase::Instance->audioSource->isPlaying());

  pending_.Deliver(Kit());
  test_.RunFrames(1);
  EXPECT_TRUE(MusicBase::Instance->audioSource->isPlaying());
  // Loop 2 is the level music; the map's count of 0 shows that no other loop was started first.
  EXPECT_EQ(test_.audio().PlayedCount("music_level"), 1);
  EXPECT_EQ(test_.audio().PlayedCount("music_map"), 0);
}

TEST_F(SoundBankTest, MusicStoppedBeforeTheKitStaysSilent) {
  MusicBase::Instance->PlayLoop(0);
  MusicBase::Instance->Stop();
  pending_.Deliver(Kit());
  test_.RunFrames(1);
  EXPECT_FALSE(MusicBase::Instance->audioSource->isPlaying());
  EXPECT_EQ(test_.audio().PlayedCount("music_map"), 0);
}

TEST_F(SoundBankTest, ThePlayerHoldsOnlyTheLoopItPlays) {
  pending_.Deliver(Kit());
  MusicBase::Instance->PlayLoop(0);
  test_.RunFrames(1);
  EXPECT_EQ(test_.audio().PlayedCount("music_map"), 1);
  // A weak pointer does not keep the clip alive, so it expires exactly when the last owner has let
  // go of it.
  const std::weak_ptr<const AudioClip> map = MusicBase::Instance->music[0];

  MusicBase::Instance->PlayLoop(3);
  test_.RunFrames(1);
  EXPECT_EQ(test_.audio().PlayedCount("music_boss"), 1);
  EXPECT_TRUE(map.expired());
  MusicBase::Instance->PlayLoop(0);  // composed again
  test_.RunFrames(1);
  EXPECT_EQ(test_.audio().PlayedCount("music_map"), 2);
  EXPECT_EQ(std::ranges::count_if(MusicBase::Instance->music,
                                  [](const AudioClipRef& clip) { return clip != nullptr; }),
            1);
}

// A kit that is ready from the start needs no frame for sounds, so the click is counted at once;
// the loop still begins on the following frame.
TEST(SoundBankReadyTest, AKitMadeAlreadyPlaysAtOnceAndItsMusicFromTheNextFrame) {
  test::TestWorld test;
  SoundBase::Instance = nullptr;
  MusicBase::Instance = nullptr;
  PendingSoundKit ready(Kit());
  CreateSoundBank(test.world(), ready);
  SoundBase::Play(&SoundBase::click);
  MusicBase::Instance->PlayLoop(0);
  EXPECT_EQ(test.audio().PlayedCount("click"), 1);
  test.RunFrames(1);
  EXPECT_EQ(test.audio().PlayedCount("music_map"), 1);
  SoundBase::Instance = nullptr;
  MusicBase::Instance = nullptr;
}

}  // namespace
}  // namespace m3
