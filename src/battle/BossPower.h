#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace m3 {

// The boss-health table: entry n is the boss's health on level n.
class BossPower : public Component {
 public:
  std::vector<int> BossHealth;

  // Reads "level health" lines (blank lines allowed). On the first bad line: false, `problem`
  // names it, and `health` is left as it was.
  static bool Parse(std::string_view text, std::vector<int>& health, std::string& problem);
};

}  // namespace m3
