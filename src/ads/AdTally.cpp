/*
 * Sums reward grants over kinds and networks, counting payments, not amounts.
 */
#include "ads/AdTally.h"

namespace m3 {

int AdTally::totalGranted() const {
  int total = 0;
  for (const auto& byNetwork : granted_)
    for (const int count : byNetwork)
      total += count;
  return total;
}

}  // namespace m3
