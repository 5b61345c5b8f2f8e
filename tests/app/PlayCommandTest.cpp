/*
 * Runs the play command in-process and checks its exit code, its JSON report, its messages and the
 * store it leaves. Most tests write a small level, lay its pieces with --board or fix the seed,
 * and then look up fragments or single fields of the report as text. The OfferToContinue fixture
 * goes below the command and drives a Scenario directly, to tamper with the scene's give-up
 * button. Exit codes run through the tests: 0 for a finished run, 1 for a run that failed, 2 for
 * wrong usage.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/PlayCommand.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "scenario/Scenario.h"
#include "support/FailingVfs.h"
#include "support/FilePermissions.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;

const std::string kAssets = (fs::path(__FILE__).parent_path() / "../../assets").lexically_normal();

struct PlayRun {
  int code;
  std::string out;
  std::string err;
};

PlayRun Play(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunPlay(args, "match3-cli", out, err);
  return {code, out.str(), err.str()};
}

// The file name is fixed, so a second call with the same folder replaces the first level.
std::string WriteLevel(const test::TempFolder& folder, const std::string& text) {
  const std::string path = (folder.path() / "level.txt").string();
  std::ofstream(path) << text;
  return path;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Three rows over four columns; moving (1, 0) down makes the line 0 0 0 in row 1.
constexpr const char* kLevel =
    "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 1000/2000/3000\nSIZE 4/3\n10 10 10 10\n10 10 10 10\n"
    "10 10 10 14\n";
// Cells are parted by spaces and rows by slashes; the dot stands at the solid block, which holds
// no piece. Row 1 is 0 1 0 3 with a 0 above its 1, so exchanging these two lines up three.
constexpr const char* kLayout = "2 0 3 4/0 1 0 3/3 4 5 .";

// No move is made, so the dump shows the laid pieces themselves: "1h" is a horizontally striped 1,
// "B" a bomb with colour 555, "J" an ingredient with colour 1002. The limit is still the full 20.
TEST(PlayCommand, DumpsTheFilledBoardWithTheLaidPieces) {
  test::TempFolder folder;
  const std::string path = WriteLevel(folder, kLevel);
  const PlayRun run =
      Play({"--level-file", path, "--seed", "7", "--board", "2 0 3 4/0 1h 0 3/3 B J .", "--dump"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "\"format\": \"match3-play/1\""));
  EXPECT_TRUE(Has(run.out, "\"limitType\": \"MOVES\",\n  \"Limit\": 20,\n  \"moveID\": 0"));
  EXPECT_TRUE(Has(run.out, "\"columns\": 4,\n  \"rows\": 3"));
  EXPECT_TRUE(Has(run.out,
                  "{\"col\": 1, \"row\": 1, \"kind\": \"EMPTY\", \"layers\": 0, \"piece\": "
                  "{\"colour\": 1, \"type\": \"HORIZONTAL_STRIPPED\", \"nextType\": \"NONE\"}}"))
      << run.out;
  EXPECT_TRUE(Has(run.out, "{\"colour\": 555, \"type\": \"BOMB\""));
  EXPECT_TRUE(Has(run.out, "{\"colour\": 1002, \"type\": \"INGREDIENT\""));
  EXPECT_TRUE(
      Has(run.out,
          "{\"col\": 3, \"row\": 2, \"kind\": \"SOLIDBLOCK\", \"layers\": 1, \"piece\": null}"));
  EXPECT_TRUE(run.err.empty());
}

TEST(PlayCommand, SwapsAreRealDragsThatCountOnlyWhenAccepted) {
  test::TempFolder folder;
  const std::string path = WriteLevel(folder, kLevel);
  const PlayRun run = Play({"--level-file", path, "--board", kLayout, "--check-invariants",
                            "--swap", "0,0,right", "--swap", "1,0,down"});
  ASSERT_EQ(run.code, 0) << run.err;
  // The first swap makes no line and slides back; the second clears row 1 and settles.
  EXPECT_TRUE(Has(run.out,
                  "{\"col\": 0, \"row\": 0, \"direction\": \"right\", \"accepted\": false, "
                  "\"cascadeSteps\": 0, \"steps\": [], \"invariants\": []}"))
      << run.out;
  EXPECT_TRUE(
      Has(run.out, "{\"col\": 1, \"row\": 0, \"direction\": \"down\", \"accepted\": true, "));
  EXPECT_TRUE(Has(run.out, "\"steps\": [[{\"colour\": 0, \"cells\": [[0, 1], [1, 1], [2, 1]]}]"))
      << run.out;
  // Two swaps were given but one was accepted, so the limit drops from 20 to 19 and moveID is 1.
  EXPECT_TRUE(Has(run.out, "\"Limit\": 19,\n  \"moveID\": 1"));
  // A quote right after the bracket would open a first violation, so its absence means the
  // invariants lists are empty.
  EXPECT_FALSE(Has(run.out, "\"invariants\": [\""));
}

// With three colours the refill's colours are often forced, and this swap's refill rebuilt the
// lines it replaced, step after step: the board never settled.
TEST(PlayCommand, ARefillThatRebuildsItsLinesStillSettles) {
  test::TempFolder folder;
  const std::string path =
      WriteLevel(folder,
                 "MODE 0\nSIZE 5/5\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\n"
                 "10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n"
                 "10 10 10 10 10\n10 10 10 10 10\n");
  // The swap exchanges the 1 at (3, 2) with the 2 below it. That makes two lines at once: 2 2 2
  // down column 3 in rows 0 to 2, and 1 1 1 along row 3 in columns 2 to 4.
  const PlayRun run = Play({"--level-file", path, "--seed", "1", "--board",
                            "2 0 1 2 0/1 1 0 2 2/2 2 0 1 1/2 2 1 2 1/1 0 1 1 2", "--swap",
                            "3,2,down", "--check-invariants"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "\"accepted\": true")) << run.out;
  EXPECT_TRUE(Has(run.out, "\"invariants\": []}")) << run.out;
}

TEST(PlayCommand, RefusesMalformedAndMissingFilesWithTheirProblems) {
  test::TempFolder folder;
  const std::string path = WriteLevel(folder, "SIZE 2/1\n10 1\n");
  const PlayRun malformed = Play({"--level-file", path});
  EXPECT_EQ(malformed.code, 1);
  EXPECT_TRUE(malformed.out.empty());
  EXPECT_NE(malformed.err.find(path + ":2: "), std::string::npos) << malformed.err;

  const std::string missing = (folder.path() / "none.txt").string();
  const PlayRun unreadable = Play({"--level-file", missing});
  EXPECT_EQ(unreadable.code, 1);
  EXPECT_EQ(unreadable.err, missing + ": cannot be read\n");

  // A level number with no shipped file reads as a missing file.
  const PlayRun noLevel = Play({"--level", "99", "--assets", kAssets});
  EXPECT_EQ(noLevel.code, 1);
  EXPECT_EQ(noLevel.err, (fs::path(kAssets) / "Levels" / "99.txt").string() + ": cannot be read\n");

  // When the assets folder itself is not there, the message suggests the flag instead of only
  // naming a level file.
  const PlayRun noAssets = Play({"--level", "1", "--assets", missing});
  EXPECT_EQ(noAssets.code, 1);
  EXPECT_TRUE(Has(noAssets.err, "try --assets DIR")) << noAssets.err;
  EXPECT_TRUE(noAssets.out.empty());
}

TEST(PlayCommand, UsageErrorsExitWithTwo) {
  test::TempFolder folder;
  const std::string level = WriteLevel(folder, kLevel);
  // Besides absent or unparsable values this covers clashes between valid ones: a level by number
  // and by file together, --assets with a level file, and --help beside other arguments. Names are
  // matched exactly, so "End" and "bomb" fail, and a boost is accepted only by its own flag,
  // pre-level or in-level. Coordinates are checked against the level: column 4 is outside a board
  // of four. The last full board is refused for its piece on the solid corner.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--dump"},
      {"--level-file"},
      {"--level-file", level, "--seed", "abc"},
      {"--level-file", level, "--moves"},
      {"--level-file", level, "--swap", "1,2"},
      {"--level-file", level, "--swap", "1,2,north"},
      {"--level-file", level, "--swap", "-1,2,up"},
      {"--level-file", level, "--swap", "4,0,up"},
      {"--level-file", level, "--board", "0 1 x"},
      {"--level-file", level, "--board", "0 1/2"},
      {"--level-file", level, "--board", "0 1 2"},
      {"--level-file", level, "--board", "0 1 2 3/0 1 2 3/0 1 2 3"},
      {"--level", "1", "--level-file", level},
      {"--level-file", level, "--level", "1"},
      {"--level", "0"},
      {"--level", "two"},
      {"--level"},
      {"--level-file", level, "--until", "win"},
      {"--level-file", level, "--until", "End"},
      {"--level-file", level, "--until"},
      {"--level-file", level, "--data-dir"},
      {"--level-file", level, "--assets", kAssets},
      {"--level-file", level, "--help"},
      {"--level-file", level, "stray"},
      {"--level-file", level, "--pre-boost", "Bomb"},
      {"--level-file", level, "--pre-boost"},
      {"--level-file", level, "--boost", "Packages"},
      {"--level-file", level, "--boost", "bomb"},
      {"--level-file", level, "--tap", "1"},
      {"--level-file", level, "--tap", "1,2,up"},
      {"--level-file", level, "--tap", "4,0"},
  };
  for (const auto& args : cases) {
    const PlayRun run = Play(args);
    EXPECT_EQ(run.code, 2) << testing::PrintToString(args);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(run.err.rfind("play: ", 0), 0u) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

// Gives the raw text after the first match of the key, up to a comma or line break, so strings
// keep their quotes: "gameStatus" yields "\"Win\"". A list or object is cut at its first comma. If
// no delimiter follows, the text runs to the end of the report, which Fires relies on. A key that
// is not there gives "absent", so tests can compare with that word too.
std::string Field(const std::string& report, const std::string& key) {
  const std::string start = "\"" + key + "\": ";
  const size_t at = report.find(start);
  if (at == std::string::npos) return "absent";
  const size_t from = at + start.size();
  return report.substr(from, report.find_first_of(",\n", from) - from);
}

TEST(PlayCommand, ALevelNumberReadsTheShippedLevelAsItsFileWould) {
  const PlayRun byNumber = Play({"--level", "10", "--assets", kAssets, "--dump"});
  ASSERT_EQ(byNumber.code, 0) << byNumber.err;
  EXPECT_TRUE(Has(byNumber.out,
                  "\"Limit\": 28,\n  \"moveID\": 0,\n  \"level\": 10,\n  "
                  "\"Score\": 0,\n  \"stars\": 0,\n  \"ingrCountTarget\": [18, 12],\n  "
                  "\"TargetBlocks\": 0"))
      << byNumber.out;
  EXPECT_TRUE(Has(byNumber.out, "\"columns\": 8,\n  \"rows\": 10"));
  EXPECT_TRUE(Has(byNumber.out, "{\"col\": 1, \"row\": 0, \"kind\": \"NONE\""));

  const PlayRun byFile = Play({"--level-file", kAssets + "/Levels/10.txt", "--dump"});
  ASSERT_EQ(byFile.code, 0) << byFile.err;
  // The whole dumps must match, including "level": 10, which the second run was not given as an
  // argument.
  EXPECT_EQ(byFile.out, byNumber.out);
}

// Level 7 (clear 15 blocks in 30 moves) with seed 24 is won in 14 searched moves.
TEST(PlayCommand, UntilEndPlaysOnThroughTheBonusToTheResultAndWhatItStored) {
  const std::vector<std::string> level = {"--level", "7", "--assets", kAssets, "--seed", "24"};
  // Puts the shared level and seed in front of the extra arguments, so the runs below differ only
  // in how far they play.
  auto with = [&level](std::vector<std::string> more) {
    more.insert(more.begin(), level.begin(), level.end());
    return Play(more);
  };
  // Thirty moves are offered but the level is won after 14, leaving a limit of 30 - 14 = 16.
  // Without --until end the run stops at the win, before the bonus and before anything is stored.
  const PlayRun stopped = with({"--random-moves", "30"});
  ASSERT_EQ(stopped.code, 0) << stopped.err;
  EXPECT_EQ(Field(stopped.out, "gameStatus"), "\"PreWinAnimations\"");
  EXPECT_EQ(Field(stopped.out, "Limit"), "16");
  EXPECT_EQ(Field(stopped.out, "stored"), "absent");

  const PlayRun ended = with({"--random-moves", "30", "--until", "end"});
  ASSERT_EQ(ended.code, 0) << ended.err;
  EXPECT_EQ(Field(ended.out, "gameStatus"), "\"Win\"");
  EXPECT_EQ(Field(ended.out, "Limit"), "0");  // the left-over moves went into the bonus
  EXPECT_EQ(Field(ended.out, "moveID"), "14");
  EXPECT_EQ(Field(ended.out, "TargetBlocks"), "0");
  EXPECT_EQ(Field(ended.out, "rocketsFired"), "0");
  EXPECT_FALSE(Has(ended.out, "bossWin"));  // an ordinary level has no boss to report
  EXPECT_EQ(Field(ended.out, "stars"), "1");
  const std::string score = Field(ended.out, "Score");
  EXPECT_GT(std::stoi(score), std::stoi(Field(stopped.out, "Score")));  // the bonus scores too
  // The stored score must be the reported one, after the bonus, so the text is built from the
  // field read above.
  EXPECT_TRUE(Has(ended.out, "\"stored\": {\"Level.007.StarsCount\": 1, \"Score7\": " + score +
                                 ", \"OpenLevel\": 7}"))
      << ended.out;

  // Without a count the searched moves go on until the level ends: the same game.
  const PlayRun searched = with({"--until", "end"});
  ASSERT_EQ(searched.code, 0) << searched.err;
  EXPECT_EQ(searched.out, ended.out);
}

// Level 3 is a score level with a boss: reaching the score wins only once the boss is beaten.
TEST(PlayCommand, ABossLevelIsWonWithItsBossBeatenAndLostWithItStanding) {
  const PlayRun beaten =
      Play({"--level", "3", "--assets", kAssets, "--seed", "1", "--until", "end"});
  ASSERT_EQ(beaten.code, 0) << beaten.err;
  EXPECT_EQ(Field(beaten.out, "gameStatus"), "\"Win\"");
  EXPECT_EQ(Field(beaten.out, "bossWin"), "true");
  EXPECT_EQ(Field(beaten.out, "bossHealth"), "0");

  // A private assets folder holds the shipped level with a boss health of 5000 in place of the
  // shipped value. Level and seed stay the same, so only the boss's health can turn the win into a
  // loss.
  test::TempFolder assets;
  fs::create_directories(assets.path() / "Levels");
  fs::copy_file(fs::path(kAssets) / "Levels" / "3.txt", assets.path() / "Levels" / "3.txt");
  std::ofstream(assets.path() / "BossHealth.txt") << "3 5000\n";
  const PlayRun standing =
      Play({"--level", "3", "--assets", assets.path().string(), "--seed", "1", "--until", "end"});
  ASSERT_EQ(standing.code, 0) << standing.err;
  EXPECT_EQ(Field(standing.out, "gameStatus"), "\"GameOver\"");
  EXPECT_EQ(Field(standing.out, "bossWin"), "false");
  EXPECT_GT(std::stoi(Field(standing.out, "bossHealth")), 0);
  // At least one star shows that the level was lost to the standing boss and not for want of
  // score.
  EXPECT_GE(std::stoi(Field(standing.out, "stars")), 1);  // the score was there
}

// The runner plays its moves at once, so a level played straight through leaves the opponent no
// idle moment to hint in.
TEST(PlayCommand, TheOpponentsHintsShowOnEveryLevelAndItsAttacksOnBossLevelsOnly) {
  // The second value is what Field should return: "absent" on level 1, where the report has no
  // such key, and "0" on boss level 3, where the key is there but no attack happened.
  for (const auto& [level, attacks] : {std::pair{"1", "absent"}, {"3", "0"}}) {
    SCOPED_TRACE(level);
    const PlayRun run = Play({"--level", level, "--assets", kAssets, "--random-moves", "2"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Field(run.out, "hintsShown"), "0");
    EXPECT_EQ(Field(run.out, "bossAttacks"), attacks);
  }
}

// Level 1 allows 20 moves, so after two given moves 18 are left. The run neither plays on by
// itself nor prints a partial report: given moves are not topped up to reach the end.
TEST(PlayCommand, UntilEndRefusesALevelLeftWaitingForAMove) {
  const PlayRun run =
      Play({"--level", "1", "--assets", kAssets, "--random-moves", "2", "--until", "end"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "play: the level still plays with 18 moves left after the moves given\n");
  EXPECT_TRUE(run.out.empty());
}

TEST(PlayCommand, TheDataDirStoreGetsTheLevelsKeysAndKeepsThePlayersOthers) {
  test::TempFolder dataDir;
  const fs::path file = dataDir.path() / "progress.db";
  {
    // The braces close this store before the run opens the same file.
    Store before(file);
    before.SetInt("Lauched", 1);  // a player's store: the first launch is behind it
    before.SetInt("Gems", 17);
    before.SetInt("Level.007.StarsCount", 3);  // an earlier win, which a 1-star win keeps
    ASSERT_TRUE(before.Save());
  }
  const PlayRun run = Play({"--level", "7", "--assets", kAssets, "--seed", "24", "--until", "end",
                            "--data-dir", dataDir.path().string()});
  ASSERT_EQ(run.code, 0) << run.err;

  EXPECT_EQ(Field(run.out, "stars"), "1");
  const std::string score = Field(run.out, "Score");
  // The earlier 3 stars stay although this win earned 1, while the score and the open level are
  // new.
  EXPECT_TRUE(Has(run.out, "\"stored\": {\"Level.007.StarsCount\": 3, \"Score7\": " + score +
                               ", \"OpenLevel\": 7}"))
      << run.out;
  // Opened afresh, so these values come from the file and not from the run's own store. The gems,
  // which the level does not touch, must have survived as well.
  Store after(file);
  EXPECT_EQ(after.GetInt("Level.007.StarsCount"), 3);
  EXPECT_EQ(std::to_string(after.GetInt("Score7")), score);
  EXPECT_EQ(after.GetInt("OpenLevel"), 7);
  EXPECT_EQ(after.GetInt("Gems"), 17);
}

// A store the run cannot write: the report still comes, with what the file holds rather than what
// the run kept in memory, and then the reason, with exit status 1.
struct UnwritableStore {
  const char* name;
  // Brings about the fault before the run starts, using the folder, the file system or neither
  // beyond its need.
  std::function<void(const fs::path& dataDir, FailingVfs& vfs)> make;
  const char* problem;
  // A key the file does not hold is reported as null.
  const char* stored;  // as the file holds it
};

// The first case has a score in the file that the win would replace, so a report of 100 proves the
// value was read from the file. The other two never had a usable store, so their keys are null.
const UnwritableStore kUnwritableStores[] = {
    {"ReadOnlyFile",
     [](const fs::path& dataDir, FailingVfs&) {
       const fs::path file = dataDir / "progress.db";
       {
         Store before(file);
         before.SetInt("Lauched", 1);
         before.SetInt("Score7", 100);  // below the win's score, which would replace it
         // An exception is used because a GoogleTest assertion inside the lambda would return only
         // from the lambda and let the test carry on without its fault.
         if (!before.Save()) throw std::runtime_error("could not make the store");
       }
       // Write permission goes only after the inner scope has closed the store that was just
       // saved.
       fs::permissions(file, fs::perms::owner_read);
     },
     "progress.db is read-only",
     "{\"Level.007.StarsCount\": null, \"Score7\": 100, \"OpenLevel\": null}"},
    {"NewStoreOnAFullDisk",
     [](const fs::path&, FailingVfs& vfs) { vfs.SetFault(FailingVfs::Fault::WriteFull); },
     "the disk is full", "{\"Level.007.StarsCount\": null, \"Score7\": null, \"OpenLevel\": null}"},
    {"Fifo",
     [](const fs::path& dataDir, FailingVfs&) {
       if (mkfifo((dataDir / "progress.db").c_str(), 0600) != 0)
         throw std::runtime_error("cannot make a FIFO");
     },
     "progress.db is a FIFO, not a file",
     "{\"Level.007.StarsCount\": null, \"Score7\": null, \"OpenLevel\": null}"},
};

void PrintTo(const UnwritableStore& store, std::ostream* out) {
  *out << store.name;
}

class UnwritableStoreTest : public testing::TestWithParam<UnwritableStore> {
 protected:
  // Built before the test body calls Play, so a fault set on it is in place when the run opens its
  // store.
  FailingVfs vfs_;
  test::TempFolder dataDir_;
  test::FilePermissionsApply permissions_;
};

// The game itself is unaffected and still ends in a win; only the saving fails. The notice must be
// the last thing on the error stream, and it names both the cause and the file.
TEST_P(UnwritableStoreTest, TheRunReportsWhatTheFileHoldsThenSaysWhyAndExitsWithOne) {
  GetParam().make(dataDir_.path(), vfs_);
  const PlayRun run = Play({"--level", "7", "--assets", kAssets, "--seed", "24", "--until", "end",
                            "--data-dir", dataDir_.path().string()});
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_EQ(Field(run.out, "gameStatus"), "\"Win\"");
  EXPECT_TRUE(Has(run.out, std::string("\"stored\": ") + GetParam().stored)) << run.out;
  const std::string notice = std::string("play: Progress cannot be saved: ") + GetParam().problem +
                             " (" + (dataDir_.path() / "progress.db").string() + ")\n";
  EXPECT_TRUE(run.err.ends_with(notice)) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableStoreTest, testing::ValuesIn(kUnwritableStores),
                         [](const auto& info) { return std::string(info.param.name); });

// Points the player's data folder at a folder of the test's own, and back afterwards.
class PlayersDataFolder {
 public:
  // Both variables are redirected because the data folder is found through XDG_DATA_HOME or, by
  // the XDG convention, under HOME when that is unset. The environment belongs to the whole
  // process, so no other test may read it meanwhile.
  explicit PlayersDataFolder(const fs::path& folder) {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // An empty optional records that the variable was not set, which is not the same as set to
      // an empty text.
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
      setenv(name, folder.c_str(), 1);
    }
  }
  ~PlayersDataFolder() {
    // A variable that did not exist before is removed again, not left as an empty one.
    for (const auto& [name, value] : saved_)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(PlayCommand, WithoutADataDirARunLeavesThePlayersDataAlone) {
  // Declared before `players`, so the environment is put back before the folder it points to is
  // deleted.
  test::TempFolder home;
  const PlayersDataFolder players(home.path());
  const PlayRun run = Play({"--level", "7", "--assets", kAssets, "--seed", "24", "--until", "end"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Field(run.out, "gameStatus"), "\"Win\"");
  EXPECT_TRUE(fs::is_empty(home.path()));
}

// A level lost on its one move: the limit runs out below the first star.
constexpr const char* kLosingLevel =
    "MODE 0\nLIMIT 0/1\nCOLOR LIMIT 4\nSTARS 5000/6000/7000\nSIZE 4/3\n10 10 10 10\n10 10 10 10\n"
    "10 10 10 10\n";

// Holds a level of one move that cannot reach its first star, and a Scenario to play it. The tests
// call Lose to reach the offer and RunToResult to get past it; those that change the button do so
// before Lose.
class OfferToContinue : public ::testing::Test {
 protected:
  OfferToContinue() {
    // The members, the Scenario among them, are built before this body runs. Writing the level
    // here is still in time because the Scenario is only told to start level 1 in Lose.
    fs::create_directories(assets_.path() / "Levels");
    std::ofstream(assets_.path() / "Levels" / "1.txt") << kLosingLevel;
  }

  // Plays the one move; the level then waits on the offer to continue.
  void Lose() {
    std::string error;
    ASSERT_TRUE(scenario_.Start(1, error)) << error;
    ASSERT_TRUE(scenario_.SearchedMove(false, error)) << error;
    ASSERT_EQ(scenario_.level().gameStatus(), GameState::PreFailed);
  }

  // The scene's give-up button traded for one that does what `onClick` does.
  Button& ReplaceGiveUp() {
    // The new button takes the old one's name and parent, so the run reaches it by the same path.
    // It also gets a size and an image, as a button to be pressed on screen needs an area.
    World& world = scenario_.level().world();
    GameObject* offer = FindChildOf(world, "CanvasGlobal", "PreFailed");
    world.Destroy(offer->FindChild("GiveUp"));
    GameObject& giveUp = world.CreateObject("GiveUp", offer);
    giveUp.AddComponent<RectTransform>().SetSizeDelta({200, 100});
    giveUp.AddComponent<UiImage>();
    return giveUp.AddComponent<Button>();
  }

  // The order is a dependency chain: resources_ reads from assets_, and scenario_ uses store_ and
  // resources_, so each must be built before its user and outlive it.
  test::TempFolder assets_;
  Resources resources_{assets_.path()};
  test::FreshStore store_;
  Scenario scenario_{5, Services{.store = &store_.store(), .resources = &resources_}};
  std::string error_;
};

TEST_F(OfferToContinue, TheRunGivesUpThroughTheButtonAndTheLevelIsLost) {
  Lose();
  ASSERT_TRUE(scenario_.RunToResult(error_)) << error_;
  EXPECT_EQ(scenario_.level().gameStatus(), GameState::GameOver);
  EXPECT_FALSE(IsShown(FindChildOf(scenario_.level().world(), "CanvasGlobal", "PreFailed")));
  // A lost level must leave no star count behind, not even a zero.
  EXPECT_FALSE(store_.store().HasKey("Level.001.StarsCount"));
}

TEST_F(OfferToContinue, WithoutAWorkingGiveUpButtonTheRunSaysWhy) {
  World& world = scenario_.level().world();
  // The button goes before the level is lost, so the offer comes up with nothing to press and the
  // run has to end with an error instead of waiting.
  world.Destroy(FindChildOf(world, "CanvasGlobal", "PreFailed/GiveUp"));
  Lose();
  EXPECT_FALSE(scenario_.RunToResult(error_));
  EXPECT_EQ(error_,
            "the level waits on the offer to continue: there is no button "
            "\"CanvasGlobal/PreFailed/GiveUp\" to give up with");
}

TEST_F(OfferToContinue, AGiveUpButtonThatLeavesTheOfferUpIsAnError) {
  int clicks = 0;
  // This listener only counts, so the offer stays open after the press. One click is expected: the
  // run reports the failure and does not press again.
  ReplaceGiveUp().onClick.AddListener([&clicks] { ++clicks; });
  Lose();
  EXPECT_FALSE(scenario_.RunToResult(error_));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(error_,
            "pressing \"CanvasGlobal/PreFailed/GiveUp\" did not close the offer to continue");
}

}  // namespace
}  // namespace m3

namespace m3 {
namespace {

// The search finds the package beside the ingredient first, a pair the swap refuses; the bot then
// plays the next swap that lines up (row 2), and the report counts the refusal.
TEST(PlayCommand, ASearchedMoveTheSwapRefusesGivesWayToAnotherThatLinesUp) {
  test::TempFolder folder;
  const std::string path = WriteLevel(folder,
                                      "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS "
                                      "1000/2000/3000\nSIZE 4/3\n10 10 10 10\n10 10 10 10\n"
                                      "10 10 10 10\n");
  // The package 0 at (0, 0) moved down would make 0 0 0 in row 1, but it trades with the
  // ingredient and is refused. Row 2 is 4 5 4 4, so moving its first piece right gives 5 4 4 4, a
  // line. Only that swap counts as a move.
  const PlayRun run =
      Play({"--level-file", path, "--board", "0p 1 2 3/I 0 0 3/4 5 4 4", "--random-moves", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Field(run.out, "refusedSearchMoves"), "1");
  EXPECT_EQ(Field(run.out, "moveID"), "1");
  EXPECT_TRUE(Has(run.out, "{\"col\": 0, \"row\": 2, \"direction\": \"right\", \"accepted\": true"))
      << run.out;
}

// Six by six in four colours, with moves and stars out of reach: every move feeds the bar.
constexpr const char* kEnergyLevel =
    "MODE 0\nLIMIT 0/99\nCOLOR LIMIT 4\nSTARS 900000/950000/999999\nSIZE 6/6\n"
    "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n"
    "10 10 10 10 10 10\n10 10 10 10 10 10\n";

// The entries of the report's "fires": fired, and the moves made by then.
std::vector<std::pair<bool, int>> Fires(const std::string& report) {
  // Looks between the list's opening and the first closing bracket, cutting each entry before its
  // brace so that its moveID is the last text in it. {"fired": true, "energy": 1, "moveID": 25}
  // becomes {true, 25}. A report without the list gives an empty result, as both positions are
  // then npos.
  std::vector<std::pair<bool, int>> fires;
  const size_t list = report.find("\"fires\": [");
  const size_t end = report.find(']', list);
  for (size_t at = report.find("{\"fired\": ", list); at < end;
       at = report.find("{\"fired\": ", at + 1)) {
    const std::string entry = report.substr(at, report.find('}', at) - at);
    fires.emplace_back(Has(entry, "true"), std::stoi(Field(entry, "moveID")));
  }
  return fires;
}

TEST(PlayCommand, SwapsMovesAndFiresRunInTheOrderGivenAndAFireOnAnUnfilledBarIsRefused) {
  test::TempFolder folder;
  const std::string path = WriteLevel(folder, kEnergyLevel);
  // The order of the flags is what is tested: fire at move 0, a refused swap, 25 moves, two fires
  // in a row, then 3 more moves, which makes 28 in all.
  const PlayRun run = Play({"--level-file", path, "--seed", "5", "--fire", "--swap", "0,0,right",
                            "--random-moves", "25", "--fire", "--fire", "--random-moves", "3"});
  ASSERT_EQ(run.code, 0) << run.err;
  // The refused swap made no move; the second tap found the bar emptied by the throws.
  EXPECT_EQ(Fires(run.out),
            (std::vector<std::pair<bool, int>>{{false, 0}, {true, 25}, {false, 25}}))
      << run.out;
  // An energy of 1 is the full bar, which a fire needs; at 0 the first one is refused.
  EXPECT_TRUE(Has(run.out,
                  "\"fires\": [{\"fired\": false, \"energy\": 0, \"moveID\": 0}, "
                  "{\"fired\": true, \"energy\": 1, "))
      << run.out;
  EXPECT_EQ(Field(run.out, "moveID"), "28");
  EXPECT_TRUE(
      Has(run.out, "{\"col\": 0, \"row\": 0, \"direction\": \"right\", \"accepted\": false"));
  // One successful fire lands three throws; the two refused ones add none. The energy above zero
  // on the next line comes from the three moves made after the bar was emptied.
  EXPECT_EQ(Field(run.out, "throwsLanded"), "3");
  EXPECT_GT(std::stof(Field(run.out, "energy")), 0);
}

// Level 1 is an ordinary level and level 3 has a boss. Both fill the bar with a single move, and
// without --fire the report leaves out the "fires" list altogether.
TEST(PlayCommand, EveryReportGivesTheBarsFillAndTheThrowsLanded) {
  for (const char* level : {"1", "3"}) {
    SCOPED_TRACE(level);
    const PlayRun run = Play({"--level", level, "--assets", kAssets, "--random-moves", "1"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_GT(std::stof(Field(run.out, "energy")), 0);
    EXPECT_EQ(Field(run.out, "throwsLanded"), "0");
    EXPECT_EQ(Field(run.out, "fires"), "absent");
  }
}

// boosts: picked on the level-start menu, pressed on the bar and fired by a tap, in the order
// given; a press with none left changes nothing. The counts after the run are the stored ones.
TEST(PlayCommand, BoostsArePickedPressedAndTappedInOrderAndTheReportGivesTheCountsLeft) {
  test::TempFolder folder;
  const std::string path = WriteLevel(folder, kLevel);
  const fs::path file = folder.path() / "data" / "progress.db";
  fs::create_directories(file.parent_path());
  {
    Store before(file);
    before.SetInt("Lauched", 1);
    before.SetInt("Lifes", 5);
    // One each of three boosts is stocked. Colorful_bomb and Hand, asked for below, are left at
    // none, so pressing them opens the shop.
    for (const char* boost : {"Packages", "Bomb", "ExtraMoves"})
      before.SetInt(boost, 1);
    ASSERT_TRUE(before.Save());
  }
  const PlayRun run = Play({"--level-file", path,
                            "--seed",       "5",
                            "--data-dir",   file.parent_path().string(),
                            "--pre-boost",  "Packages",
                            "--pre-boost",  "Colorful_bomb",
                            "--boost",      "Bomb",
                            "--tap",        "1,1",
                            "--boost",      "ExtraMoves",
                            "--boost",      "Hand",
                            "--tap",        "2,2"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(
      Has(run.out,
          "\"preBoosts\": [{\"boost\": \"Packages\", \"picked\": true, \"shopOpened\": "
          "false}, {\"boost\": \"Colorful_bomb\", \"picked\": false, \"shopOpened\": true}]"))
      << run.out;
  // Pressing Bomb only arms it, so its count is still 1 afterwards; the tap at (1, 1) spends it.
  // ExtraMoves works at once and drops to 0 without arming anything.
  EXPECT_TRUE(Has(run.out,
                  "\"boosts\": [{\"boost\": \"Bomb\", \"countBefore\": 1, \"countAfter\": 1, "
                  "\"armed\": \"Bomb\", \"shopOpened\": false}, {\"boost\": \"ExtraMoves\", "
                  "\"countBefore\": 1, \"countAfter\": 0, \"armed\": \"None\", \"shopOpened\": "
                  "false}, {\"boost\": \"Hand\", \"countBefore\": 0, \"countAfter\": 0, "
                  "\"armed\": \"None\", \"shopOpened\": true}]"))
      << run.out;
  // The first tap uses up the armed bomb. The second finds nothing armed, since the press on Hand
  // failed, and changes nothing.
  EXPECT_TRUE(Has(run.out,
                  "\"taps\": [{\"col\": 1, \"row\": 1, \"armedBefore\": \"Bomb\", "
                  "\"armedAfter\": \"None\"}, {\"col\": 2, \"row\": 2, \"armedBefore\": "
                  "\"None\", \"armedAfter\": \"None\"}]"))
      << run.out;
  EXPECT_TRUE(Has(run.out,
                  "\"boostCounts\": {\"ExtraMoves\": 0, \"Packages\": 0, \"Stripes\": 0, "
                  "\"ExtraTime\": 0, \"Bomb\": 0, \"Colorful_bomb\": 0, \"Hand\": 0, "
                  "\"Random_color\": 0}"))
      << run.out;
  // 20 + 5 = 25: neither the bomb nor the taps cost a move.
  EXPECT_EQ(Field(run.out, "Limit"), "25");  // the extra five, and no move made
  EXPECT_EQ(Field(run.out, "rocketsFired"), "0");
  // The spent bomb must also be gone from the file, not only from the report's counts.
  EXPECT_EQ(Store(file).GetInt("Bomb"), 0);
}

}  // namespace
}  // namespace m3

namespace m3 {
namespace {

// shops and the offer to continue
struct ContinueRun {
  const char* name;
  // Gems in the store at the start; a paid offer costs three of them.
  int gems;
  std::vector<std::string> extra;  // after --continue
  // The report's list as text, one entry per offer met, with the gems and moves left after it.
  const char* continues;
  const char* gameStatus;
  const char* moveID;
  const char* gemsAfter;
  const char* livesAfter;
};

class PlayContinue : public ::testing::TestWithParam<ContinueRun> {};

TEST_P(PlayContinue, EachOfferIsPaidWithGemsWhileTheyLastThenRefused) {
  const ContinueRun& c = GetParam();
  test::TempFolder folder;
  test::TempFolder dataDir;
  {
    // Setting "Lauched" marks the first launch as past, so the balances given here are the ones
    // the run starts with. The scope closes the store before the run opens it.
    Store before(dataDir.path() / "progress.db");
    before.SetInt("Lauched", 1);
    before.SetInt("Gems", c.gems);
    before.SetInt("Lifes", 5);
    ASSERT_TRUE(before.Save());
  }
  std::vector<std::string> args{"--level-file", WriteLevel(folder, kLosingLevel), "--data-dir",
                                dataDir.path().string(), "--continue"};
  args.insert(args.end(), c.extra.begin(), c.extra.end());
  const PlayRun run = Play(args);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(Has(run.out, std::string("\"continues\": ") + c.continues)) << run.out;
  EXPECT_EQ(Field(run.out, "gameStatus"), std::string("\"") + c.gameStatus + "\"");
  EXPECT_EQ(Field(run.out, "moveID"), c.moveID);
  EXPECT_EQ(Field(run.out, "Gems"), c.gemsAfter);
  EXPECT_EQ(Field(run.out, "Lifes"), c.livesAfter);
  EXPECT_EQ(Field(run.out, "Coins"), "0");
}

// In the first case 4 gems pay once and leave 1; the five bought moves make moveID 1 + 5 = 6, the
// second offer is refused, and --until end gives up, which costs a life. In the second the run
// stops at the open offer, so the level is PreFailed and the five lives are untouched. In the
// third the count of three moves spans the offer: one before it and two after.
INSTANTIATE_TEST_SUITE_P(
    PlayCommand, PlayContinue,
    ::testing::Values(
        // One move, then five more for three gems, then the offer is refused and given up.
        ContinueRun{"PaidOnceThenGivenUp",
                    4,
                    {"--until", "end"},
                    "[{\"continued\": true, \"Gems\": 1, \"Limit\": 5}, {\"continued\": false, "
                    "\"refused\": \"not enough gems\", \"Gems\": 1, \"Limit\": 0}]",
                    "GameOver",
                    "6",
                    "1",
                    "4"},
        ContinueRun{"RefusedAtOnce",
                    2,
                    {"--random-moves", "3"},
                    "[{\"continued\": false, \"refused\": \"not enough gems\", \"Gems\": 2, "
                    "\"Limit\": 0}]",
                    "PreFailed",
                    "1",
                    "2",
                    "5"},
        // The moves given go on after the paid offer.
        ContinueRun{"TheMovesGoOn",
                    3,
                    {"--random-moves", "3"},
                    "[{\"continued\": true, \"Gems\": 0, \"Limit\": 5}]",
                    "Playing",
                    "3",
                    "0",
                    "5"}),
    [](const auto& info) { return std::string(info.param.name); });

// No store is given, so the run starts as a first launch. --until end gives up at the offer
// without trying to pay, which leaves the gem unspent and takes one life.
TEST(PlayCommand, WithoutContinueTheReportHasTheBalancesAndNoContinues) {
  test::TempFolder folder;
  const PlayRun run = Play({"--level-file", WriteLevel(folder, kLosingLevel), "--until", "end"});
  ASSERT_EQ(run.code, 0) << run.err;
  // A first launch's balances, less the life the lost level cost.
  EXPECT_EQ(Field(run.out, "Gems"), "1");
  EXPECT_EQ(Field(run.out, "Lifes"), "4");
  EXPECT_FALSE(Has(run.out, "continues"));
}

}  // namespace
}  // namespace m3
