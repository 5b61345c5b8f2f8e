/*
 * Gives a piece its colour, its kind and its idle motion. Start draws a colour through GenColor,
 * or adopts a nextType set beforehand, and lets only the pieces without one fall into their cell.
 * Later changes of kind pass through nextType: ChangeType starts a routine that waits until
 * SetAppeared has raised appeared, then copies nextType to currentType and debugType and clears
 * it. Update starts such a change itself when debugType differs from currentType. FixedUpdate
 * plays the squashes that StartIdleAnim adds.
 */
#include "match/Item.h"

#include "board/Square.h"
#include "match/MatchListener.h"
#include "match/MatchState.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

// Children of the piece template that flash when the piece turns special.
constexpr int kPackageEffectChild = 1;
constexpr int kHorizontalEffectChild = 2;
constexpr int kVerticalEffectChild = 3;

// Range leaves out its upper end, so a draw is 0 to 27 and one value of the 28 gives a bonus.
constexpr int kTimeBonusOdds = 28;
constexpr int kIngredientOdds = 30;
constexpr float kSquashDepth = 0.05f;

bool IsSpecial(ItemsTypes type) {
  return type == ItemsTypes::VERTICAL_STRIPPED || type == ItemsTypes::HORIZONTAL_STRIPPED ||
         type == ItemsTypes::PACKAGE || type == ItemsTypes::BOMB;
}

// A missing or empty cell holds no colour, so it rules nothing out in GenColor.
bool HoldsColor(const Square* cell, int colour) {
  return cell && cell->item && cell->item->COLOR == colour;
}

}  // namespace

void Item::Awake() {
  sprRenderer = gameObject().GetComponent<SpriteRenderer>();
  anim = gameObject().GetComponent<Animator>();
  RegisterOperation("SetAppeared", [this] { SetAppeared(); });
}

void Item::Start() {
  falling = true;
  // Must run before nextType is cleared below, because GenColor picks the special sprite by it.
  GenColor(-1, false);
  if (nextType == ItemsTypes::NONE) {
    if (match && match->matchListener && match->matchListener->TimedLevel() &&
        world().random().Range(0, kTimeBonusOdds) == 1)
      AttachTimeBonus();
  } else {
    currentType = nextType;
    // Both types are set together; if debugType stayed behind, Update would start a change back to
    // it.
    debugType = nextType;
    nextType = ItemsTypes::NONE;
    if (square) transform().SetPosition(square->transform().position());
    falling = false;
  }
  xScale = transform().localScale().x;
  yScale = transform().localScale().y;
  // A new piece drops into its cell by itself; StartFalling would refuse, as it is falling.
  if (falling && square) StartRoutine(FallingCor(square, true));
}

void Item::Update() {
  // TryIngredientSpawn sets currentType but not debugType, so without this exclusion an ingredient
  // would start a change on every update.
  if (currentType != ItemsTypes::INGREDIENT && currentType != debugType) {
    nextType = debugType;
    ChangeType();
  }
  DragStep();
}

void Item::AttachTimeBonus() {
  GameObject* marker = world().Instantiate(kTimeBonusTemplate, {}, 0, &gameObject());
  if (!marker) return;
  marker->SetName(kTimeBonusMarker);
  marker->transform().SetLocalScale({2, 2, 2});
  marker->transform().SetLocalPosition({});
}

