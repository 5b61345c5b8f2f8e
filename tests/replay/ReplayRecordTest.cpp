/*
 * Plays levels with a recorder running, reads the replay file back, and plays it again without a
 * window through PlayReplayHeadless or the RunReplay command. The replay must come to the recorded
 * result, score, stars and frame, or stop with an error that says why it can't. The recording game
 * has to be destroyed before its replay starts, because both use the game's one-of-a-kind objects;
 * that is why RecordedLevel lives in an inner scope or an optional. Each replay gets a fresh
 * store, so what the recording game left in its own can't help it.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "app/ReplayCommand.h"
#include "platform/Device.h"
#include "platform/Resources.h"
#include "platform/ads/AdCall.h"
#include "replay/HeadlessReplay.h"
#include "replay/RecordedLevel.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

using test::RecordedLevel;

const fs::path kAssets = test::kShippedAssets;
constexpr int kMostFrames = test::kMostRecordedFrames;

// Returns nullopt with the reason in error when the replay can't be played to its end. The
// Resources live for this call only, so a test can point a replay at the shipped assets or at a
// changed copy.
std::optional<ReplayOutcome> Replayed(const Replay& replay, const fs::path& assets,
                                      std::string& error, test::FreshStore& store) {
  Resources resources(assets);
  return PlayReplayHeadless(replay, Services{.store = &store.store(), .resources = &resources},
                            error);
}

// The replay came to the recording's result, score, stars and frame.
void ExpectTheRecordedEnd(const ReplayOutcome& outcome, const Replay& replay) {
  // The caller must have checked replay.result, which is read here unchecked. A failed ASSERT
  // leaves just this helper, not the test that called it.
  ASSERT_TRUE(outcome.result);
  EXPECT_EQ(outcome.result->result, replay.result->result);
  EXPECT_EQ(outcome.result->score, replay.result->score);
  EXPECT_EQ(outcome.result->stars, replay.result->stars);
  EXPECT_EQ(outcome.frames, replay.result->frame);
}

// The parameter is the level's number, 1 to 30, as Range leaves out its end.
class ReplayRecordTest : public testing::TestWithParam<int> {
 protected:
  test::TempFolder folder_;
};

TEST_P(ReplayRecordTest, AReplayOfARecordedLevelComesToItsResultAndScore) {
  // Declared outside the block so that the path outlives the recording game, which must be gone
  // before the replay below.
  fs::path file;
  {
    RecordedLevel level(GetParam(), folder_.path());
    ASSERT_TRUE(level.Play());
    file = level.Finish();
  }
  const Replay replay = ReadReplayFile(file);
  // The message is built only when the assertion fails, so problems[0] is not touched on an empty
  // list.
  ASSERT_FALSE(replay.HasProblems()) << FormatReplayProblem(file.string(), replay.problems[0]);
  ASSERT_TRUE(replay.result);
  EXPECT_EQ(replay.header.level, GetParam());
  // A missing key makes at() throw, and a value stored as a float or a string makes std::get
  // throw; either one fails the test.
  EXPECT_EQ(std::get<int>(replay.header.store.at("Gems")), 123);

  test::FreshStore store;
  std::string error;
  const auto outcome = Replayed(replay, kAssets, error, store);
  ASSERT_TRUE(outcome) << error;
  ExpectTheRecordedEnd(*outcome, replay);
}

// Every shipped level: a headless game takes seconds.
INSTANTIATE_TEST_SUITE_P(Levels, ReplayRecordTest, testing::Range(1, 31));

class ReplayRecordingTest : public testing::Test {
 protected:
  test::TempFolder folder_;
};

TEST_F(ReplayRecordingTest, AReplayOfALevelFileThatChangedIsRefused) {
  fs::path file;
  {
    RecordedLevel level(2, folder_.path() / "replays");
    ASSERT_TRUE(level.Play());
    file = level.Finish();
  }
  // This folder holds the one level file and no other asset. It stands beside "replays", so the
  // recording and the copy don't mix.
  const fs::path assets = folder_.path() / "assets";
  fs::create_directories(assets / "Levels");
  fs::copy_file(kAssets / "Levels" / "2.txt", assets / "Levels" / "2.txt");
  // One more newline is enough to refuse the replay, since the level's hash is taken over the
  // file's bytes. The temporary stream closes at the end of the statement, so the change is on
  // disk before the replay reads it.
  std::ofstream(assets / "Levels" / "2.txt", std::ios::app) << "\n";
  test::FreshStore store;
  std::string error;
  EXPECT_FALSE(Replayed(ReadReplayFile(file), assets, error, store));
  EXPECT_NE(error.find("the level file Levels/2.txt changed since the recording"),
            std::string::npos)
      << error;
}

// Every frame's lines are on disk before the frame runs: a crash in it leaves them.
TEST_F(ReplayRecordingTest, TheFileReachesTheRunningFrameAndItsReplayPlaysPastIt) {
  // An optional, so that the game can be destroyed in the middle of the test, after its file was
  // read and before the replay starts.
  std::optional<RecordedLevel> level(std::in_place, 3, folder_.path());
  int64_t pressed = -1;
  for (int i = 0; i < kMostFrames && pressed < 0; ++i) {
    // Looked at before Frame(), which is where queued input gets used up. The loop ends at the
    // first frame that ran with input while the recorder was still recording; pressed stays -1 if
    // none came within kMostFrames.
    const bool pressing = !level->world().input().queued().empty();
    level->Frame();
    if (pressing && level->recorder().recording()) pressed = level->world().time().frameCount;
  }
  ASSERT_GE(pressed, 0);
  // Read as the game runs on, as a crash would leave it.
  const Replay cut = ReadReplayFile(level->recorder().lastFile());
  // The game's one-of-a-kind objects are the replay's once the crashed game is gone.
  level.reset();
  ASSERT_FALSE(cut.HasProblems());
  EXPECT_FALSE(cut.result);
  EXPECT_FALSE(cut.stop);
  ASSERT_FALSE(cut.frames.empty());
  // The frame that took the press is the last in the file, with its input, though no later frame
  // ran to push it out.
  EXPECT_FALSE(cut.frames.back().input.empty());
  const int64_t last = cut.lastFrame();

  test::FreshStore store;
  std::string error;
  const auto outcome = Replayed(cut, kAssets, error, store);
  ASSERT_TRUE(outcome) << error;
  EXPECT_FALSE(outcome->result);
  // Without a result or a stop to end at, the replay goes on for kReplayTickFrames after the last
  // recorded frame: a file that reaches frame 200 ends at 200 + kReplayTickFrames.
  EXPECT_EQ(outcome->frames, last + kReplayTickFrames);
}

TEST_F(ReplayRecordingTest, TheNewestFiftyAreKept) {
  std::ofstream(folder_.path() / "notes.txt") << "mine\n";
  // The names run from 000000 to 000054 in the seconds' place, so their order is their age.
  for (int i = 0; i < 55; ++i)
    std::ofstream(folder_.path() / fmt::format("20000101-0000{:02}.000-level-1.replay", i))
        << "old\n";
  RecordedLevel level(1, folder_.path());
  // One frame has to run before the recorder is checked for a file of its own.
  level.Frame();
  ASSERT_TRUE(level.recorder().recording());
  int replays = 0;
  for (const auto& entry : fs::directory_iterator(folder_.path()))
    replays += entry.path().extension() == ".replay";
  // 55 old files and the new one make 56, so the six oldest go, 000000 to 000005, and 000006 is
  // the oldest one left. Files that are not replays are neither counted nor removed.
  EXPECT_EQ(replays, 50);
  EXPECT_TRUE(fs::exists(folder_.path() / "notes.txt"));
  EXPECT_FALSE(fs::exists(folder_.path() / "20000101-000005.000-level-1.replay"));
  EXPECT_TRUE(fs::exists(folder_.path() / "20000101-000006.000-level-1.replay"));
  EXPECT_TRUE(fs::exists(level.recorder().lastFile()));
}

TEST_F(ReplayRecordingTest, ALevelTheGameQuitsIsStoppedAndReplaysToTheStop) {
  fs::path file;
  {
    RecordedLevel level(1, folder_.path());
    // The level must still be going after these frames, or the file would end in a result and the
    // check for a stop below would fail.
    for (int i = 0; i < 600; ++i)
      level.Frame();
    file = level.Finish();
  }
  const Replay replay = ReadReplayFile(file);
  ASSERT_FALSE(replay.HasProblems());
  ASSERT_TRUE(replay.stop);
  EXPECT_EQ(replay.stop->reason, "quit");
  std::ostringstream out;
  std::ostringstream err;
  // A recording without a result still exits with 0. Standard output must match to the last byte,
  // one line of JSON with nulls for what is unknown, so the remark about the missing result has to
  // go to the error stream.
  EXPECT_EQ(RunReplay({file.string(), "--assets", kAssets.string()}, "match3-cli", out, err), 0)
      << err.str();
  EXPECT_EQ(out.str(), fmt::format(R"({{"level":1,"result":null,"score":null,"stars":null,)"
                                   R"("frames":{},"recorded":null}})"
                                   "\n",
                                   replay.stop->frame));
  EXPECT_NE(err.str().find("the recording has no result: the game stopped it (quit)"),
            std::string::npos)
      << err.str();
}

TEST_F(ReplayRecordingTest, TheCommandSaysWhatIsWrongWithABadFile) {
  const fs::path file = folder_.path() / "bad.replay";
  std::ofstream(file) << kReplayFirstLine << "\nlevel 1\nseed x\n";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunReplay({file.string()}, "match3-cli", out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find(file.string() + ":3: the seed is a whole number"), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("there is no 'level-hash' line"), std::string::npos) << err.str();
  // err is not emptied between the runs, so each later check looks for text that the earlier runs
  // could not have written.
  EXPECT_EQ(RunReplay({(folder_.path() / "none.replay").string()}, "match3-cli", out, err), 1);
  EXPECT_NE(err.str().find("none.replay: cannot be read"), std::string::npos) << err.str();
  EXPECT_EQ(RunReplay({}, "match3-cli", out, err), 2);
  // 2 is for wrong arguments, 1 for a file that can't be replayed. This file is bad as well, so
  // the 2 shows that the arguments are judged before the file is read.
  EXPECT_EQ(RunReplay({file.string(), "--data-dir", "x"}, "match3-cli", out, err), 2);
}

// Ads that fill, and a bot that pays to continue with gems from the gem shop's video: the level's
// answers from the networks are in its recording, and its replay delivers them.
class VideoPaidLevelTest : public testing::Test {
 protected:
  // The greedy bot runs out of moves there, and wins once it has paid to go on.
  static constexpr int kLevel = 28;

  // Runs once for a suite, as playing the level takes long. The missing-ad suite below inherits it
  // and makes its own recording in the same static pointers; suites run one after another, so the
  // two never share them at the same time.
  static void SetUpTestSuite() {
    folder_ = new test::TempFolder;
    // The admob video pays: the Audience Network's rewarded interstitial never fills.
    SimulatedAdsSettings ads = SimulatedAdsSettings::Game(test::kRecordingSeed);
    ads.fb.fillRate = 0;
    fs::path file;
    {
      RecordedLevel level(kLevel, folder_->path(), {.ads = ads, .paysToContinue = true});
      ASSERT_TRUE(level.Play());
      file = level.Finish();
    }
    recorded_ = new Replay(ReadReplayFile(file));
  }
  static void TearDownTestSuite() {
    delete recorded_;
    delete folder_;
  }

  // The frames after the first with calls, with only their calls: what a replay's drains run.
  static std::vector<ReplayFrame> Calls(const Replay& replay) {
    std::vector<ReplayFrame> calls;
    for (const ReplayFrame& frame : replay.frames) {
      if (frame.frame == 0 || frame.calls.empty()) continue;
      // Just the frame number and the calls are filled in. Frames are compared whole, so a copied
      // delta or input would make them differ from the outcome's.
      calls.emplace_back();
      calls.back().frame = frame.frame;
      calls.back().calls = frame.calls;
    }
    return calls;
  }

  // The frame and place of the first answer of that event to the rewarded video.
  static std::optional<std::pair<size_t, size_t>> Find(const Replay& replay, AdEventKind kind) {
    for (size_t f = 0; f < replay.frames.size(); ++f)
      for (size_t c = 0; c < replay.frames[f].calls.size(); ++c) {
        std::string error;
        // A call that does not read as an ad, such as a pause, is passed over and its error text
        // dropped.
        const auto call = ReadAdCall(replay.frames[f].calls[c], error);
        if (call && call->kind == AdKind::RewardedVideo && call->event.kind == kind)
          return std::pair{f, c};
      }
    return std::nullopt;
  }

  static test::TempFolder* folder_;
  static Replay* recorded_;
};

test::TempFolder* VideoPaidLevelTest::folder_ = nullptr;
Replay* VideoPaidLevelTest::recorded_ = nullptr;

TEST_F(VideoPaidLevelTest, ReplaysToTheSameResultWithTheSameAnswersAtTheSameFrames) {
  const Replay& replay = *recorded_;
  ASSERT_FALSE(replay.HasProblems()) << FormatReplayProblem("recording", replay.problems[0]);
  ASSERT_TRUE(replay.result);
  const auto rewarded = Find(replay, AdEventKind::Rewarded);
  ASSERT_TRUE(rewarded) << FormatReplay(replay);
  const int64_t rewardFrame = replay.frames[rewarded->first].frame;

  test::FreshStore store;
  std::string error;
  const auto outcome = Replayed(replay, kAssets, error, store);
  ASSERT_TRUE(outcome) << error;
  ExpectTheRecordedEnd(*outcome, replay);
  EXPECT_EQ(outcome->calls, Calls(replay));
  // The comparison above leaves out frame 0 on the recorded side, so the reward is looked for by
  // itself to show that it was delivered, and at its recorded frame.
  const auto seen =
      std::find_if(outcome->calls.begin(), outcome->calls.end(),
                   [rewardFrame](const ReplayFrame& f) { return f.frame == rewardFrame; });
  ASSERT_NE(seen, outcome->calls.end());
  EXPECT_NE(std::find(seen->calls.begin(), seen->calls.end(),
                      replay.frames[rewarded->first].calls[rewarded->second]),
            seen->calls.end());
}

// A recorded answer whose ad the replay does not have: the game went differently.
struct MissingAd {
  const char* name;
  // Alters one part of the recorded answer's identity, so that it names an ad the replayed game
  // never made.
  std::function<void(AdCall&)> change;
  const char* named;  // how the message names the ad
};

void PrintTo(const MissingAd& missing, std::ostream* out) {
  *out << missing.name;
}

// The base is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test.
class VideoPaidLevelMissingAdTest : public VideoPaidLevelTest,
                                    public testing::WithParamInterface<MissingAd> {};

TEST_P(VideoPaidLevelMissingAdTest, StopsTheReplayThere) {
  // A copy, because the suite's other tests read the same recording.
  Replay replay = *recorded_;
  const auto rewarded = Find(replay, AdEventKind::Rewarded);
  ASSERT_TRUE(rewarded);
  // A reference into the copy: assigning to it below puts the altered call back in its place.
  OutsideCall& line = replay.frames[rewarded->first].calls[rewarded->second];
  std::string error;
  // Can't be empty here, since Find has just read this same call.
  AdCall call = *ReadAdCall(line, error);
  GetParam().change(call);
  line = ToOutsideCall(call);
  const int64_t frame = replay.frames[rewarded->first].frame;

  test::FreshStore store;
  const auto outcome = Replayed(replay, kAssets, error, store);
  ASSERT_FALSE(outcome);
  EXPECT_EQ(error, fmt::format("the recording's ad {} is not there at frame {}: the game went "
                               "differently",
                               DescribeAd(call.kind, call.ordinal, call.unitId), frame));
  // The expected text above is built with DescribeAd, so a mistake in its wording could pass
  // there. This fixed piece of text checks it independently.
  EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
}

// The last argument names the tests after MissingAd::name, which must therefore be unique and made
// of characters GoogleTest allows in a test name: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, VideoPaidLevelMissingAdTest,
    testing::Values(MissingAd{"ordinal", [](AdCall& c) { c.ordinal = 99; }, "rewarded-video 99 \""},
                    MissingAd{"unit", [](AdCall& c) { c.unitId = "elsewhere"; }, " \"elsewhere\""},
                    MissingAd{"kind", [](AdCall& c) { c.kind = AdKind::Banner; }, "ad banner "}),
    [](const testing::TestParamInfo<MissingAd>& info) { return std::string(info.param.name); });
}  // namespace
}  // namespace m3
