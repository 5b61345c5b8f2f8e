/*
 * Builds the picture-book popup and keeps its pieces on the same page. AddTutorialPopup assembles
 * the panel once and gives the popup a Tutorial and a TutorialPageParts. The page buttons then
 * call the book, and TutorialPageParts compares the book's page number with the one it last showed
 * and refreshes the words, special piece and dots when they differ. Pictures, pieces, captions and
 * dots are parallel lists indexed by page, so they have to keep the same order and length.
 */
#include "scene/TutorialPopup.h"

#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "menus/AnimationManager.h"
#include "menus/Tutorial.h"
#include "names/SceneNames.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "scene/PopupParts.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

using ui::kMiddle;

// The rows below are placed from the panel's middle, so its edges lie at +680 and -680: headline
// 570, picture 215, dots -105, caption -205, page buttons -370, Close -540. A change of height
// moves only the headline and Close, which are derived from it.
const Vector2 kPopupSize{900, 1360};
// The pictures' width on the reference canvas, whatever size they were painted at.
constexpr float kPictureWidth = 720;
const Vector2 kPageButtonSize{340, 130};
constexpr float kDotGap = 52;

// Two lines each at most.
const char* const kCaptions[art::kTutorialPages] = {
    "Swap two neighbours to line up three of a kind.",
    "Four in a line make a striped piece: it clears a line.",
    "An L or a T of five makes a package: it explodes.",
    "Five in a line make a colour bomb: it clears a colour.",
    "Reach the goal in time. More points win more stars!",
};

constexpr Color kDotOff = Color::FromBytes(46, 24, 84, 90);

// Keeps what goes with each picture in step with the page the picture-book shows: its words, the
// special piece over its glowing place, and the page dots.
class TutorialPageParts : public Component {
 public:
  Ref<Tutorial> book;
  Ref<Label> caption;
  Ref<UiImage> piece;
  std::vector<SpriteRef> pieces;  // by page; none for a page without a special piece
  std::vector<Ref<UiImage>> dots;

 protected:
  // Does nothing while `book` is still unset; shownPage_ then stays -1 and a later Update catches
  // up.
  void OnEnable() override { Refresh(); }

 private:
  void Update() override {
    if (book && book->i != shownPage_) Refresh();
  }

  // The range check guards the array lookups below. `pieces` must already hold an entry for the
  // page whenever `piece` is set, as AddPicture arranges.
  void Refresh() {
    if (!book || book->i < 0 || book->i >= art::kTutorialPages) return;
    shownPage_ = book->i;
    const auto page = static_cast<size_t>(shownPage_);
    if (caption) caption->text = kCaptions[page];
    if (piece) {
      piece->sprite = pieces[page];
      piece->gameObject().SetActive(pieces[page] != nullptr);
    }
    for (size_t dot = 0; dot < dots.size(); ++dot)
      if (dots[dot]) dots[dot]->color = dot == page ? ui::kGold : kDotOff;
  }

  // -1 matches no page, so page 0 also counts as a change the first time.
  int shownPage_ = -1;
};

// The picture, shown at its native size in a holder scaled to the reference width; the special
// piece sits over it in the place the page leaves.
UiImage& AddPicture(World& world, const SpriteLibrary& sprites, GameObject& panel,
                    TutorialPageParts& parts) {
  // The pages share one size; without them the layout keeps its shape.
  const SpriteRef first = sprites.Find(art::TutorialSprite(0));
  // Without a first picture this gives 720 x 540 and a scale of 1. A picture 1440 pixels wide
  // would get 0.5, and the special piece, being a child, shrinks with it.
  const Vector2 pixels = first ? first->pixelSize() : Vector2{kPictureWidth, kPictureWidth * 0.75f};
  const float scale = kPictureWidth / pixels.x;
  GameObject& holder = AddRect(world, "Page", panel, kMiddle, {0, 215}, pixels);
  holder.transform().SetLocalScale({scale, scale, 1});
  UiImage& picture = AddImage(world, "Picture", holder, kMiddle, {0, 0}, pixels, nullptr);
  picture.raycastTarget = false;

  UiImage& piece = AddImage(world, "Piece", picture.gameObject(), kMiddle, {0, 0}, {0, 0}, nullptr);
  piece.raycastTarget = false;
  const float halfWidth = art::kTutorialPieceWidth / 2;
  // Anchors are fractions of each side, so the height fraction is corrected by the aspect to keep
  // the piece square. In an 800 x 600 picture a half width of 0.1 is 80 pixels, and 0.1 * 800 /
  // 600 = 0.133 of the height is 80 too.
  const float halfHeight = halfWidth * pixels.x / pixels.y;
  // The piece's Y counts down from the top while anchors count up from the bottom, hence the flip.
  const Vector2 middle{art::kTutorialPieceX, 1 - art::kTutorialPieceY};
  piece.gameObject().GetComponent<RectTransform>()->SetAnchors(
      middle - Vector2{halfWidth, halfHeight}, middle + Vector2{halfWidth, halfHeight});
  parts.piece = &piece;
  for (int page = 0; page < art::kTutorialPages; ++page) {
    const std::string name = art::TutorialPieceSprite(page);
    // A page without a piece still pushes a null entry, or later pages would show the wrong piece.
    parts.pieces.push_back(name.empty() ? nullptr : sprites.Find(name));
  }
  return picture;
}

