#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "match/ItemsTypes.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector.h"
#include "platform/render/Sprite.h"

namespace m3 {

class Animator;
struct MatchState;
class Square;
class SpriteRenderer;

// The striped sprites of one colour.
struct StripedItem {
  SpriteRef horizontal;
  SpriteRef vertical;
};

// A piece on the board: its colour index, its kind and the cell it belongs to.
class Item final : public Component {
 public:
  std::vector<SpriteRef> items;  // by ordinary colour
  std::vector<StripedItem> stripedItems;
  std::vector<SpriteRef> packageItems;
  std::vector<SpriteRef> bombItems;
  std::vector<SpriteRef> ingredientItems;  // by ingredient slot
  SpriteRenderer* sprRenderer = nullptr;
  Ref<Square> square;
  // The match state of the level that made the piece; it outlives its pieces.
  MatchState* match = nullptr;
  bool dragThis = false;
  Vector3 mousePos;
  Vector3 deltaPos;
  Vector3 switchDirection;
  Ref<Square> neighborSquare;
  Ref<Item> switchItem;
  bool falling = false;
  ItemsTypes nextType = ItemsTypes::NONE;
  ItemsTypes currentType = ItemsTypes::NONE;
  ItemsTypes debugType = ItemsTypes::NONE;
  int32_t COLOR = 0;
  Animator* anim = nullptr;
  bool destroying = false;
  bool appeared = false;
  bool animationFinished = false;
  bool justCreatedItem = false;
  float xScale = 0;
  float yScale = 0;

  int32_t color() const { return COLOR; }
  void color(int32_t value) { COLOR = value; }

  // Chooses and shows a new colour; exceptColor (-1 for none) is avoided while another colour is
  // allowed, and onlyNONEType keeps the piece from becoming an ingredient.
  void GenColor(int exceptColor, bool onlyNONEType);
  void SetColor(int col);
  // Turns the piece into nextType with its appear animation.
  void ChangeType();
  // The sprite of the present kind and colour, shown at once.
  void ShowKindSprite();
  // Animation events.
  void SetAppeared();
  void SetAnimationDestroyingFinished();
  void StartIdleAnim();

  // Swapping: the touch in world units through the main camera, the direction a drag picks and
  // the swap it starts, and the end of a drag.
  Vector3 GetMousePosition() const;
  void SwitchDirection(Vector3 delta);
  void ResetDrag();

  // Destruction: the piece leaves its cell at once; its routine plays the effects, hits the
  // cell's obstacles, fires its special kind and leaves the special piece it was to become.
  // A piece already destroying ignores further calls. anim_name and directly have no effect.
  void DestroyItem(bool showScore = false, std::string_view anim_name = "", bool explEffect = false,
                   bool directly = false);
  void DestroyHorizontal();
  void DestroyVertical();
  void DestroyHorizontalRocket();
  void DestroyPackage();
  void DestroyColor(int p);
  // The swap's special pairs; each does nothing unless the kinds match.
  void CheckChocoBomb(Item* item1, Item* item2);
  void CheckPackageAndStripped(Item* item1, Item* item2);
  void CheckPackageAndPackage(Item* item1, Item* item2);
  // Fades the piece out and removes it: no score, no effects.
  void SmoothDestroy();

  // Falling: the link to a lower cell, the fall motion and the diagonal slide.
  void CheckNeedToFall(Square& _square);
  void StartFalling();
  bool GetNearEmptySquares();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  // The idle squash, once per start: the scale swings between its bounds at its own speed, one
  // step each fixed step, beginning with the next.
  struct IdleSquash {
    float lower;
    float upper;
    float speed;
    bool shrinking;
  };

  void ShowSprite(const SpriteRef& sprite);
  bool TryIngredientSpawn(bool onlyNONEType);
  void AttachTimeBonus();
  Routine ChangeTypeCor();
  void DragStep();
  Routine Switching();
  // The effects of an accepted swap's special pieces, in their order.
  void CombineSpecialPair(Item& other);
  Routine DestroyCor(bool showScore, bool explEffect);
  Routine SmoothDestroyCor();
  Routine FallingCor(Ref<Square> _square, bool animate);

  std::vector<IdleSquash> squashes_;
};

}  // namespace m3
