/*
 * Builds the shops, offers and message popups, which start hidden, and wires their buttons.
 * AddShopMenus runs the builders in drawing order and passes the boost shop on to the coin offer
 * and to BoostShopKey. A press goes either through PressableManager to an operation of the popup's
 * AnimationManager, or straight to a component such as TestStore or HelpPopup held by a Ref. The
 * canvases, the level-start and pause menus and the result screens must exist beforehand: extra
 * buttons are hung on those that are found and left out without notice for the rest.
 */
#include "scene/ShopMenus.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "ads/BoosterAdManager.h"
#include "ads/RewardAds.h"
#include "art/ArtKit.h"
#include "menus/AnimationManager.h"
#include "menus/BoostShop.h"
#include "menus/BoostShopKey.h"
#include "menus/HelpPopup.h"
#include "menus/LifeShop.h"
#include "menus/Offlineleadboard.h"
#include "menus/PreFailed.h"
#include "menus/TestStore.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/SceneLookup.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "scene/PopupParts.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

using ui::kMiddle;

// Gems for one continue.
constexpr int kFailedCost = 3;

// The gem packs: gems each.
constexpr std::array<int, kGemPacks> kPackGems = {10, 25, 60, 150};

// The offer's banner comes in, holds for the answer, then goes. It stands still well past the
// hold, as a slow frame (up to a third of a second) may carry the play past it.
constexpr float kBannerIn = 0.3f;
constexpr float kBannerHold = 0.32f;
// A frame of a third of a second that starts just before the hold at 0.32 carries the play to
// about 0.65, which is still short of the shrink.
constexpr float kBannerStill = 0.7f;
constexpr float kBannerOut = 0.95f;

// A ribbon across the top of a panel of `size`, with its headline.
GameObject& AddRibbon(World& world, const SpriteLibrary& sprites, GameObject& parent,
                      const char* name, Vector2 size, const char* headline) {
  // The ribbon's centre lies 40 below the panel's upper edge. Being 246 high, it stands out 83
  // above that edge, so the panel's size does not cover all that is drawn.
  UiImage& ribbon = AddImage(world, name, parent, kMiddle, {0, size.y / 2 - 40}, {820, 246},
                             sprites.Find(art::kCountdownBanner));
  ribbon.raycastTarget = false;
  Label& title = AddLabel(world, "Headline", ribbon.gameObject(), kMiddle, {0, 10}, {640, 110},
                          headline, 72, Color::White());
  title.outlineColor = ui::kInk;
  return ribbon.gameObject();
}

// A shop's panel under its ribbon; none when `headline` is null.
GameObject& AddPanel(World& world, const SpriteLibrary& sprites, GameObject& popup, Vector2 size,
                     const char* headline) {
  // The panel is centred on the popup and the callers give both the same size, so a position means
  // the same under either parent. That is why some buttons can hang on the popup and others on the
  // panel and still line up.
  GameObject& image =
      AddImage(world, kPopupPanel, popup, kMiddle, {0, 0}, size, sprites.Find(art::kPanel))
          .gameObject();
  if (headline) AddRibbon(world, sprites, image, "Ribbon", size, headline);
  return image;
}

// Differs from a plain AddLabel in two ways: the text takes no presses, so a caption does not
// catch those meant for its button, and it wraps. Callers with a single short value turn the
// wrapping off again.
Label& AddText(World& world, GameObject& parent, const char* name, Vector2 position, Vector2 size,
               std::string text, float fontSize, Color color = ui::kInk) {
  Label& label =
      AddLabel(world, name, parent, kMiddle, position, size, std::move(text), fontSize, color);
  label.raycastTarget = false;
  label.wrap = true;
  return label;
}

