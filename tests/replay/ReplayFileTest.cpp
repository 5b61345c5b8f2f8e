/*
 * Takes replay texts and Replay values through ReadReplay and FormatReplay in memory, with no file
 * on disk. One value that uses many parts of the format is written and read back, and must come
 * out equal both as a value and as text. A table of broken texts then checks which line the reader
 * blames and in what words. Those texts are made by appending lines to two shared prefixes, so the
 * expected line numbers depend on the length of the prefixes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PauseCall.h"
#include "platform/ads/AdCall.h"
#include "replay/ReplayFile.h"

namespace m3 {
namespace {

const std::string kFirstLine = std::string(kReplayFirstLine) + "\n";
const std::string kHeader =
    kFirstLine + "level 4\nlevel-hash 00ff00ff00ff00ff\nseed 7\narea 540 960\n";

Replay Everything() {
  Replay replay;
  // The seed is the largest 64-bit unsigned number, which neither a signed 64-bit integer nor a
  // double holds exactly. 0.1f needs enough digits to read back as the same float, and the newline
  // in the name would break a format of one entry a line if it were written raw.
  replay.header = {.level = 12,
                   .levelHash = 0xcbf29ce484222325ULL,
                   .seed = 18446744073709551615ULL,
                   .areaWidth = 540,
                   .areaHeight = 960,
                   .developerKeys = true,
                   .store = {{"Gems", 25},
                             {"Volume", 0.1f},
                             {"Name", std::string("a \"quoted\" \\ name\nwith été")},
                             {"key with spaces", -3}}};
  ReplayFrame first;
  first.delta = 1.0 / 60.0;
  first.bottomInset = 50.5f;
  ReplayFrame pressed;
  pressed.frame = 3;
  pressed.delta = 0.0166659;
  // Two pauses in one frame, so their order has to survive. They are separate from the pause in
  // calls, which is written as an "outside" line.
  pressed.pauses = {true, false};
  pressed.input = {{InputEventKind::PointerDown, {120.25f, 300.5f}, Key::Count},
                   {InputEventKind::PointerMove, {121.f, 301.f}, Key::Count},
                   {InputEventKind::PointerUp, {122.125f, 302.f}, Key::Count},
                   {InputEventKind::KeyDown, {}, Key::LeftControl},
                   {InputEventKind::KeyUp, {}, Key::Back},
                   {InputEventKind::Wheel, {-1.5f, 0}, Key::Count}};
  const AdEvent reward{AdEventKind::Rewarded, "", "coins", 2.5};
  const AdEvent failed{AdEventKind::FailedToLoad, "No \"fill\" at all", "", 0};
  const AdEvent closed{AdEventKind::Closed, "", "", 0};
  // The unit ids differ in how they are written: ca-app-pub/video goes bare, the one with spaces
  // in quotes, and the empty one as "" so that the words after it keep their places. The ticket -2
  // must read back too, and the {} event is written as "loaded".
  pressed.calls = {ToOutsideCall({AdKind::RewardedVideo, 3, "ca-app-pub/video", 2, reward}),
                   PauseCall(false),
                   ToOutsideCall({AdKind::Banner, 1, "a unit with spaces", 7, failed}),
                   ToOutsideCall({AdKind::NativeExpress, 12, "", 0, {}}),
                   ToOutsideCall({AdKind::Interstitial, 4, "#hash", -2, closed})};
  ReplayFrame ticked;
  ticked.frame = 40;
  ticked.tick = true;
  replay.frames = {first, pressed, ticked};
  // Frame 41 lies past the last frame entry, 40, so lastFrame() has to take it from the result.
  replay.result = ReplayResult{"Win", 12345, 3, 41};
  return replay;
}

TEST(ReplayFileTest, ReadsBackWhatItWrites) {
  const Replay written = Everything();
  const std::string text = FormatReplay(written);
  const Replay read = ReadReplay(text);
  ASSERT_EQ(read.problems, std::vector<ReplayProblem>{});
  EXPECT_EQ(read.header, written.header);
  EXPECT_EQ(read.frames, written.frames);
  EXPECT_EQ(read.result, written.result);
  EXPECT_EQ(read.lastFrame(), 41);
  EXPECT_EQ(FormatReplay(read), text);
  // One line a call, as a diff shows it.
  for (const std::string_view line :
       {"frame 3 outside ad rewarded-video 3 ca-app-pub/video 2 rewarded coins 2.5\n",
        "frame 3 outside pause 0\n",
        "frame 3 outside ad banner 1 \"a unit with spaces\" 7 failed-to-load \"No \\\"fill\\\" at "
        "all\"\n",
        "frame 3 outside ad native-express 12 \"\" 0 loaded\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

TEST(ReplayFileTest, AStoppedRecordingAndOneCutShortReadBack) {
  Replay stopped = Everything();
  stopped.result.reset();
  // The stop takes the result's place as the ending. Its frame 45 is past the last entry again,
  // while the cut text below has no ending and falls back to its last entry, 9.
  stopped.stop = ReplayStop{"quit", 45};
  const Replay read = ReadReplay(FormatReplay(stopped));
  ASSERT_FALSE(read.HasProblems());
  EXPECT_EQ(read.stop, stopped.stop);
  EXPECT_EQ(read.lastFrame(), 45);

  // As a crash leaves it: no last line, and the last one written may be cut in the middle.
  const Replay cut = ReadReplay(kHeader + "frame 0 delta 0.016\nframe 9 tick\n");
  ASSERT_FALSE(cut.HasProblems());
  EXPECT_FALSE(cut.result);
  EXPECT_FALSE(cut.stop);
  EXPECT_EQ(cut.lastFrame(), 9);
}

TEST(ReplayFileTest, TheLevelHashIsFnv1aOfTheBytes) {
  EXPECT_EQ(LevelFileHash(""), 0xcbf29ce484222325ULL);
  // FNV-1a xors a byte in before it multiplies, FNV-1 after, so a single byte tells the two apart.
  // The empty text gives just the starting value.
  EXPECT_EQ(LevelFileHash("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_NE(LevelFileHash("MODE 0\n"), LevelFileHash("MODE 1\n"));
}

struct BadFile {
  std::string text;
  // Counted from 1; 0 stands for a problem of the whole file, such as a header line that is not
  // there.
  int line;
  // A part of the expected message, not the whole of it.
  std::string message;
};

// GoogleTest finds this by its name and uses it to show the parameter, instead of dumping the
// struct's bytes.
void PrintTo(const BadFile& bad, std::ostream* out) {
  *out << bad.message;
}

class ReplayFileProblemTest : public testing::TestWithParam<BadFile> {};

TEST_P(ReplayFileProblemTest, NamesTheLineAndWhatIsWrong) {
  const Replay replay = ReadReplay(GetParam().text);
  ASSERT_TRUE(replay.HasProblems());
  const ReplayProblem& first = replay.problems.front();
  EXPECT_EQ(first.line, GetParam().line) << first.message;
  EXPECT_NE(first.message.find(GetParam().message), std::string::npos) << first.message;
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, ReplayFileProblemTest,
    testing::Values(
        BadFile{"", 1, "not a replay"}, BadFile{"level 1\n", 1, "not a replay"},
        BadFile{"match3 replay 1\n", 1, "another version"},
        BadFile{kFirstLine + "level 1\n", 0, "there is no 'level-hash' line"},
        BadFile{kHeader + "level 5\n", 6, "a second 'level' line"},
        BadFile{kFirstLine + "level 0\n", 2, "a number from 1"},
        BadFile{kFirstLine + "level-hash 12\n", 2, "16 hex digits"},
        BadFile{kFirstLine + "seed -1\n", 2, "whole number"},
        BadFile{kFirstLine + "area 540\n", 2, "area WIDTH HEIGHT"},
        BadFile{kHeader + "store int \"Gems\" many\n", 6, "'many' is not a stored int"},
        BadFile{kHeader + "store bool \"Gems\" 1\n", 6, "int, float or string"},
        BadFile{kHeader + "store string \"Name\" \"open\n", 6, "no closing quote"},
        BadFile{kHeader + "store string \"Name\" \"\\q\"\n", 6, "an escape other than"},
        BadFile{kHeader + "store int \"A\" 1\nstore int \"A\" 2\n", 7, "stored twice"},
        BadFile{kHeader + "colour red\n", 6, "unknown line 'colour'"},
        BadFile{kHeader + "frame 0 delta 0\nseed 3\n", 7, "belongs before the first frame"},
        BadFile{kHeader + "frame 5 tick\nframe 4 tick\n", 7, "frame 4 comes after frame 5"},
        BadFile{kHeader + "frame x tick\n", 6, "a whole number from 0"},
        BadFile{kHeader + "frame 1 down 3\n", 6, "down X Y"},
        BadFile{kHeader + "frame 1 move 3 nan\n", 6, "two numbers"},
        BadFile{kHeader + "frame 1 key-down Enter\n", 6, "unknown key 'Enter'"},
        BadFile{kHeader + "frame 1 delta -0.5\n", 6, "number from 0"},
        BadFile{kHeader + "frame 1 outside\n", 6, "outside TARGET WORD"},
        BadFile{kHeader + "frame 1 outside 2\n", 6, "unknown outside call '2'"},
        BadFile{kHeader + "frame 1 outside pause\n", 6, "pause 0|1"},
        BadFile{kHeader + "frame 1 outside pause 1 0\n", 6, "pause 0|1"},
        BadFile{kHeader + "frame 1 outside ad banner 1 u\n", 6, "ad KIND ORDINAL UNIT TICKET"},
        BadFile{kHeader + "frame 1 outside ad popup 1 u 1 loaded\n", 6, "unknown ad kind 'popup'"},
        BadFile{kHeader + "frame 1 outside ad banner 0 u 1 loaded\n", 6, "a whole number from 1"},
        BadFile{kHeader + "frame 1 outside ad banner 1 u x loaded\n", 6,
                "ticket is a whole number"},
        BadFile{kHeader + "frame 1 outside ad banner 1 u 1 paid\n", 6, "unknown ad event 'paid'"},
        BadFile{kHeader + "frame 1 outside ad banner 1 u 1 loaded now\n", 6, "nothing more"},
        BadFile{kHeader + "frame 1 outside ad banner 1 u 1 failed-to-load\n", 6,
                "the network's message"},
        BadFile{kHeader + "frame 1 outside ad rewarded-video 1 u 1 rewarded coins\n", 6,
                "the reward's type and amount"},
        BadFile{kHeader + "frame 1 outside ad rewarded-video 1 u 1 rewarded coins inf\n", 6,
                "amount 'inf' is not a number"},
        BadFile{kHeader + "frame 1 outside ad banner 1 \"u 1 loaded\n", 6, "no closing quote"},
        BadFile{kHeader + "frame 1 pause yes\n", 6, "pause 0|1"},
        BadFile{kHeader + "frame 1 jump\n", 6, "unknown frame entry 'jump'"},
        BadFile{kHeader + "frame 1 result Draw score 1 stars 1\n", 6, "Win|GameOver"},
        BadFile{kHeader + "frame 1 result Win score 1 stars 4\n", 6, "stars 0-3"},
        BadFile{kHeader + "frame 1 stop crashed\n", 6, "stop quit|left"},
        BadFile{kHeader + "frame 1 stop quit\nframe 2 tick\n", 7, "nothing may follow"}));

TEST(ReplayFileTest, FormatsProblemsWithTheirPlace) {
  EXPECT_EQ(FormatReplayProblem("r.replay", {3, "bad"}), "r.replay:3: bad");
  EXPECT_EQ(FormatReplayProblem("r.replay", {0, "bad"}), "r.replay: bad");
}

}  // namespace
}  // namespace m3
