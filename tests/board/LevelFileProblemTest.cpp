/*
 * Fixes the exact wording, line number and order of the problems found in malformed level files,
 * and how those problems are printed. The table test parses each text, compares the complete
 * problem list, and then has the support helper check that the file is refused and the fields are
 * kept. The other tests build problems by hand and check the formatting, the cap on how many are
 * shown, and the quoting of file text. Line numbers start at 1, and 0 marks a problem of the file
 * as a whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/LevelFile.h"
#include "board/LevelFileProblemPrint.h"
#include "support/LevelFileChecks.h"

namespace m3 {

namespace {

struct ProblemCase {
  const char* name;
  std::string text;
  // Compared as a whole list, so an extra problem, a missing one or a different order fails the
  // case.
  std::vector<LevelFileProblem> problems;
};

// Each file is refused with exactly these problems, and applying it changes nothing.
TEST(LevelFileProblemTest, MalformedFilesAreReportedByLine) {
  const std::vector<ProblemCase> cases = {
      {"no SIZE", "MODE 0\n", {{0, "no SIZE line: the board needs columns/rows before the grid"}}},
      {"SIZE after the grid",
       "10 10\nSIZE 2/2\n",
       {{2, "SIZE comes after the grid rows (first on line 1)"}}},
      {"SIZE not positive", "SIZE 0/9\n", {{1, "SIZE 0/9: columns and rows must be positive"}}},
      {"SIZE too large", "SIZE 9/101\n", {{1, "SIZE 9/101: at most 100 columns and 100 rows"}}},
      {"SIZE with one part", "SIZE 9\n", {{1, "SIZE needs columns/rows (found '9')"}}},
      {"a key without its number",
       "SIZE 3/2\nMODE\n",
       {{2, "MODE needs a goal number (found nothing)"}}},
      {"a part that is not a number",
       "SIZE 3/2\nLIMIT 0/2O\n",
       {{2, "LIMIT: '2O' is not a whole number"}}},
      {"a number beyond 32 bits",
       "SIZE 3/2\nSTARS 1/2/2147483648\n",
       {{2, "STARS: '2147483648' is out of the 32-bit range"}}},
      {"three collect counts",
       "SIZE 3/2\nCOLLECT COUNT 1/2/3\n",
       {{2, "COLLECT COUNT has 3 parts, at most 2 are allowed"}}},
      {"three collect items",
       "SIZE 3/2\nMODE 1\nCOLLECT ITEMS 1/2/3\n",
       {{3, "COLLECT ITEMS has 3 parts, at most 2 are allowed"}}},
      {"more rows than SIZE",
       "SIZE 2/2\n10 10\n10 10\n\n10 10\n",
       {{5, "grid row 3 is past the last row (SIZE gives 2)"}}},
      {"more cells than SIZE",
       "SIZE 2/2\n10 10 10\n",
       {{2, "grid row has 3 cells, past the last column (SIZE gives 2)"}}},
      {"a short token", "SIZE 3/1\n10 1 10\n", {{2, "cell 2 '1' is shorter than two digits"}}},
      {"a stray space before a carriage return",
       "SIZE 3/1\r\n10 10 \r\n",
       {{2, "cell 3 '\\r' is shorter than two digits"}}},
      {"a token not of digits",
       "SIZE 3/1\n10 1x 10\n",
       {{2, "cell 2 '1x' does not begin with two digits"}}},
      {"too few colours",
       "SIZE 3/2\nCOLOR LIMIT 2\n",
       {{2, "COLOR LIMIT 2 is outside 3 to 6 colours"}}},
      {"too many colours",
       "SIZE 3/2\nCOLOR LIMIT 7\n",
       {{2, "COLOR LIMIT 7 is outside 3 to 6 colours"}}},
      {"a key twice", "SIZE 3/2\nMODE 0\nMODE 1\n", {{3, "MODE appears again (first on line 2)"}}},
      {"COLLECT ITEMS before MODE",
       "SIZE 3/2\nCOLLECT ITEMS 1\nMODE 1\n",
       {{2, "COLLECT ITEMS comes before MODE, which decides what the items are"}}},
      {"a goal beyond the list",
       "SIZE 3/2\nMODE 4\n",
       {{2, "MODE 4 is not a goal (0 score, 1 collect, 2 ingredient, 3 blocks)"}}},
      {"a limit kind beyond the list",
       "SIZE 3/2\nLIMIT 2/30\n",
       {{2, "LIMIT kind 2 is neither 0 (moves) nor 1 (time)"}}},
      {"a colour beyond the list",
       "SIZE 3/2\nMODE 1\nCOLLECT ITEMS 2/7\n",
       {{3, "COLLECT ITEMS: the second value must be a colour, 0 to 6 (found 7)"}}},
      {"ingredients in each other's slot",
       "SIZE 3/2\nMODE 2\nCOLLECT ITEMS 2/1\n",
       {{3, "COLLECT ITEMS: the first value must be 0 or 1 on an ingredient level (found 2)"},
        {3, "COLLECT ITEMS: the second value must be 0 or 2 on an ingredient level (found 1)"}}},
      {"a line of white space",
       "SIZE 3/2\n \t\r\n10 10 10\n",
       {{2, "line holds only white space"}}},
      {"an unknown key", "SIZE 3/2\nCOLOUR LIMIT 4\n", {{2, "unknown key 'COLOUR'"}}},
      {"a key without its space",
       "SIZE9/9\n",
       {{0, "no SIZE line: the board needs columns/rows before the grid"},
        {1, "unknown key 'SIZE9/9'"}}},
      {"bytes a terminal must not see",
       "SIZE 3/2\nLIMIT 0/\x1b[2J\xff\n",
       {{2, "LIMIT: '\\x1B[2J\\xFF' is not a whole number"}}},
      {"every problem, in line order",
       "LIMIT 0/x\nMODE 9\n10 10 10 10 10 10 10 10 10 10 10 10 1\n",
       {{0, "no SIZE line: the board needs columns/rows before the grid"},
        {1, "LIMIT: 'x' is not a whole number"},
        {2, "MODE 9 is not a goal (0 score, 1 collect, 2 ingredient, 3 blocks)"},
        {3, "cell 13 '1' is shorter than two digits"}}},
  };
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LevelFile file = ParseLevelFile(c.text);
    // The parser collects its findings rather than stopping at the first, so a case can expect
    // several from one text.
    EXPECT_EQ(file.problems, c.problems);
    test::ExpectRefusedKeepingTheFields(file);
  }
}

// A junk file can hold a problem on every line; what is shown of them stays a screenful.
TEST(LevelFileProblemTest, AtMostAFewDozenProblemsAreShown) {
  // With 22 problems and a limit of 20, there are 20 problem lines and one closing line that
  // counts the other 2.
  std::vector<LevelFileProblem> problems;
  for (int line = 1; line <= 22; ++line)
    problems.push_back({line, "bad"});
  const std::vector<std::string> lines = FormatLevelProblems("f.txt", problems);
  ASSERT_EQ(lines.size(), kMostProblemsShown + 1);
  EXPECT_EQ(lines.front(), "f.txt:1: bad");
  EXPECT_EQ(lines[kMostProblemsShown - 1], "f.txt:20: bad");
  EXPECT_EQ(lines.back(), "f.txt: 2 more problems not shown");

  // One problem over the limit: the closing line is still added, and its wording changes to the
  // singular.
  problems.resize(kMostProblemsShown + 1);
  EXPECT_EQ(FormatLevelProblems("f.txt", problems).back(), "f.txt: 1 more problem not shown");
  // Exactly at the limit there is no closing line, so the last line is the twentieth problem
  // itself.
  problems.resize(kMostProblemsShown);
  EXPECT_EQ(FormatLevelProblems("f.txt", problems).back(), "f.txt:20: bad");
  EXPECT_TRUE(FormatLevelProblems("f.txt", {}).empty());
}

TEST(LevelFileProblemTest, ProblemsPrintAsFileLineMessage) {
  EXPECT_EQ(FormatLevelProblem("assets/Levels/4.txt", {7, "cell 2 '1' is shorter than two digits"}),
            "assets/Levels/4.txt:7: cell 2 '1' is shorter than two digits");
  EXPECT_EQ(FormatLevelProblem("Levels/12", {0, std::string(kLevelFileUnreadable)}),
            "Levels/12: cannot be read");
  // Quoted text is cut after 24 characters and marked with dots inside the quotes, which keeps a
  // long token from filling the message.
  EXPECT_EQ(QuoteFileText(std::string(30, '1')), "'" + std::string(24, '1') + "...'");
}

}  // namespace
}  // namespace m3