// A price on a tag, with the sign of what it is paid in, if any.
void AddPriceTag(World& world, const SpriteLibrary& sprites, GameObject& button, Vector2 at,
                 const std::string& price, const char* sign) {
  UiImage& tag =
      AddImage(world, "Tag", button, kMiddle, at, {220, 96}, sprites.Find(art::kPriceTag));
  tag.raycastTarget = false;
  // The label is a child of the button, not of the tag, so a search for kPriceLabel starts at the
  // button. Without a sign the text moves 20 to the right and is set smaller: a tag at x = 220
  // gets its label at 240.
  Label& label = AddText(world, button, kPriceLabel, {at.x + (sign ? 0.0f : 20.0f), at.y},
                         {120, 80}, price, sign ? 50 : 40, ui::kInk);
  label.wrap = false;
  if (sign)
    AddImage(world, "Sign", button, kMiddle, {at.x + 72, at.y}, {60, 60}, sprites.Find(sign))
        .raycastTarget = false;
}

void AddClose(World& world, const SpriteLibrary& sprites, GameObject& popup, GameObject& parent,
              float y) {
  AddPopupButton(world, sprites, popup, parent, kCloseButton, {0, y}, "Close", kCloseMenuOperation,
                 {360, 124});
}

// A watch-video button; the popup's ShowAds asks the ad controller for the video.
void AddVideoButton(World& world, const SpriteLibrary& sprites, GameObject& popup,
                    GameObject& parent, Vector2 at) {
  AddPopupButton(world, sprites, popup, parent, kVideoButton, at, "Watch a video", "ShowAds",
                 {540, 130});
}

// A button that hands itself to one of the popup's operations.
Button& AddObjectButton(World& world, const SpriteLibrary& sprites, GameObject& popup,
                        GameObject& parent, std::string name, Vector2 at, Vector2 size,
                        const char* caption, void (AnimationManager::*operation)(GameObject&)) {
  // Made with an empty action, because the real one needs a Ref to the button itself, which exists
  // only after this call. The listener is added next.
  Button& button = AddButton(world, std::move(name), parent, kMiddle, at, size,
                             sprites.Find(art::kButton), caption, 46, [] {});
  button.onClick.AddListener(
      [menu = Ref<GameObject>(&popup), self = Ref<GameObject>(&button.gameObject()), operation] {
        // Both the popup and the button must still exist, and a popup that is closing ignores the
        // press. The operation gets the button itself, so it can tell which one was pressed.
        if (AnimationManager* manager = PressableManager(menu); manager && self)
          (manager->*operation)(*self);
      });
  return button;
}

void AddGemsShop(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  const Vector2 size{900, 1360};
  GameObject& shop = AddPopup(world, kGemsShop, canvas, size, PopupShow::Stays);
  GameObject& image = AddPanel(world, sprites, shop, size, "Gems");
  for (int pack = 1; pack <= kGemPacks; ++pack) {
    // The four packs stand at 370, 180, -10 and -200. At 160 high they leave gaps of 30, and the
    // last ends at -280, above the video button.
    const float y = 370 - 190.0f * (pack - 1);
    // The pack's number, counted from 1, ends the button's name, and Buy receives that button.
    // Renaming it or changing the count's start changes what Buy is given.
    Button& button =
        AddObjectButton(world, sprites, shop, image, fmt::format("{}{}", kGemPackPrefix, pack),
                        {0, y}, {760, 160}, "", &AnimationManager::Buy);
    GameObject& row = button.gameObject();
    AddImage(world, "Icon", row, kMiddle, {-290, 0}, {100, 100}, sprites.Find(art::kGem))
        .raycastTarget = false;
    // Packs count from 1 and the array from 0. The array takes its length from kGemPacks, so
    // raising that without adding amounts would still compile and show "x 0" for the new packs.
    Label& count = AddText(world, row, kCountLabel, {-90, 0}, {260, 100},
                           fmt::format("x {}", kPackGems[pack - 1]), 60, Color::White());
    count.outlineColor = ui::kInk;
    count.wrap = false;
    // The test store takes no money.
    AddPriceTag(world, sprites, row, {220, 0}, "test", nullptr);
  }
  // Spans -335 to -465, between the last pack's lower edge at -280 and the close button's upper
  // edge at -478.
  AddVideoButton(world, sprites, shop, shop, {0, -400});
  AddClose(world, sprites, shop, image, -size.y / 2 + 140);
}