void Item::GenColor(int exceptColor, bool onlyNONEType) {
  // A piece made outside a level has no board to take colours from.
  if (!match) return;
  const MatchState& board = *match;
  const int c = square ? square->col : 0;
  const int r = square ? square->row : 0;
  // The row stands where a column is expected: these are not the piece's neighbours.
  const Square* first = c >= 2 ? board.GetSquare(r, c - 1) : nullptr;
  // A cell that fails this test is dropped, so its colour stays among the candidates.
  if (first && !first->CanGoInto()) first = nullptr;
  const Square* second = c <= board.maxCols - 2 ? board.GetSquare(r, c + 1) : nullptr;
  if (second && !second->CanGoOut()) second = nullptr;
  const Square* third = board.GetSquare(r + 1, c);
  if (third && !third->CanGoOut()) third = nullptr;

  std::vector<int> candidates;
  // With five colours, exceptColor 4 and cells holding 1 and 3, the candidates are 0 and 2.
  for (int i = 0; i < board.colorLimit; ++i) {
    if (i == exceptColor || HoldsColor(first, i) || HoldsColor(second, i) || HoldsColor(third, i))
      continue;
    candidates.push_back(i);
  }
  Random& random = world().random();
  // This draw stands only when every colour is ruled out, and it may then give exceptColor itself.
  int colour = random.Range(0, board.colorLimit);
  if (!candidates.empty())
    colour = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  if (colour >= 0 && colour < static_cast<int>(items.size()))
    ShowSprite(items[static_cast<size_t>(colour)]);

  // A pending special kind keeps the COLOR the piece already has: the sprite just shown is
  // replaced by the special one for that colour, and the drawn colour is dropped.
  if (IsSpecial(nextType)) {
    // A negative COLOR turns into a huge index here and fails the size checks below.
    const auto index = static_cast<size_t>(COLOR);
    switch (nextType) {
      case ItemsTypes::VERTICAL_STRIPPED:
        if (index < stripedItems.size()) ShowSprite(stripedItems[index].vertical);
        break;
      case ItemsTypes::HORIZONTAL_STRIPPED:
        if (index < stripedItems.size()) ShowSprite(stripedItems[index].horizontal);
        break;
      case ItemsTypes::PACKAGE:
        if (index < packageItems.size()) ShowSprite(packageItems[index]);
        break;
      default:
        if (!bombItems.empty()) ShowSprite(bombItems[0]);
        break;
    }
    return;
  }
  // An ingredient sets its own COLOR, so the drawn colour must not overwrite it.
  if (TryIngredientSpawn(onlyNONEType)) return;
  COLOR = colour;
}

// Tries both target slots in turn and makes the piece an ingredient at the first that passes every
// test. It reads match unchecked, so the caller must have tested it.
bool Item::TryIngredientSpawn(bool onlyNONEType) {
  const MatchState& board = *match;
  for (int slot = 0; slot < 2; ++slot) {
    const Ingredients kind = board.ingrTarget[static_cast<size_t>(slot)];
    if (board.target != Target::INGREDIENT) return false;
    if (kind != Ingredients::Ingredient1 && kind != Ingredients::Ingredient2) continue;
    if (world().random().Range(0, kIngredientOdds) != 0) continue;
    // The last row never gets an ingredient: with maxRows 9, row 8 is refused and row 7 is
    // allowed.
    if (!square || square->row + 1 >= board.maxRows || onlyNONEType) continue;
    // Ingredient pieces already in the world count against the slot's target, so no more appear at
    // once than the level asks for.
    if (static_cast<int>(board.GetIngredients(slot).size()) >=
        board.ingrCountTarget[static_cast<size_t>(slot)])
      continue;
    const Ingredients own = slot == 0 ? Ingredients::Ingredient1 : Ingredients::Ingredient2;
    if (kind != own) return false;
    // COLOR and currentType come first because ShowKindSprite chooses the sprite from both.
    COLOR = kIngredientColorBase + static_cast<int32_t>(kind);
    currentType = ItemsTypes::INGREDIENT;
    ShowKindSprite();
    return true;
  }
  return false;
}

// COLOR is stored even when items has no entry for it; the piece then keeps its present sprite.
void Item::SetColor(int col) {
  COLOR = col;
  if (col >= 0 && col < static_cast<int>(items.size())) ShowSprite(items[static_cast<size_t>(col)]);
}

void Item::ShowSprite(const SpriteRef& sprite) {
  if (sprRenderer) sprRenderer->sprite = sprite;
}

void Item::ChangeType() {
  StartRoutine(ChangeTypeCor());
}

