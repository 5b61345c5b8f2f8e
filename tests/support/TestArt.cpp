/*
 * Paints the art in the initialiser of a static, so the first call pays for it and later ones
 * share it.
 */
#include "support/TestArt.h"

#include "art/ArtKit.h"

namespace m3::test {

const SpriteLibrary& PaintedArt() {
  static const SpriteLibrary library = [] {
    SpriteLibrary painted;
    PaintArtKit(painted, 32);
    return painted;
  }();
  return library;
}

}  // namespace m3::test
