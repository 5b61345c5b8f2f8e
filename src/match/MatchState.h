#pragma once

#include <string>
#include <vector>

#include "board/BoardState.h"
#include "match/FindSeparating.h"
#include "match/ItemGroup.h"
#include "match/ItemsTypes.h"
#include "match/PieceTable.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector.h"
#include "platform/render/Color.h"

namespace m3 {

class Component;
class GameObject;
class Item;
class MatchListener;
class Square;

// The match engine: line detection, destruction, the cascade and the reshuffle, on the board it
// plays on. The level controller is made of it; what the engine needs of the level goes through
// matchListener.
struct MatchState : BoardState {
  // Asked about the level the pieces play in: the level controller.
  MatchListener* matchListener = nullptr;
  // Runs the engine's routines and holds the world of its pieces: the level controller, so the
  // routines end with the level's object.
  Component* host = nullptr;

  std::string itemPrefab;  // the piece template
  // Pieces the next cascade step destroys.
  std::vector<Ref<Item>> destroyAnyway;

  // Row by row from the top, left to right: each existing cell's piece, none where it has none.
  std::vector<Item*> GetItems() const;
  // The ingredients of slot i's kind.
  std::vector<Item*> GetIngredients(int i) const;
  // Every piece of colour p turns into nextType (a striped kind is drawn per piece); with NONE
  // they are also queued in destroyAnyway.
  void SetTypeByColor(int p, ItemsTypes nextType);
  // A new piece in every cell SquaresToFill gives, dropping in from above when falling.
  void GenerateNewItems(bool falling);
  using BoardState::GetPosition;
  Vector2 GetPosition(const Item& item) const;

  // Line detection.
  PieceTable countedSquares;             // pieces the current board scan has visited
  PieceTable lineSearch;                 // the run a line search is flooding
  std::vector<ItemGroup> newCombines;    // the latest scan's groups
  std::vector<ItemGroup> combinedItems;  // the groups the current cascade step destroys
  Ref<Item> lastDraggedItem;             // the piece taking the special kind of this move or step
  bool onlyFalling = false;              // only pieces of the current refill count in lines

  // Every line on the board, column by column; also kept in newCombines.
  const std::vector<ItemGroup>& GetMatches(FindSeparating separating, int matches);
  // Whether a horizontal group crosses a vertical line; the crossing piece becomes
  // lastDraggedItem when none is set yet.
  bool CheckExtraPackage(const std::vector<ItemGroup>& rowItems);
  // The line counts of a swap with the bonus its special kinds bring: 0 for two ingredients.
  static int MatchesHere(const Item& moved, const Item& other, int matchesInThisItem,
                         int matchesInNeithborItem);
  // The special piece of an accepted swap, from the line lengths each piece makes where it lands.
  void ChooseSwapSpecialPiece(Item& moved, Item& other, int matchesInThisItem,
                              int matchesInNeithborItem, bool horizontalSwap);
  // The crossing rule: a horizontal line crossed by a vertical one makes lastDraggedItem a
  // package.
  void GiveCrossingPackage();
  // The cascade's rule for one group while no piece of the step carries a special kind: four
  // give a stripe, five or more a colour bomb, to a piece drawn from the group.
  void ChooseCascadeSpecialPiece(const ItemGroup& group);
  // Starts a cascade after a change of the board outside a swap; the delayed form waits 0.2 s.
  void FindMatches();
  Routine FindMatchDelay();

  // Destruction.
  bool itemsHided = false;  // a destroy animation has ended
  int scoreForItem = 10;
  std::vector<Color> scoresColors;  // by piece colour: the package firework's tint
  std::string stripesEffect;        // template of a striped piece's line effect
  std::string FireEffect;           // template of the rocket's line effect
  std::string collectName1;         // sprite names of the level's collect goals
  std::string collectName2;

  // The 3 x 3 block around a cell, row by row, with clamped lookups: edge pieces repeat.
  std::vector<Item*> GetItemsAround(const Square& square) const;
  // The pieces left, right, above and below, without exceptList's and, unless COLOR is -1, only
  // of that colour.
  std::vector<Item*> GetItemsCross(const Square& square, const std::vector<Item*>& exceptList,
                                   int COLOR) const;
  void StrippedShow(const GameObject& obj, bool horrizontal);
  void StrippedFire(const GameObject& obj);
  // Clears the board column by column outwards from col; the longer sweep starts the cascade.
  void DestroyDoubleBomb(int col);
  Routine DestroyDoubleBombCor(int col);
  Routine DestroyDoubleBombCorBack(int col);
  std::vector<Item*> GetAllExtraItems() const;
  // Every piece but the ingredients, faded out or destroyed without score.
  void DestroyItems(bool withoutEffects);
  bool IsAllDestoyFinished() const;

  // Cascade.
  // From the cascade's start until the board is still again.
  bool itemIsfalling = false;
  // Destroyed pieces flying to the goal panel, the characters or the boss: the win/lose check
  // waits for them, as each counts on arrival.
  int flightsUnderWay = 0;
  bool ingredientFly() const { return flightsUnderWay > 0; }
  std::vector<Ref<GameObject>> gratzWords;  // praise texts, one shown after a long cascade

  Routine FallingDown();
  bool IsAllItemsFallDown() const;
  // Ingredients standing on the bottom row go into destroyAnyway.
  void CheckIngredient();
  // Per column, the lowest cell that is not NONE.
  std::vector<Square*> GetBottomRow() const;

  // Reshuffle.
  bool isFromNoMatch = false;
  Ref<GameObject> boostHelpScreen;

  void NoMatches();
  Routine NoMatchesCor();
  Routine RegenMatches(bool onlyFalling);
  void ResetItemCollider();
};

}  // namespace m3