void AddLiveShop(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  // Tall enough for the video's button between the buy button and the close button.
  const Vector2 size{900, 1040};
  GameObject& shop = AddPopup(world, kLiveShop, canvas, size, PopupShow::Stays);
  // Added while the popup is still hidden, since AddPopup returns it inactive.
  shop.AddComponent<LifeShop>();
  GameObject& image = AddPanel(world, sprites, shop, size, "Lives");
  AddImage(world, "Heart", image, kMiddle, {0, 230}, {180, 180}, sprites.Find(art::kHeart))
      .raycastTarget = false;
  AddText(world, image, "Text", {0, 80}, {760, 90}, "One more life, right now", 46);
  Button& buy = AddObjectButton(world, sprites, shop, image, kBuyLifeButton, {0, -70}, {620, 150},
                                "", &AnimationManager::BuyLife);
  Label& caption =
      AddText(world, buy.gameObject(), "Caption", {-120, 0}, {300, 100}, "Buy", 56, Color::White());
  caption.outlineColor = ui::kInk;
  // The price starts empty here and the gem sign stands beside it; kPriceLabel is the name to find
  // the label by, under the buy button.
  AddPriceTag(world, sprites, buy.gameObject(), {140, 0}, "", art::kGem);
  // Spans -175 to -305. The buy button ends at -145 and the close button begins at -318, so there
  // is little room to move any of the three.
  AddVideoButton(world, sprites, shop, shop, {0, -240});
  AddClose(world, sprites, shop, image, -size.y / 2 + 140);
}

std::vector<BoostProduct> BoostProducts(const SpriteLibrary& sprites) {
  // Indexed by BoostType, so the order must follow the enum. A new type before None needs its text
  // at the matching place; with one text too few the loop below would read past the array's end.
  const char* const descriptions[] = {
      "Five more moves, at once",
      "Five packages on the board when the level starts",
      "Five striped pieces on the board when the level starts",
      "Thirty more seconds, at once",
      "Destroys the piece you tap",
      "A colour bomb on the board when the level starts",
      "Fires a rocket up the column of the piece you tap",
      "New colours for the pieces around the one you tap",
  };
  std::vector<BoostProduct> products;
  // None serves as the end mark and gets no product, so types added after it would be left out.
  // Each product carries the same count and price three times over.
  for (int type = 0; type < static_cast<int>(BoostType::None); ++type)
    products.push_back({sprites.Find(art::BoostSprite(type)),
                        descriptions[type],
                        {BoostShop::kCount, BoostShop::kCount, BoostShop::kCount},
                        {BoostShop::kPrice, BoostShop::kPrice, BoostShop::kPrice}});
  return products;
}

// Returns the shop's component, since both the coin offer and BoostShopKey need to point at it.
BoostShop& AddBoostShop(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  const Vector2 size{900, 1100};
  GameObject& shop = AddPopup(world, kBoostShop, canvas, size, PopupShow::Stays);
  GameObject& image = AddPanel(world, sprites, shop, size, "Boost");
  auto& content = shop.AddComponent<BoostShop>();
  content.boostProducts = BoostProducts(sprites);
  // Made without a sprite, like the small icon below, while the description starts as empty text.
  // The shop's component gets all three through its fields.
  content.icon = &AddImage(world, "Icon", image, kMiddle, {0, 220}, {220, 220}, nullptr);
  content.icon->raycastTarget = false;
  content.description =
      &AddText(world, image, "Description", {0, 30}, {760, 140}, "", 46, ui::kInk);
  // One row: the buy button charges the same price for one boost whichever row shows, so the
  // shop shows that one.
  Button& buy = AddButton(world, fmt::format("{}1", kBuyBoostPrefix), image, kMiddle, {0, -150},
                          {700, 160}, sprites.Find(art::kButton), "", 46, [] {});
  // BuyBoost belongs to BoostShop and not to the AnimationManager, so the press cannot go by
  // operation name. PressableManager is still asked first, which rules out a popup that is gone or
  // closing; the component needs no check, as it was added above.
  buy.onClick.AddListener([menu = Ref<GameObject>(&shop)] {
    if (PressableManager(menu)) menu->GetComponent<BoostShop>()->BuyBoost();
  });
  GameObject& row = buy.gameObject();
  content.smallIcon = &AddImage(world, "SmallIcon", row, kMiddle, {-270, 0}, {100, 100}, nullptr);
  content.smallIcon->raycastTarget = false;
  Label& count = AddText(world, row, kCountLabel, {-110, 0}, {180, 100}, "", 60, Color::White());
  count.outlineColor = ui::kInk;
  AddPriceTag(world, sprites, row, {170, 0}, "", art::kCoin);
  AddClose(world, sprites, shop, image, -size.y / 2 + 140);
  return content;
}

