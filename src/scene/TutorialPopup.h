#pragma once

namespace m3 {

class GameObject;
class SpriteLibrary;
class World;

// The picture-book tutorial "Tutorial": one picture of the art kit's pages at a time with its
// words, paged with Back and Next, and a Close button.
void AddTutorialPopup(World& world, const SpriteLibrary& sprites, GameObject& canvasGlobal);

}  // namespace m3
