/*
 * Feeds level texts to ReadLevelFile and compares the problems it reports with an exact list of
 * line numbers and messages. The helpers put each key on a fixed line, so a case can change one
 * value and know which line must be blamed. Refused levels must also leave the fields they are
 * applied to unchanged, while the accepted ones sit on the edges of the same ranges. The remaining
 * tests cover the order of the checks, grammar before ranges, and a byte order mark at the start
 * of the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/LevelFileFields.h"
#include "board/LevelFileProblemPrint.h"
#include "board/LevelRanges.h"
#include "board/MapLevelInfo.h"
#include "support/LevelFileChecks.h"

namespace m3 {

namespace {

// Five by four with holes, a wire, a thriving block, block layers and a double block.
const std::string kGrid = "00 10 10 10 00\n10 13 10 17 10\n20 20 50 20 20\n10 10 10 10 10\n";
// The lines every level gives, on lines 1 to 5.
std::string Keys(const std::string& mode = "MODE 0", const std::string& size = "SIZE 5/4",
                 const std::string& limit = "LIMIT 0/20",
                 const std::string& stars = "STARS 1000/2500/4000") {
  return mode + "\n" + size + "\n" + limit + "\nCOLOR LIMIT 4\n" + stars + "\n";
}
// A collect level: the keys, then its goal on lines 6 and 7.
std::string Collect(const std::string& counts, const std::string& items) {
  return Keys("MODE 1") + counts + "\n" + items + "\n" + kGrid;
}
std::string Ingredient(const std::string& counts, const std::string& items) {
  return Keys("MODE 2") + counts + "\n" + items + "\n" + kGrid;
}
std::string ThreeByThree(const std::string& grid) {
  return Keys("MODE 0", "SIZE 3/3") + grid;
}

// One refused text and the full list of its problems. The lists are compared as vectors, so a
// missing, extra or reordered problem fails the case.
struct RangeCase {
  const char* name;
  std::string text;
  std::vector<LevelFileProblem> problems;
};

// Each file reads by the grammar but is refused with exactly these problems, and applying it
// changes nothing.
TEST(LevelRangesTest, LevelsTheGameCannotPlayAreRefusedByLine) {
  // The kind in LIMIT picks its range: 0/100 is refused because moves end at 99, while 1/601 is
  // refused because seconds end at 600. Each count is paired with the item in the same place: in
  // 12/8 with items 0/4 the first count has no item, so the 12 is blamed. The range of a count is
  // checked on a score level too. A wrong star value hides the check of the order, so STARS
  // 0/2500/4000 gives one problem. Problems without a line come first, then the rest by rising
  // line, as the last case shows with 0, 0, 0, 2, 3, 4, 5.
  const std::vector<RangeCase> cases = {
      {"no COLOR LIMIT: one colour cascades for ever",
       "MODE 0\nSIZE 5/4\nLIMIT 0/20\nSTARS 1000/2500/4000\n" + kGrid,
       {{0, "no COLOR LIMIT line: every level gives its number of colours, 3 to 6"}}},
      {"nothing but a SIZE",
       "SIZE 5/4\n" + kGrid,
       {{0,
         "no MODE line: every level gives its goal (0 score, 1 collect, 2 ingredient, 3 "
         "blocks)"},
        {0, "no LIMIT line: every level gives its moves or seconds, kind/amount"},
        {0, "no COLOR LIMIT line: every level gives its number of colours, 3 to 6"},
        {0, "no STARS line: every level gives three score thresholds, star1/star2/star3"}}},
      {"too wide for the screen",
       Keys("MODE 0", "SIZE 10/4") + kGrid,
       {{2, "SIZE 10/4: the game plays 3 to 9 columns and 3 to 10 rows"}}},
      {"too tall for the screen",
       Keys("MODE 0", "SIZE 5/11") + kGrid,
       {{2, "SIZE 5/11: the game plays 3 to 9 columns and 3 to 10 rows"}}},
      {"14 x 14, whose bonus never ended",
       Keys("MODE 0", "SIZE 14/14") + kGrid,
       {{2, "SIZE 14/14: the game plays 3 to 9 columns and 3 to 10 rows"}}},
      {"100 x 100, which never settled",
       Keys("MODE 0", "SIZE 100/100") + kGrid,
       {{2, "SIZE 100/100: the game plays 3 to 9 columns and 3 to 10 rows"}}},
      {"too narrow for a line across",
       Keys("MODE 0", "SIZE 2/3") + "10 10\n10 10\n10 10\n",
       {{2, "SIZE 2/3: the game plays 3 to 9 columns and 3 to 10 rows"}}},
      {"too short for a line down",
       Keys("MODE 0", "SIZE 9/2"),
       {{2, "SIZE 9/2: the game plays 3 to 9 columns and 3 to 10 rows"}}},
      {"no moves",
       Keys("MODE 0", "SIZE 5/4", "LIMIT 0/0") + kGrid,
       {{3, "LIMIT 0/0: a moves level has 1 to 99 moves"}}},
      {"negative moves",
       Keys("MODE 0", "SIZE 5/4", "LIMIT 0/-5") + kGrid,
       {{3, "LIMIT 0/-5: a moves level has 1 to 99 moves"}}},
      {"too many moves",
       Keys("MODE 0", "SIZE 5/4", "LIMIT 0/100") + kGrid,
       {{3, "LIMIT 0/100: a moves level has 1 to 99 moves"}}},
      {"seconds near the largest int, which the time bonus overflowed",
       Keys("MODE 0", "SIZE 5/4", "LIMIT 1/2147483647") + kGrid,
       {{3, "LIMIT 1/2147483647: a timed level has 1 to 600 seconds"}}},
      {"too many seconds",
       Keys("MODE 0", "SIZE 5/4", "LIMIT 1/601") + kGrid,
       {{3, "LIMIT 1/601: a timed level has 1 to 600 seconds"}}},
      {"no seconds",
       Keys("MODE 0", "SIZE 5/4", "LIMIT 1/0") + kGrid,
       {{3, "LIMIT 1/0: a timed level has 1 to 600 seconds"}}},
      {"a star at no score",
       Keys("MODE 0", "SIZE 5/4", "LIMIT 0/20", "STARS 0/2500/4000") + kGrid,
       {{5, "STARS 0/2500/4000: each threshold must be 1 to 999999"}}},
      {"negative stars",
       Keys("MODE 0", "SIZE 5/4", "LIMIT 0/20", "STARS -3000/-2000/-1000") + kGrid,
       {{5, "STARS -3000/-2000/-1000: each threshold must be 1 to 999999"}}},
      {"a star out of reach",
       Keys("MODE 0", "SIZE 5/4", "LIMIT 0/20", "STARS 1000/2500/1000000") + kGrid,
       {{5, "STARS 1000/2500/1000000: each threshold must be 1 to 999999"}}},
      {"stars out of order",
       Keys("MODE 0", "SIZE 5/4", "LIMIT 0/20", "STARS 3000/2000/4000") + kGrid,
       {{5, "STARS 3000/2000/4000 do not ascend"}}},
      {"equal stars",
       Keys("MODE 0", "SIZE 5/4", "LIMIT 0/20", "STARS 1000/1000/4000") + kGrid,
       {{5, "STARS 1000/1000/4000 do not ascend"}}},
      {"a collect level without its counts",
       Keys("MODE 1") + "COLLECT ITEMS 2\n" + kGrid,
       {{0, "no COLLECT COUNT line: a collect level gives one or two counts"}}},
      {"an ingredient level without its ingredients",
       Keys("MODE 2") + "COLLECT COUNT 2\n" + kGrid,
       {{0, "no COLLECT ITEMS line: an ingredient level gives what to collect"}}},
      {"a negative count",
       Collect("COLLECT COUNT -1/8", "COLLECT ITEMS 2/4"),
       {{6, "COLLECT COUNT: the first count -1 is outside 0 to 999"}}},
      {"a count past the panel",
       Collect("COLLECT COUNT 12/1000", "COLLECT ITEMS 2/4"),
       {{6, "COLLECT COUNT: the second count 1000 is outside 0 to 999"}}},
      {"a negative count on a score level",
       Keys() + "COLLECT COUNT -3\n" + kGrid,
       {{6, "COLLECT COUNT: the first count -3 is outside 0 to 999"}}},
      {"nothing to collect, won before the first move",
       Collect("COLLECT COUNT 0/0", "COLLECT ITEMS 2/4"),
       {{6, "COLLECT COUNT 0/0: a collect level needs something to collect"}}},
      {"a count without its colour",
       Collect("COLLECT COUNT 12/8", "COLLECT ITEMS 2"),
       {{6,
         "COLLECT COUNT: the second count 8 has nothing to collect (COLLECT ITEMS gives none "
         "there)"}}},
      {"a count for no colour",
       Collect("COLLECT COUNT 12/8", "COLLECT ITEMS 0/4"),
       {{6,
         "COLLECT COUNT: the first count 12 has nothing to collect (COLLECT ITEMS gives none "
         "there)"}}},
      {"an ingredient count without its ingredient",
       Ingredient("COLLECT COUNT 2/1", "COLLECT ITEMS 1"),
       {{6,
         "COLLECT COUNT: the second count 1 has nothing to collect (COLLECT ITEMS gives none "
         "there)"}}},
      {"a colour the level never deals",
       Collect("COLLECT COUNT 12/8", "COLLECT ITEMS 2/6"),
       {{7, "COLLECT ITEMS: colour 6 is past COLOR LIMIT 4, so no such piece appears"}}},
      {"a blocks level without blocks",
       Keys("MODE 3") + "10 10 10 10 10\n10 13 10 17 10\n",
       {{1, "MODE 3 (blocks) needs block layers, and no cell of the grid has one (2x or 5x)"}}},
      {"boss number 0",
       Keys() + "BOSS NUMBER 0\n" + kGrid,
       {{6, "BOSS NUMBER 0 is outside 1 to 99"}}},
      {"boss number 100",
       Keys() + "BOSS NUMBER 100\n" + kGrid,
       {{6, "BOSS NUMBER 100 is outside 1 to 99"}}},
      {"only holes",
       ThreeByThree("00 00 00\n00 00 00\n00 00 00\n"),
       {{6, "no cell of the grid takes a piece"}}},
      {"only solid, undestroyable and thriving blocks",
       ThreeByThree("14 16 17\n24 26 27\n54 56 57\n"),
       {{6, "no cell of the grid takes a piece"}}},
      {"a line with nothing beside it",
       ThreeByThree("10 10 10\n00 00 00\n00 00 00\n"),
       {{6,
         "no move can ever be made: the grid needs three cells in a line that take pieces, "
         "with a movable piece beside them to swap in"}}},
      {"a line with only a wire beside it",
       ThreeByThree("10 10 10\n00 13 00\n00 00 00\n"),
       {{6,
         "no move can ever be made: the grid needs three cells in a line that take pieces, "
         "with a movable piece beside them to swap in"}}},
      {"wires only",
       ThreeByThree("13 13 13\n13 13 13\n13 13 13\n"),
       {{6,
         "no move can ever be made: the grid needs three cells in a line that take pieces, "
         "with a movable piece beside them to swap in"}}},
      {"a checkerboard of holes",
       ThreeByThree("10 00 10\n00 10 00\n10 00 10\n"),
       {{6,
         "no move can ever be made: the grid needs three cells in a line that take pieces, "
         "with a movable piece beside them to swap in"}}},
      {"every problem, in line order",
       "MODE 1\nSIZE 10/4\nLIMIT 0/0\nSTARS 0/1/2\nBOSS NUMBER -1\n" + kGrid,
       {{0, "no COLOR LIMIT line: every level gives its number of colours, 3 to 6"},
        {0, "no COLLECT COUNT line: a collect level gives one or two counts"},
        {0, "no COLLECT ITEMS line: a collect level gives what to collect"},
        {2, "SIZE 10/4: the game plays 3 to 9 columns and 3 to 10 rows"},
        {3, "LIMIT 0/0: a moves level has 1 to 99 moves"},
        {4, "STARS 0/1/2: each threshold must be 1 to 999999"},
        {5, "BOSS NUMBER -1 is outside 1 to 99"}}},
  };
  for (const RangeCase& c : cases) {
    // Adds the case's name to failures below, including those raised inside the shared helper,
    // which would otherwise not tell which text was being read.
    SCOPED_TRACE(c.name);
    // ParseLevelFile applies the grammar alone. A text with a grammar fault would never reach the
    // range checks, so such a case would not test what it is meant to. The assertion leaves the
    // whole test, so the cases after it do not run either.
    ASSERT_FALSE(ParseLevelFile(c.text).HasProblems()) << "the grammar already refuses it";
    // Reads the same text again, now with the range checks added to the grammar.
    const LevelFile file = ReadLevelFile(c.text);
    EXPECT_EQ(file.problems, c.problems);
    test::ExpectRefusedKeepingTheFields(file);
  }
}

// A file the grammar refuses is reported for that alone; its values are looked at once it reads.
TEST(LevelRangesTest, TheRangesWaitForAFileThatReads) {
  const LevelFile file = ReadLevelFile("SIZE 14/14\nLIMIT 0/x\n");
  EXPECT_EQ(file.problems,
            (std::vector<LevelFileProblem>{{2, "LIMIT: 'x' is not a whole number"}}));
}

// The edges of every range, and the smallest boards that hold a move.
TEST(LevelRangesTest, LevelsAtTheEdgesOfTheRangesAreAccepted) {
  // Grid rows may be absent or stop early: the first two cases have none, and the blocks level
  // gives the single cell 50, whose block layers are enough for MODE 3. Stars 1/2/3 and
  // 999997/999998/999999 are the lowest and highest triples that still ascend. A count of 0 needs
  // no item, so 999/0 goes with 4/0, as long as the other count is above 0. In the grid 13 10 13
  // over 00 10 00 the move swaps the two middle pieces; with the wire in the lower cell instead,
  // the refusal test expects that no move exists.
  const std::vector<std::string> cases = {
      Keys("MODE 0", "SIZE 3/3"),
      Keys("MODE 0", "SIZE 9/10"),
      Keys("MODE 0", "SIZE 5/4", "LIMIT 0/1") + kGrid,
      Keys("MODE 0", "SIZE 5/4", "LIMIT 0/99") + kGrid,
      Keys("MODE 0", "SIZE 5/4", "LIMIT 1/1") + kGrid,
      Keys("MODE 0", "SIZE 5/4", "LIMIT 1/600") + kGrid,
      Keys("MODE 0", "SIZE 5/4", "LIMIT 0/20", "STARS 1/2/3") + kGrid,
      Keys("MODE 0", "SIZE 5/4", "LIMIT 0/20", "STARS 999997/999998/999999") + kGrid,
      Collect("COLLECT COUNT 999/0", "COLLECT ITEMS 4/0"),
      Collect("COLLECT COUNT 0/1", "COLLECT ITEMS 0/1"),
      Collect("COLLECT COUNT 12", "COLLECT ITEMS 2/3"),
      Ingredient("COLLECT COUNT 0/3", "COLLECT ITEMS 0/2"),
      Keys("MODE 3") + "50\n",
      Keys() + "BOSS NUMBER 1\n" + kGrid,
      Keys() + "BOSS NUMBER 99\n" + kGrid,
      // A line of three and a piece beside its middle, its end or in line with it.
      ThreeByThree("10 10 10\n00 10 00\n00 00 00\n"),
      ThreeByThree("10 10 10\n10 00 00\n00 00 00\n"),
      Keys("MODE 0", "SIZE 4/3") + "10 10 10 10\n00 00 00 00\n00 00 00 00\n",
      // A wire may lie in the line; it only cannot be moved.
      ThreeByThree("13 10 13\n00 10 00\n00 00 00\n"),
      // Down a column, through a block and a double block.
      ThreeByThree("00 10 00\n10 20 00\n00 50 00\n"),
      "\xEF\xBB\xBF" + Keys() + kGrid,
  };
  for (const std::string& text : cases) {
    // These cases have no names, so the text itself identifies the one that failed.
    SCOPED_TRACE(text);
    const LevelFile file = ReadLevelFile(text);
    // The message is built only when the expectation fails, which is when problems has an entry,
    // so front() is not called on an empty list.
    EXPECT_TRUE(file.problems.empty()) << FormatLevelProblem("case", file.problems.front());
  }
}

// The mark is skipped, never counted as a line, and only at the very start.
TEST(LevelRangesTest, AByteOrderMarkStartsAFileAndNothingElse) {
  // The three bytes of the UTF-8 byte order mark. They are joined to the texts at run time, so the
  // letters that follow cannot be taken as part of the last hex escape.
  const std::string bom = "\xEF\xBB\xBF";
  LevelFileFields fields;
  // If the mark stayed attached to MODE, the first key would not be recognised and the file would
  // be refused. The assertion stops here in that case, since maxCols says nothing about a file
  // that was not applied.
  ASSERT_TRUE(ApplyLevelFile(ReadLevelFile(bom + Keys("MODE 0", "SIZE 6/3")), fields));
  EXPECT_EQ(fields.maxCols, 6);
  // The map information is read through another function, which has to skip the mark as well. It
  // gets the target from a text without SIZE, COLOR LIMIT or STARS, which ReadLevelFile would
  // refuse.
  EXPECT_EQ(ReadMapLevelInfo(bom + "MODE 3\nLIMIT 1/60\n").target, Target::BLOCKS);

  EXPECT_EQ(ReadLevelFile(bom + Keys("MODE 0", "SIZE 2/3")).problems,
            (std::vector<LevelFileProblem>{
                {2, "SIZE 2/3: the game plays 3 to 9 columns and 3 to 10 rows"}}));
  EXPECT_EQ(ReadLevelFile(bom + bom + Keys()).problems,
            (std::vector<LevelFileProblem>{
                {1, "cell 1 '\\xEF\\xBB\\xBFMODE' does not begin with two digits"},
                {1, "cell 2 '0' is shorter than two digits"},
                {2, "SIZE comes after the grid rows (first on line 1)"}}));
}

}  // namespace
}  // namespace m3