void AddBoostWatchAd(World& world, const SpriteLibrary& sprites, GameObject& canvas,
                     BoostShop& boostShop) {
  const Vector2 size{860, 760};
  GameObject& offer = AddPopup(world, kBoostWatchAd, canvas, size, PopupShow::Stays);
  GameObject& image = AddPanel(world, sprites, offer, size, "Coins");
  AddImage(world, "Coin", image, kMiddle, {0, 150}, {150, 150}, sprites.Find(art::kCoin))
      .raycastTarget = false;
  AddText(world, image, "Text", {0, -20}, {760, 150},
          "Not enough coins. The daily prize brings more.", 44);
  // The coin video is the booster manager's, not the shops' ShowAds.
  auto& booster = offer.AddComponent<BoosterAdManager>();
  // Neither button here goes by operation name, because their targets are the BoosterAdManager and
  // the boost shop, not this popup's AnimationManager. A press checks that its target still
  // exists.
  AddButton(world, kVideoButton, offer, kMiddle, {0, -170}, {520, 140}, sprites.Find(art::kButton),
            "Watch a video", 50, [manager = Ref<BoosterAdManager>(&booster)] {
              if (manager) manager->ShowBoosterAd();
            });
  AddButton(world, kCloseButton, image, kMiddle, {0, -size.y / 2 + 140}, {360, 124},
            sprites.Find(art::kButton), "Close", 46, [shop = Ref<BoostShop>(&boostShop)] {
              // The boost shop's own close, which leaves the shop open under it.
              if (shop) shop->CloseMenu();
            });
}

// The countdown: the banner comes in and holds for the answer (WaitForGiveUp), then shrinks
// away and the offer ends (OnFinished).
AnimationClip CountdownClip() {
  AnimationClip clip;
  // The two equal keys at 0.3 and 0.7 keep the banner at full size around the hold. Once the play
  // goes on, the shrink takes the last 0.25 s. Moving kBannerStill before kBannerHold would let
  // the banner wait half shrunk.
  clip.SetCurve(AnimatedProperty::LocalScale, AnimationCurve{{0, 0.6f},
                                                             {kBannerIn * 0.7f, 1.06f},
                                                             {kBannerIn, 1},
                                                             {kBannerStill, 1},
                                                             {kBannerOut, 0.2f}});
  clip.AddEvent(kBannerHold, "WaitForGiveUp");
  clip.AddEvent(kBannerOut, "OnFinished");
  return clip;
}

void AddGoalMarks(World& world, const SpriteLibrary& sprites, GameObject& banner) {
  // Hung on the ribbon, so the marks move with it and their positions count from its centre. In
  // the offer the ribbon is at 510, which puts this rect at 270.
  GameObject& targets = AddRect(world, kFailedTargets, banner, kMiddle, {0, -240}, {760, 200});
  const char* const goals[] = {"First star", "Level goal"};
  for (int row = 1; row <= 2; ++row) {
    const float y = 50 - 100.0f * (row - 1);
    // Makes both marks of a row on the same spot, told apart by the prefix and the row number in
    // their names. Choosing between them is not done here.
    for (const bool met : {true, false}) {
      UiImage& mark = AddImage(
          world, fmt::format("{}{}", met ? kTargetCheckPrefix : kTargetUnCheckPrefix, row), targets,
          kMiddle, {-230, y}, {80, 80}, sprites.Find(met ? art::kCheck : art::kStarEmpty));
      mark.raycastTarget = false;
    }
    // The box is 460 wide around x = 60, so the left-aligned text starts at -170, 20 to the right
    // of the mark's edge at -190.
    Label& text = AddText(world, targets, "Goal", {60, y}, {460, 80}, goals[row - 1], 46);
    text.alignment = TextAlignment::MiddleLeft;
  }
}

