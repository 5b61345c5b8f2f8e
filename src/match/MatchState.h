#pragma once

#include <string>
#include <vector>

#include "match/ItemGroup.h"
#include "match/PieceTable.h"
#include "platform/Ref.h"
#include "platform/render/Color.h"

namespace m3 {

class GameObject;
class Item;
class MatchListener;

// The match engine's state: line detection, destruction, the cascade and the reshuffle. The
// level controller is made of it beside the board's.
struct MatchState {
  // Asked about the level the pieces play in: the level controller.
  MatchListener* matchListener = nullptr;

  std::string itemPrefab;  // the piece template
  // Pieces the next cascade step destroys.
  std::vector<Ref<Item>> destroyAnyway;

  // Line detection.
  PieceTable countedSquares;             // pieces the current board scan has visited
  PieceTable lineSearch;                 // the run a line search is flooding
  std::vector<ItemGroup> newCombines;    // the latest scan's groups
  std::vector<ItemGroup> combinedItems;  // the groups the current cascade step destroys
  Ref<Item> lastDraggedItem;             // the piece taking the special kind of this move or step
  bool onlyFalling = false;              // only pieces of the current refill count in lines

  // Destruction.
  bool itemsHided = false;  // a destroy animation has ended
  int scoreForItem = 10;
  std::vector<Color> scoresColors;  // by piece colour: the package firework's tint
  std::string stripesEffect;        // template of a striped piece's line effect
  std::string FireEffect;           // template of the rocket's line effect
  std::string collectName1;         // sprite names of the level's collect goals
  std::string collectName2;

  // Cascade.
  // Destroyed pieces flying to the goal panel, the characters or the boss: the win/lose check
  // waits for them, as each counts on arrival.
  int flightsUnderWay = 0;
  bool ingredientFly() const { return flightsUnderWay > 0; }
  std::vector<Ref<GameObject>> gratzWords;  // praise texts, one shown after a long cascade

  // Reshuffle and hints.
  bool isFromNoMatch = false;
  Ref<GameObject> hintArrow;
  Ref<GameObject> boostHelpScreen;
};

}  // namespace m3
