/*
 * Sets its object's local height scale to 1.1 once, at start.
 */
#include "play/Resize.h"

#include "platform/GameObject.h"

namespace m3 {

void Resize::Start() {
  transform().SetLocalScale({1, 1.1f, 1});
}

}  // namespace m3
