/*
 * Checks how well-formed level files are read into LevelFileFields, and how the map reader picks
 * two values out of a file. The main test applies each text over the fields of a made-up previous
 * level and compares all the listed fields with a copy changed by hand, which shows both what a
 * file sets and what it leaves alone. A boss level and its log line have their own test. The map
 * reader is tested apart because it accepts texts that the full parser refuses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelFile.h"
#include "board/LevelFileFields.h"
#include "board/MapLevelInfo.h"
#include "platform/Log.h"

namespace m3 {
namespace {

// Equal to what the token 10 gives: an empty cell with nothing on it.
constexpr SquareBlocks kEmpty{};

// Compares field by field so that a failure names the field. A field added to LevelFileFields has
// to be added here too, or an unwanted change to it goes unnoticed.
void ExpectSameFields(const LevelFileFields& actual, const LevelFileFields& expected) {
  EXPECT_EQ(actual.target, expected.target);
  EXPECT_EQ(actual.maxCols, expected.maxCols);
  EXPECT_EQ(actual.maxRows, expected.maxRows);
  EXPECT_EQ(actual.levelSquaresFile, expected.levelSquaresFile);
  EXPECT_EQ(actual.limitType, expected.limitType);
  EXPECT_EQ(actual.Limit, expected.Limit);
  EXPECT_EQ(actual.colorLimit, expected.colorLimit);
  EXPECT_EQ(actual.star1, expected.star1);
  EXPECT_EQ(actual.star2, expected.star2);
  EXPECT_EQ(actual.star3, expected.star3);
  EXPECT_EQ(actual.ingrCountTarget, expected.ingrCountTarget);
  EXPECT_EQ(actual.collectItems, expected.collectItems);
  EXPECT_EQ(actual.ingrTarget, expected.ingrTarget);
  EXPECT_EQ(actual.BossNumber, expected.BossNumber);
  EXPECT_EQ(actual.isBossLevel, expected.isBossLevel);
}

// What the previous level left behind: a 2 × 2 collect level on time with a block in a corner.
LevelFileFields PreviousLevel() {
  LevelFileFields fields;
  fields.target = Target::COLLECT;
  fields.maxCols = 2;
  fields.maxRows = 2;
  // The block in the first cell makes a grid reset visible even when the new file gives the same
  // 2/2 size.
  fields.levelSquaresFile = {{SquareTypes::BLOCK, SquareTypes::NONE}, kEmpty, kEmpty, kEmpty};
  fields.limitType = LIMIT::TIME;
  fields.Limit = 60;
  fields.colorLimit = 5;
  fields.star1 = 100;
  fields.star2 = 200;
  fields.star3 = 300;
  fields.BossNumber = 2;
  return fields;
}

// The two functions run on different copies: before prepares the starting fields for both sides,
// while changes touches only the expected ones. A field that neither mentions must keep its value
// from PreviousLevel().
struct ApplyCase {
  const char* name;
  std::function<void(LevelFileFields&)> before;  // over PreviousLevel()
  std::string text;
  std::function<void(LevelFileFields&)> changes;  // what the file changes, over `before`
};

void Nothing(LevelFileFields&) {}

// Mirrors what a SIZE line does: it sets both dimensions and makes all cells empty, dropping the
// old grid. Cases with grid rows then overwrite the cells they name.
void Board(LevelFileFields& fields, int32_t columns, int32_t rows) {
  fields.maxCols = columns;
  fields.maxRows = rows;
  fields.levelSquaresFile.assign(static_cast<size_t>(columns * rows), kEmpty);
}

// Each file applied over the previous level's fields; every field is compared, so a file that
// changes more than it should fails as well as one that changes too little.
TEST(LevelFileTest, AppliesWellFormedFilesOverThePreviousLevel) {
  const std::vector<ApplyCase> cases = {
      {"the example level", Nothing,
       "MODE 1\nSIZE 5/4\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 1000/2500/4000\nCOLLECT COUNT 12/8\n"
       "COLLECT ITEMS 2/4\n00 10 10 10 00\n10 13 10 17 10\n20 20 50 20 20\n10 10 10 10 10\n",
       [](LevelFileFields& f) {
         f.target = Target::COLLECT;
         Board(f, 5, 4);
         using enum SquareTypes;
         // Cells are stored row by row, but this list is laid out four to a line for a board of
         // five columns. The 50 in column 2 of row 2 is therefore entry 2 * 5 + 2 = 12.
         f.levelSquaresFile = {
             {NONE, NONE},        {EMPTY, NONE}, {EMPTY, NONE},      {EMPTY, NONE},
             {NONE, NONE},        {EMPTY, NONE}, {EMPTY, WIREBLOCK}, {EMPTY, NONE},
             {EMPTY, THRIVING},   {EMPTY, NONE}, {BLOCK, NONE},      {BLOCK, NONE},
             {DOUBLEBLOCK, NONE}, {BLOCK, NONE}, {BLOCK, NONE},      {EMPTY, NONE},
             {EMPTY, NONE},       {EMPTY, NONE}, {EMPTY, NONE},      {EMPTY, NONE},
         };
         f.limitType = LIMIT::MOVES;
         f.Limit = 20;
         f.colorLimit = 4;
         f.star1 = 1000;
         f.star2 = 2500;
         f.star3 = 4000;
         f.ingrCountTarget = {12, 8};
         f.collectItems = {CollectItems::Item2, CollectItems::Item4};
       }},
      {"SIZE is columns then rows, every cell reset", Nothing, "SIZE 8/10\n",
       [](LevelFileFields& f) { Board(f, 8, 10); }},
      {"LIMIT 1/90 is a time level", [](LevelFileFields& f) { f.limitType = LIMIT::MOVES; },
       "SIZE 2/2\nLIMIT 1/90\n",
       [](LevelFileFields& f) {
         Board(f, 2, 2);
         // The starting fields were switched to moves for this case, since PreviousLevel() is
         // already on time and the change of kind would not show.
         f.limitType = LIMIT::TIME;
         f.Limit = 90;
       }},
      {"LIMIT 0/25 is a moves level", Nothing, "SIZE 2/2\nLIMIT 0/25\n",
       [](LevelFileFields& f) {
         Board(f, 2, 2);
         f.limitType = LIMIT::MOVES;
         f.Limit = 25;
       }},
      {"absent keys keep the previous level's values", Nothing, "SIZE 2/2\nSTARS 1/2/3\n",
       [](LevelFileFields& f) {
         Board(f, 2, 2);
         f.star1 = 1;
         f.star2 = 2;
         f.star3 = 3;
       }},
      {"COLLECT ITEMS on a score level changes nothing", Nothing,
       "MODE 0\nSIZE 2/2\nCOLLECT ITEMS 3\n",
       [](LevelFileFields& f) {
         // The items line is accepted without a problem but has no effect under this goal, so both
         // item lists keep their old values.
         f.target = Target::SCORE;
         Board(f, 2, 2);
       }},
      {"COLLECT ITEMS on a collect level fills from entry 0", Nothing,
       "MODE 1\nSIZE 2/2\nCOLLECT ITEMS 3\n",
       [](LevelFileFields& f) {
         Board(f, 2, 2);
         // With one value in the file, the second entry becomes None. The target needs no line
         // here because the previous level was a collect level already.
         f.collectItems = {CollectItems::Item3, CollectItems::None};
       }},
      {"COLLECT ITEMS on an ingredient level", Nothing,
       "MODE 2\nSIZE 2/2\nCOLLECT COUNT 4/2\nCOLLECT ITEMS 1/2\n",
       [](LevelFileFields& f) {
         f.target = Target::INGREDIENT;
         Board(f, 2, 2);
         f.ingrCountTarget = {4, 2};
         // On an ingredient level the same key fills ingrTarget, and collectItems stays as it was.
         f.ingrTarget = {Ingredients::Ingredient1, Ingredients::Ingredient2};
       }},
      {"carriage-return line ends", Nothing, "MODE 3\r\nSIZE 2/1\r\nLIMIT 0/20\r\n10 20\r\n",
       [](LevelFileFields& f) {
         f.target = Target::BLOCKS;
         Board(f, 2, 1);
         f.levelSquaresFile[1] = {SquareTypes::BLOCK, SquareTypes::NONE};
         f.limitType = LIMIT::MOVES;
         f.Limit = 20;
       }},
      // Raw digits: board construction gives 51 no obstacle and 03 no cell.
      {"tokens keep their first two digits", Nothing, "SIZE 4/1\n51 23 03 7245\n",
       [](LevelFileFields& f) {
         Board(f, 4, 1);
         using enum SquareTypes;
         // The first digit becomes the first half of the pair and the second digit the other: 23
         // is a block with a wire. Digits after the second are dropped, so 7245 reads as 72.
         f.levelSquaresFile = {
             {DOUBLEBLOCK, EMPTY}, {BLOCK, WIREBLOCK}, {NONE, WIREBLOCK}, {THRIVING, BLOCK}};
       }},
      {"a short row leaves its last cells empty", Nothing, "SIZE 3/2\n  20   20\n00 00 00\n",
       [](LevelFileFields& f) {
         Board(f, 3, 2);
         using enum SquareTypes;
         // Runs of spaces separate cells like a single one. The cell that the short row does not
         // reach stays empty, which differs from 00, where there is no cell.
         f.levelSquaresFile = {{BLOCK, NONE}, {BLOCK, NONE}, kEmpty,
                               {NONE, NONE},  {NONE, NONE},  {NONE, NONE}};
       }},
      {"signs, spaces, empty and extra parts", Nothing,
       "SIZE 2/2\nLIMIT 0/ +20 /7\nSTARS 1000 / 2500 /4000/9\nCOLLECT COUNT //12//-1/\nMODE 1 "
       "MODE\n",
       [](LevelFileFields& f) {
         // Empty parts between slashes are skipped, so //12//-1/ is just 12 and -1. LIMIT and
         // STARS ignore parts beyond those they need, a plus sign and surrounding spaces are
         // accepted, and the second word after MODE 1 is ignored.
         Board(f, 2, 2);
         f.limitType = LIMIT::MOVES;
         f.Limit = 20;
         f.star1 = 1000;
         f.star2 = 2500;
         f.star3 = 4000;
         f.ingrCountTarget = {12, -1};
       }},
      {"the reader never clears isBossLevel", [](LevelFileFields& f) { f.isBossLevel = true; },
       "SIZE 2/2\n", [](LevelFileFields& f) { Board(f, 2, 2); }},
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelFileFields fields = PreviousLevel();
    c.before(fields);
    // The copy must be made after before has run, so that both sides start from the same fields.
    LevelFileFields expected = fields;
    c.changes(expected);

    const LevelFile file = ParseLevelFile(c.text);
    // A case with problems stops the test here; front() is evaluated only on that failure, when
    // the list is not empty.
    ASSERT_TRUE(file.problems.empty()) << FormatLevelProblem("case", file.problems.front());
    EXPECT_TRUE(ApplyLevelFile(file, fields));
    ExpectSameFields(fields, expected);
  }
}

TEST(LevelFileTest, BossNumberMarksABossLevelAndLogsTheNumber) {
  // The capture has to exist before the file is applied, because the log line is written during
  // that call.
  LogCapture log;
  LevelFileFields fields;
  ASSERT_TRUE(ApplyLevelFile(ParseLevelFile("SIZE 9/9\nBOSS NUMBER  7 \r\n"), fields));
  EXPECT_TRUE(fields.isBossLevel);
  EXPECT_EQ(fields.BossNumber, 7);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"BossNumber-------------------- - 7"});
}

// An empty optional means that the key is absent or that its value cannot be used.
struct MapCase {
  const char* text;
  std::optional<Target> target;
  std::optional<LIMIT> limitType;
};

TEST(LevelFileTest, MapReaderTakesTheGoalAndTheLimitKindOnly) {
  // The third text ends with COLOR LIMIT 1, which must not be taken for a LIMIT line: that would
  // turn the moves level into a time level. A LIMIT without an amount is enough here, and no SIZE
  // is needed. A value such as MODE 9 or LIMIT two leaves its own field empty.
  const std::vector<MapCase> cases = {
      {"MODE 3\nSIZE 9/9\nLIMIT 1/60\n", Target::BLOCKS, LIMIT::TIME},
      {"LIMIT 1/60\n", std::nullopt, LIMIT::TIME},
      {"MODE 1\r\nLIMIT 0\r\nCOLOR LIMIT 1\r\n", Target::COLLECT, LIMIT::MOVES},
      // The rest of the file is not its business, however broken.
      {"MODE 2\nSIZE x\n1\nSTARS 3/2/1\n", Target::INGREDIENT, std::nullopt},
      {"MODE 9\nLIMIT two/60\n", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.text);
    const MapLevelInfo info = ReadMapLevelInfo(c.text);
    EXPECT_EQ(info.target, c.target);
    EXPECT_EQ(info.limitType, c.limitType);
  }
}

}  // namespace
}  // namespace m3