void AddPreFailed(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  const Vector2 size{900, 1100};
  // Put together by hand and not by AddPopup, because it plays a countdown clip in place of the
  // usual show and hide clips. As there, it is switched off before any component is attached.
  GameObject& offer = world.CreateObject(kPreFailed, &canvas);
  offer.SetActive(false);
  offer.AddComponent<RectTransform>().SetSizeDelta(size);
  auto& player = offer.AddComponent<Animation>();
  player.unscaledTime = true;
  player.AddClip(CountdownClip(), kFailedCountdownClip);
  // The buttons below find their popup through this component: without it PressableManager returns
  // null and their presses do nothing.
  offer.AddComponent<AnimationManager>();
  auto& content = offer.AddComponent<PreFailed>();
  // The order counts, as the list carries no labels: the picture for moves comes first, the one
  // for time second.
  content.buyButtons = {sprites.Find(art::kGoalMoves), sprites.Find(art::kGoalTime)};

  GameObject& image = AddPanel(world, sprites, offer, size, nullptr);
  // Hung on the offer and not on the panel, which is why AddPanel gets a null headline above. It
  // needs its own name, kFailedBanner, where other panels use "Ribbon".
  GameObject& banner = AddRibbon(world, sprites, offer, kFailedBanner, size, "So close!");
  AddGoalMarks(world, sprites, banner);
  AddText(world, image, "Text", {0, 20}, {760, 90}, "Keep playing?", 52);
  Button& buy = AddObjectButton(world, sprites, offer, offer, kBuyButton, {0, -150}, {700, 160}, "",
                                &AnimationManager::BuyFailed);
  // Despite the field's name this is the picture inside the button, not the button. It starts
  // without a sprite.
  content.buyButton =
      &AddImage(world, "Icon", buy.gameObject(), kMiddle, {-250, 0}, {100, 100}, nullptr);
  content.buyButton->raycastTarget = false;
  Label& caption = AddText(world, buy.gameObject(), "Caption", {-70, 0}, {240, 100}, "Go on", 56,
                           Color::White());
  caption.outlineColor = ui::kInk;
  AddPriceTag(world, sprites, buy.gameObject(), {180, 0}, "", art::kGem);
  AddVideoButton(world, sprites, offer, offer, {0, -310});
  // Runs GiveUp where the other popups' lower button runs the close operation, so refusing the
  // offer is not the same as closing a shop.
  AddPopupButton(world, sprites, offer, offer, kGiveUpButton, {0, -size.y / 2 + 140}, "Give up",
                 "GiveUp", {360, 124});
}

// The older offer: four gems to play on, else the game over screen.
void AddMenuPreGameOver(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  const Vector2 size{860, 760};
  GameObject& offer = AddPopup(world, kMenuPreGameOver, canvas, size, PopupShow::Stays);
  GameObject& image = AddPanel(world, sprites, offer, size, "Out of moves");
  // The price is written into the text and nothing here sets the amount that is charged. It is
  // also separate from kFailedCost, so changing either leaves the other as it was.
  AddText(world, image, "Text", {0, 90}, {760, 120}, "Play on for 4 gems?", 52);
  AddPopupButton(world, sprites, offer, image, "Play", {0, -90}, "Play on", "Play");
  AddClose(world, sprites, offer, image, -size.y / 2 + 140);
}

// A popup that only says something under its headline, and closes.
void AddMessagePopup(World& world, const SpriteLibrary& sprites, GameObject& canvas,
                     const char* name, Vector2 size, const char* headline, const char* text,
                     float fontSize) {
  GameObject& popup = AddPopup(world, name, canvas, size, PopupShow::Stays);
  GameObject& image = AddPanel(world, sprites, popup, size, headline);
  // The child names matter beyond this function: AddReward finds the panel and this "Text" again
  // to rearrange them.
  AddText(world, image, "Text", {0, 40}, {760, 120}, text, fontSize);
  AddClose(world, sprites, popup, image, -size.y / 2 + 140);
}

