#pragma once

#include <ostream>

#include "board/LevelFileProblem.h"

namespace m3 {

// GoogleTest prints a problem as the checker would.
inline void PrintTo(const LevelFileProblem& problem, std::ostream* out) {
  *out << FormatLevelProblem("file", problem);
}

}  // namespace m3
