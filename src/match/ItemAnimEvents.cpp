/*
 * Registers an operation that passes the end of the destroy animation on to item, if set.
 */
#include "match/ItemAnimEvents.h"

namespace m3 {

void ItemAnimEvents::Awake() {
  RegisterOperation("SetAnimationDestroyingFinished", [this] {
    if (item) item->SetAnimationDestroyingFinished();
  });
}

}  // namespace m3
