/*
 * Gathers the creatures' and backdrops' part pictures into paint jobs, and hands out the rigs of
 * the characters and bosses. CharacterSprites and AddCharacters read the same list, so the names
 * reported are the names painted. The rigs look sprites up in the library, so it must be filled
 * before they are built.
 */
#include "art/CharacterArt.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "art/ArtKit.h"
#include "art/CreatureArt.h"

namespace m3::art {
namespace {

std::vector<PartArt> EveryPartArt() {
  std::vector<PartArt> art = BackdropArt();
  // Taken by value because the elements of a braced list are const; the parts are then moved out
  // of the copy.
  for (std::vector<PartArt> more :
       {CritterArt(), GolemArt(), StormArt(), BeetleArt(), BubbleArt()}) {
    for (PartArt& part : more)
      art.push_back(std::move(part));
  }
  return art;
}

}  // namespace

std::string CrackSprite(int index) {
  return "fx_cracked_glass" + std::to_string(index);
}

std::vector<std::string> CharacterSprites() {
  std::vector<std::string> names;
  for (const PartArt& part : EveryPartArt())
    names.push_back(part.sprite);
  return names;
}

// Largest first, so that no big canvas is left to paint alone at the end.
void AddCharacters(SpriteJobs& jobs, int pieceSize) {
  std::vector<PartArt> art = EveryPartArt();
  const auto pixels = [pieceSize](const PartArt& part) {
    const float pixelsPerUnit = part.pixelsPerUnit(pieceSize);
    return part.size.x * part.size.y * pixelsPerUnit * pixelsPerUnit;
  };
  // Parts of equal area keep their list order, so the jobs are added in a repeatable order.
  std::stable_sort(art.begin(), art.end(),
                   [&](const PartArt& a, const PartArt& b) { return pixels(a) > pixels(b); });
  for (PartArt& part : art)
    AddPartArt(jobs, pieceSize, std::move(part));
}

std::vector<CharacterRig> RosterCharacters(const SpriteLibrary& sprites) {
  return CritterRigs(sprites);
}

std::vector<BossRig> BossRoster(const SpriteLibrary& sprites) {
  return {GolemRig(sprites), StormRig(sprites), BeetleRig(sprites)};
}

}  // namespace m3::art