// The one popup here that goes under the level's canvas; the others hang on the global one.
void AddMenuGameOver(World& world, const SpriteLibrary& sprites, GameObject& levelCanvas) {
  AddMessagePopup(world, sprites, levelCanvas, kMenuGameOver, {860, 600}, "Game over",
                  "No moves left on this level.", 48);
}

void AddReward(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  AddMessagePopup(world, sprites, canvas, kRewardPopup, {860, 640}, "Reward",
                  "Thanks for watching!", 52);
  // What the video paid, above the thanks.
  GameObject& popup = *canvas.FindChild(kRewardPopup);
  // AddMessagePopup returns nothing, so the parts are found by name. The results are used
  // unchecked, which holds as long as the names here match those it gives.
  GameObject& panel = *popup.FindChild(kPopupPanel);
  // Moves the text down from 40 to -30. Its box then reaches up to 30, just under the icon, which
  // is 120 high around y = 100 and ends at 40.
  panel.FindChild("Text")->GetComponent<RectTransform>()->SetAnchoredPosition({0, -30});
  auto& reward = popup.AddComponent<RewardAds>();
  // The gem comes first and the heart second, and the icon starts out with the first. Code that
  // picks by index depends on this order.
  reward.sprites = {sprites.Find(art::kGem), sprites.Find(art::kHeart)};
  reward.icon = &AddImage(world, "Icon", panel, kMiddle, {0, 100}, {120, 120}, reward.sprites[0]);
  reward.icon->raycastTarget = false;
}

void AddTestStore(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  const Vector2 size{900, 800};
  // Has no Animation or AnimationManager, so it appears and goes without clips, and its buttons
  // cannot use PressableManager. They call the store directly.
  GameObject& popup = world.CreateObject(kTestStorePopup, &canvas);
  popup.SetActive(false);
  popup.AddComponent<RectTransform>().SetSizeDelta(size);
  auto& store = popup.AddComponent<TestStore>();
  GameObject& image = AddPanel(world, sprites, popup, size, "Test store");
  store.question = &AddText(world, image, "Question", {0, 70}, {780, 300}, "", 48);
  // Both buttons copy this Ref and test it at the press, so a press after the store is gone does
  // nothing.
  const Ref<TestStore> answer = &store;
  AddButton(world, "Complete", image, kMiddle, {-200, -size.y / 2 + 170}, {360, 130},
            sprites.Find(art::kButton), "Buy", 50, [answer] {
              if (answer) answer->Complete();
            });
  AddButton(world, "Cancel", image, kMiddle, {200, -size.y / 2 + 170}, {360, 130},
            sprites.Find(art::kButton), "Cancel", 50, [answer] {
              if (answer) answer->Cancel();
            });
}

// A small round button by a balance on the map, opening its shop.
void AddShopButton(World& world, const SpriteLibrary& sprites, GameObject& balances, float x,
                   const char* shop, const char* operation) {
  // The popup is looked up by name at each press, so a shop missing from the global canvas makes
  // the press do nothing. The world is captured by reference and the two names as bare pointers,
  // so all three must outlive the button.
  AddButton(world, fmt::format("{}Button", shop), balances, kMiddle, {x, 0}, {84, 84},
            sprites.Find(art::kPlus), "", 10, [&world, shop, operation] {
              if (GameObject* popup = FindChildOf(world, kGlobalCanvas, shop))
                popup->SendMessage(operation);
            });
}

void AddShareButton(World& world, const SpriteLibrary& sprites, GameObject& menu,
                    Ref<GameObject>& field) {
  // Relies on the menu having a child named kPopupPanel, as the result menus do; it is used
  // unchecked.
  GameObject& image = *menu.FindChild(kPopupPanel);
  Button& share = AddButton(world, kShareButton, image, kMiddle, {300, -270}, {200, 110},
                            sprites.Find(art::kButton), "Share", 40, [] {
                              if (InitScript::Instance) InitScript::Instance->onShareTouched();
                            });
  // Starts hidden; the controller's field is the handle by which it can be shown. The same
  // function serves the win and the loss, each with a field of its own.
  share.gameObject().SetActive(false);
  field = &share.gameObject();
}

