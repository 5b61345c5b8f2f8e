#include "play/LevelManager.h"
#include "scenario/Scenario.h"

namespace m3 {

namespace {

// A flight takes half a second; a minute means the pieces never stop flying.
constexpr double kLandingTimeout = 60;

}  // namespace

bool Scenario::RunUntilLanded(std::string& error) {
  if (runtime_.RunUntil([this] { return level_->FlightsUnderWay() == 0 || Ended(); },
                        kLandingTimeout))
    return true;
  error = "the pieces in the air had not landed a minute later";
  return false;
}

}  // namespace m3
