#pragma once

namespace m3 {

class GameObject;

// Sends a removed layer spinning off the board ("BrickRotate" and a push of its own rigid body),
// drawn over the pieces.
void KnockAwayLayer(GameObject& layer);

}  // namespace m3