// How a move is made, from the pause menu's "?": the arrow shows the drag.
void AddHelpPopup(World& world, const SpriteLibrary& sprites, GameObject& canvas,
                  GameObject& pauseMenu) {
  const Vector2 size{860, 760};
  GameObject& popup = AddPopup(world, "HelpPopup", canvas, size, PopupShow::Stays);
  GameObject& image = AddPanel(world, sprites, popup, size, "How to move");
  AddText(world, image, "Text", {0, 150}, {680, 150},
          "Drag a piece onto its neighbour to make a line of three or more.", 44);
  AddImage(world, "Piece", image, kMiddle, {-120, -40}, {120, 120},
           sprites.Find(art::PieceSprite(0)))
      .raycastTarget = false;
  // The sign sits inside a rect of its own, and HelpPopup gets that rect, so moving it carries the
  // sign along.
  GameObject& arrow = AddRect(world, "Arrow", image, kMiddle, {0, -40}, {120, 120});
  AddText(world, arrow, "Sign", {0, 0}, {120, 120}, "\u279c", 100, ui::kInk);
  popup.AddComponent<HelpPopup>().arrow = &arrow;
  AddButton(world, "Next", image, kMiddle, {0, -size.y / 2 + 140}, {360, 124},
            sprites.Find(art::kButton), "Got it", 46, [help = Ref<GameObject>(&popup)] {
              // The component was added just above, so it is there as long as the popup is.
              if (help) help->GetComponent<HelpPopup>()->NextButtonUp();
            });
  // Without a panel in the pause menu the popup is still built, but no "?" opens it.
  if (GameObject* panel = pauseMenu.FindChild(kPopupPanel))
    AddButton(world, "Help", *panel, kMiddle, {340, 330}, {110, 110}, sprites.Find(art::kButton),
              "?", 64, [help = Ref<GameObject>(&popup)] { SetShown(help, true); });
}

// The boosts explained, one row each, opened by the "?" beside the level-start menu's boosts.
void AddBoostInfo(World& world, const SpriteLibrary& sprites, GameObject& canvas) {
  const Vector2 size{900, 1500};
  GameObject& info = AddPopup(world, kBoostInfo, canvas, size, PopupShow::Stays);
  GameObject& image = AddPanel(world, sprites, info, size, "Boosts");
  // Uses the same product list as the boost shop, so icons and texts agree in both places and a
  // new boost gets its row here without further work.
  const std::vector<BoostProduct> products = BoostProducts(sprites);
  constexpr float kTop = 470;
  constexpr float kPitch = 122;
  constexpr float kRowWidth = 700;
  for (size_t type = 0; type < products.size(); ++type) {
    // Eight rows run from 470 down to -384. A ninth would stand at -506 and reach down to -567,
    // past the close button's upper edge at -558, so another boost needs a smaller pitch or a
    // taller panel.
    const float y = kTop - static_cast<float>(type) * kPitch;
    GameObject& row = AddRect(world, std::string(BoostTypeName(static_cast<BoostType>(type))),
                              image, kMiddle, {0, y}, {kRowWidth, kPitch});
    AddImage(world, "Icon", row, kMiddle, {-kRowWidth / 2 + 50, 0}, {100, 100}, products[type].icon)
        .raycastTarget = false;
    // 560 wide around x = 60, so the text starts at -220, 30 to the right of the icon's edge at
    // -250.
    AddText(world, row, "Description", {60, 0}, {kRowWidth - 140, kPitch},
            products[type].description, 36)
        .alignment = TextAlignment::MiddleLeft;
  }
  AddClose(world, sprites, info, image, -size.y / 2 + 130);
}

