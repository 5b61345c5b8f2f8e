/*
 * Names the game's sprites and gathers the jobs that paint them. The name functions turn a number
 * into a library name, and ArtKitJobs collects the jobs of each art group. PaintArtKit and
 * SizeArtKit run that same collection, one for pixels and one for sizes, so both register the same
 * names. AllSprites is written out apart from the jobs, so a new sprite has to be added in both
 * places.
 */
#include "art/ArtKit.h"

#include <array>
#include <utility>

#include "art/ArtParts.h"

namespace m3::art {
namespace {

// The position is the colour number, so reordering renames the sprites. The array's size is fixed
// by kPieceColours: an extra name does not compile, but a missing one leaves a null pointer at the
// end.
constexpr std::array<const char*, kPieceColours> kColourNames = {"red",   "orange", "yellow",
                                                                 "green", "blue",   "purple"};
constexpr std::array<const char*, kIngredientKinds> kIngredientNames = {"mushroom", "bell"};

}  // namespace

// The lookup is checked: a colour outside 0 to 5 throws std::out_of_range, and a negative one does
// too, as it turns into a huge index. Stripes and packages build on this name, so they share the
// check.
std::string PieceSprite(int colour) {
  return std::string("piece_") + kColourNames.at(colour);
}

// Colour 4 striped across gives "piece_blue_striped_h".
std::string StripedSprite(int colour, bool horizontal) {
  return PieceSprite(colour) + (horizontal ? "_striped_h" : "_striped_v");
}

std::string PackageSprite(int colour) {
  return PieceSprite(colour) + "_package";
}

std::string IngredientSprite(int index) {
  return std::string("ingredient_") + kIngredientNames.at(index);
}

// boosts
std::string BoostSprite(int type) {
  // In the order of the boosts' numbers: type 4 gives "boost_bomb".
  constexpr std::array<const char*, kBoostIcons> kBoostNames = {
      "extra_moves", "packages",    "stripes", "extra_time",
      "bomb",        "colour_bomb", "hand",    "random_colour"};
  return std::string("boost_") + kBoostNames.at(static_cast<size_t>(type));
}

std::vector<std::string> AllSprites() {
  std::vector<std::string> names;
  // Four names for each colour: plain, striped both ways and package, which makes 24 for six
  // colours.
  for (int colour = 0; colour < kPieceColours; ++colour) {
    names.push_back(PieceSprite(colour));
    names.push_back(StripedSprite(colour, true));
    names.push_back(StripedSprite(colour, false));
    names.push_back(PackageSprite(colour));
  }
  names.push_back(kColorBomb);
  for (int index = 0; index < kIngredientKinds; ++index)
    names.push_back(IngredientSprite(index));
  // Single sprites are listed by hand, while the families around them follow their counts: raising
  // kTutorialPages lengthens the list by itself.
  for (const char* name : {kCellLight,
                           kCellDark,
                           kBlockLayer,
                           kBlockLayerDouble,
                           kWireBlock,
                           kSolidBlock,
                           kUndestroyableBlock,
                           kThrivingBlock,
                           kOutlineEdge,
                           kOutlineInnerCorner,
                           kOutlineOuterCorner,
                           kPanel,
                           kButton,
                           kButtonPressed,
                           kStar,
                           kStarEmpty,
                           kGoalScore,
                           kGoalCollect,
                           kGoalIngredient,
                           kGoalBlocks,
                           kGoalTime,
                           kGoalMoves,
                           kLock,
                           kPlus,
                           kCheck,
                           kBarBack,
                           kBarFill,
                           kStarBurst,
                           kExplosion,
                           kStripeFlash,
                           kFire,
                           kFirework,
                           kSpiral,
                           kHit,
                           kFlower,
                           kDot,
                           kEnergyBack,
                           kEnergyFill,
                           kEnergyFull,
                           kThrow}) {
    names.push_back(name);
  }
  for (int page = 0; page < kTutorialPages; ++page)
    names.push_back(TutorialSprite(page));
  for (std::string& name : CharacterSprites())
    names.push_back(std::move(name));
  // rocket
  names.push_back(kRocket);
  // shops and the offer to continue
  for (const char* name : {kGem, kCoin, kHeart, kPriceTag, kCountdownBanner})
    names.push_back(name);
  // boosts
  for (int type = 0; type < kBoostIcons; ++type)
    names.push_back(BoostSprite(type));
  names.push_back(kBoostBar);
  // ad networks
  names.push_back(kHouseAdPoster);
  names.push_back(kHouseAdClose);
  names.push_back(kTitle);
  names.push_back(kPlayButton);
  return names;
}

}  // namespace m3::art

namespace m3 {

namespace {

// Only collects the work; no sprite reaches a library until the caller runs the result. The one
// piece size goes to each group, which keeps their proportions together.
art::SpriteJobs ArtKitJobs(int pieceSize) {
  art::SpriteJobs jobs;
  art::AddPieces(jobs, pieceSize);
  art::AddBoard(jobs, pieceSize);
  art::AddInterface(jobs, pieceSize);
  art::AddEffects(jobs, pieceSize);
  art::AddTutorial(jobs, pieceSize);
  art::AddCharacters(jobs, pieceSize);
  // rocket
  art::AddRocket(jobs, pieceSize);
  // energy and throws
  art::AddEnergy(jobs, pieceSize);
  // shops and the offer to continue
  art::AddShops(jobs, pieceSize);
  // boosts
  art::AddBoosts(jobs, pieceSize);
  // ad networks
  art::AddHouseAds(jobs, pieceSize);
  art::AddMainMenu(jobs, pieceSize);
  return jobs;
}

}  // namespace

// The job list is a temporary that is gone after this line, so whatever a sprite needs later has
// to be held by the sprite itself.
void PaintArtKit(SpriteLibrary& library, int pieceSize) {
  ArtKitJobs(pieceSize).Run(library);
}

void SizeArtKit(SpriteLibrary& library, int pieceSize) {
  ArtKitJobs(pieceSize).RunSizesOnly(library);
}

}  // namespace m3
