#pragma once

#include <filesystem>
#include <string>

#include "report/SimResults.h"

namespace m3::test {

// Two sims of the same six levels, written as the simulator writes them: "goal" wins most
// games (and has its timing), "random" ever fewer, none on level 6; level 4 is timed.
inline const std::filesystem::path kReportFixtures =
    (std::filesystem::path(__FILE__).parent_path() / "fixtures").lexically_normal();

// A sim of one bot over levels numbered from `first`, each won at `rates[i]` of 100 runs.
SimResults MadeSim(std::string bot, const std::vector<double>& rates, int first = 1);

}  // namespace m3::test
