#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace m3 {

// What a call from another thread does, said as data: whose call it is ("ad", "pause") and the
// words that say what the call does there. A recording writes it down; a replay hands it to the
// performer of that target, which does what the call did without the thread that sent it.
struct OutsideCall {
  std::string target;
  std::vector<std::string> words;

  friend bool operator==(const OutsideCall&, const OutsideCall&) = default;
};

// Does a recorded call again on the main thread.
class OutsideCallPerformer {
 public:
  virtual ~OutsideCallPerformer() = default;
  // Empty when done; else why it cannot be (what the call names is not there).
  virtual std::string Perform(const OutsideCall& call) = 0;
};

}  // namespace m3