// The effect child, sound and trigger start at once, while currentType changes only after the
// wait. Until then other code sees the old kind with nextType pending.
Routine Item::ChangeTypeCor() {
  const auto showChild = [this](int index) {
    if (GameObject* child = gameObject().GetChild(index)) child->SetActive(true);
  };
  switch (nextType) {
    case ItemsTypes::HORIZONTAL_STRIPPED:
      showChild(kHorizontalEffectChild);
      break;
    case ItemsTypes::VERTICAL_STRIPPED:
      showChild(kVerticalEffectChild);
      break;
    case ItemsTypes::PACKAGE:
      showChild(kPackageEffectChild);
      break;
    case ItemsTypes::BOMB:
      // Set before the wait, so the piece stops counting as its old colour straight away.
      COLOR = kBombColor;
      break;
    default:
      break;
  }
  if (IsSpecial(nextType)) {
    if (anim) anim->SetTrigger("appear");
    SoundBase::Play(nextType == ItemsTypes::PACKAGE ? &SoundBase::appearPackage
                                                    : &SoundBase::appearStipedColorBomb);
  }
  while (!appeared)
    co_await NextFixedStep();
  // Several of these routines may be waiting on one piece; the first to finish clears nextType and
  // the others end here.
  if (nextType == ItemsTypes::NONE) co_return;
  currentType = nextType;
  if (IsSpecial(currentType)) ShowKindSprite();  // other kinds keep their sprite
  debugType = nextType;
  nextType = ItemsTypes::NONE;
}

// An index outside its list leaves the present sprite in place.
void Item::ShowKindSprite() {
  const auto at = [](const auto& sprites, int32_t index) -> decltype(&sprites[0]) {
    return index >= 0 && static_cast<size_t>(index) < sprites.size()
               ? &sprites[static_cast<size_t>(index)]
               : nullptr;
  };
  const SpriteRef* sprite = nullptr;
  switch (currentType) {
    case ItemsTypes::NONE:
      sprite = at(items, COLOR);
      break;
    case ItemsTypes::HORIZONTAL_STRIPPED:
    case ItemsTypes::VERTICAL_STRIPPED:
      if (const StripedItem* striped = at(stripedItems, COLOR))
        sprite = currentType == ItemsTypes::HORIZONTAL_STRIPPED ? &striped->horizontal
                                                                : &striped->vertical;
      break;
    case ItemsTypes::PACKAGE:
      sprite = at(packageItems, COLOR);
      break;
    case ItemsTypes::BOMB:
      // Every bomb has COLOR 555, which is no list index, so the first entry serves them all.
      sprite = at(bombItems, 0);
      break;
    case ItemsTypes::INGREDIENT:
      // Undoes the colour offset: COLOR 1001 gives entry 0 and 1002 gives entry 1.
      sprite = at(ingredientItems, COLOR - kIngredientColorBase - 1);
      break;
  }
  if (sprite) ShowSprite(*sprite);
}

void Item::SetAppeared() {
  // Releases a ChangeTypeCor that is waiting on this flag.
  appeared = true;
  StartIdleAnim();
  if (currentType == ItemsTypes::PACKAGE && anim) anim->SetBool("package_idle", true);
}

void Item::SetAnimationDestroyingFinished() {
  if (match) match->itemsHided = true;
  animationFinished = true;
}

void Item::StartIdleAnim() {
  // The bounds are taken from the scale at this moment, so Start must have read xScale first.
  squashes_.push_back({xScale - kSquashDepth, xScale, world().random().Range(0.02f, 0.07f), true});
}

// Whatever one axis loses the other gains, so the sum of the two scales stays the same. With a
// fixed step of 0.02 s and speed 0.05 the scale moves 0.001 a step, and the 0.05 down to the lower
// bound takes about 50 steps.
void Item::FixedUpdate() {
  for (IdleSquash& squash : squashes_) {
    const auto step = static_cast<float>(world().time().fixedDeltaTime) * squash.speed;
    if (squash.shrinking) {
      if (xScale > squash.lower) {
        xScale -= step;
        yScale += step;
      } else {
        // The turning step changes no scale; the swing back begins with the next one.
        squash.shrinking = false;
      }
    } else if (xScale < squash.upper) {
      xScale += step;
      yScale -= step;
    } else {
      squash.shrinking = true;
    }
    transform().SetLocalScale({xScale, yScale, 1});
  }
}

void Item::OnDisable() {
  // Like a routine, a squash ends for good when the piece is hidden.
  squashes_.clear();
}

}  // namespace m3