void AddDots(World& world, const SpriteLibrary& sprites, GameObject& panel,
             TutorialPageParts& parts) {
  GameObject& row =
      AddRect(world, "Dots", panel, kMiddle, {0, -105}, {kDotGap * art::kTutorialPages, 40});
  // Centres the row on the panel: with five pages the first dot is at -52 * 4 / 2 = -104 and the
  // last at 104.
  const float first = -kDotGap * (art::kTutorialPages - 1) / 2;
  for (int page = 0; page < art::kTutorialPages; ++page) {
    UiImage& dot = AddImage(world, "Dot" + std::to_string(page + 1), row, kMiddle,
                            {first + kDotGap * page, 0}, {34, 34}, sprites.Find(art::kDot));
    dot.raycastTarget = false;
    parts.dots.emplace_back(&dot);
  }
}

void AddPageButton(World& world, const SpriteLibrary& sprites, GameObject& popup, GameObject& panel,
                   Tutorial& book, const char* name, float x, bool forward) {
  // `name` serves as both object name and caption. The press holds Refs and checks them when it
  // happens; without a pressable manager it neither sounds nor turns the page.
  AddButton(world, name, panel, kMiddle, {x, -370}, kPageButtonSize, sprites.Find(art::kButton),
            name, 48, [popup = Ref<GameObject>(&popup), book = Ref<Tutorial>(&book), forward] {
              AnimationManager* manager = PressableManager(popup);
              if (!manager || !book) return;
              manager->PlaySoundButton();
              if (forward)
                book->Next();
              else
                book->Back();
            });
}

}  // namespace

void AddTutorialPopup(World& world, const SpriteLibrary& sprites, GameObject& canvasGlobal) {
  GameObject& popup = AddPopup(world, kTutorialPopup, canvasGlobal, kPopupSize, PopupShow::Stays);
  GameObject& panel =
      AddImage(world, "Image", popup, kMiddle, {0, 0}, kPopupSize, sprites.Find(art::kPanel))
          .gameObject();
  Label& headline = AddLabel(world, "Headline", panel, kMiddle, {0, kPopupSize.y / 2 - 110},
                             {800, 110}, "How to play", 76, ui::kGold);
  headline.outlineColor = ui::kInk;

  auto& book = popup.AddComponent<Tutorial>();
  auto& parts = popup.AddComponent<TutorialPageParts>();
  parts.book = &book;
  book.image = &AddPicture(world, sprites, panel, parts);
  // Pushed in page order, and even when a picture is not found, so the index still matches the
  // captions and pieces.
  for (int page = 0; page < art::kTutorialPages; ++page)
    book.sprites.push_back(sprites.Find(art::TutorialSprite(page)));
  AddDots(world, sprites, panel, parts);
  Label& caption =
      AddLabel(world, "Caption", panel, kMiddle, {0, -205}, {760, 140}, "", 46, ui::kInk);
  caption.wrap = true;
  parts.caption = &caption;

  AddPageButton(world, sprites, popup, panel, book, "Back", -185, false);
  AddPageButton(world, sprites, popup, panel, book, "Next", 185, true);
  AddPopupButton(world, sprites, popup, panel, "Close", {0, -kPopupSize.y / 2 + 140}, "Close",
                 kCloseMenuOperation);
}

}  // namespace m3
