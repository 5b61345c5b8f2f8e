/*
 * Logs a read level's problems, then puts an accepted level on the board.
 */
#include "board/LevelLoading.h"

#include "board/BoardState.h"
#include "board/LevelFileProblem.h"
#include "platform/Log.h"

namespace m3 {

bool ApplyLevel(const LevelFile& file, std::string_view resource, BoardState& board) {
  for (const std::string& line : FormatLevelProblems(resource, file.problems))
    Log::Write(line);
  if (!ApplyLevelFile(file, board)) return false;
  // Must follow ApplyLevelFile, which sets the size used here.
  board.squaresArray.assign(static_cast<size_t>(board.maxRows * board.maxCols), nullptr);
  return true;
}

}  // namespace m3