// A "?" over the level-start menu's boosts, at the right, for the boosts' explanation.
void AddBoostInfoButton(World& world, const SpriteLibrary& sprites, GameObject& menuPlay) {
  GameObject* panel = menuPlay.FindChild(kPopupPanel);
  if (!panel) return;
  // The operation runs on the level-start menu's own manager, not on the popup with the
  // explanations, so the "?" stops working while that menu closes.
  AddPopupButton(world, sprites, menuPlay, *panel, "BoostInfoButton", {300, 35}, "?", "ShowInfo",
                 {80, 80});
}

void AddBestScore(World& world, GameObject& menu) {
  GameObject& image = *menu.FindChild(kPopupPanel);
  GameObject& board = AddRect(world, "Offlineleadboard", image, kMiddle, {0, 40}, {600, 90});
  GameObject& slot = AddRect(world, "Slot", board, kMiddle, {0, 0}, {600, 90});
  Label& score = AddText(world, slot, kScoreLabel, {0, 0}, {600, 90}, "", 50);
  // The component gets the label directly. The label starts empty, and the caption "Best" beside
  // it is fixed text.
  board.AddComponent<Offlineleadboard>().label = &score;
  AddText(world, board, "Caption", {-200, 0}, {200, 90}, "Best", 40);
}

}  // namespace

void AddShopMenus(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                  GameObject& canvasGlobal, GameObject& levelCanvas, GameObject& levelsMap) {
  // The cost of one continue, in gems, is set on the controller and not on the offer that shows
  // it.
  controller.FailedCost = kFailedCost;
  // Drawn in this order: a shop that another opens when the balance is short comes later.
  AddLiveShop(world, sprites, canvasGlobal);
  // Must come before the coin offer and BoostShopKey, which both take this reference.
  BoostShop& boostShop = AddBoostShop(world, sprites, canvasGlobal);
  AddPreFailed(world, sprites, canvasGlobal);
  AddMenuPreGameOver(world, sprites, canvasGlobal);
  AddGemsShop(world, sprites, canvasGlobal);
  AddBoostWatchAd(world, sprites, canvasGlobal, boostShop);
  // Created without a parent, so it belongs to none of the canvases and does not depend on any
  // popup being shown.
  auto& key = world.CreateObject("BoostShopKey").AddComponent<BoostShopKey>();
  key.shop = &boostShop;
  key.developerKeys = controller.developerKeys;
  AddMenuGameOver(world, sprites, levelCanvas);
  AddReward(world, sprites, canvasGlobal);
  AddBoostInfo(world, sprites, canvasGlobal);
  // The level-start menu has to be on the canvas by now; if it is added later it gets no "?".
  if (GameObject* menuPlay = canvasGlobal.FindChild(kMenuPlay))
    AddBoostInfoButton(world, sprites, *menuPlay);
  // Over every other popup, as a store's own sheet would be.
  AddTestStore(world, sprites, canvasGlobal);
  // The three buttons stand at fixed places beside the balances: lives at -160, gems at 130 and
  // coins at 405. The coins button goes to the watch-a-video offer, not to a shop with packs.
  if (GameObject* balances = levelsMap.FindChild("MapCanvas/Balances")) {
    AddShopButton(world, sprites, *balances, -160, kLiveShop, "BuyLifeShop");
    AddShopButton(world, sprites, *balances, 130, kGemsShop, "BuyGems");
    AddShopButton(world, sprites, *balances, 405, kBoostWatchAd, "BuyCoins");
  }
  if (GameObject* pause = canvasGlobal.FindChild(kMenuPause))
    AddHelpPopup(world, sprites, canvasGlobal, *pause);
  // The result screens are set by AddResultMenus, so that has to run first. Otherwise the share
  // buttons and the best score are skipped and the controller's winShare and loseShare are left as
  // they were.
  if (controller.LevelCompleteScreen)
    AddShareButton(world, sprites, *controller.LevelCompleteScreen, controller.winShare);
  if (controller.LevelFailedScreen) {
    AddShareButton(world, sprites, *controller.LevelFailedScreen, controller.loseShare);
    AddBestScore(world, *controller.LevelFailedScreen);
  }
}

}  // namespace m3
