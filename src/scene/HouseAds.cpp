/*
 * Draws the ads the networks ask for on one canvas of its own, keeping full-screen panels and
 * strips in two separate lists. The component registers itself as presenter when it awakes, and
 * from then on the networks drive it. PresentFullScreen builds a panel, Update advances it on
 * unscaled time, and Close removes it and reports back through the callback. PresentStrip and
 * Withdraw add and remove strips by id. The last panel in the list counts as the one on top, and a
 * banner along the bottom also sets the world's bottom inset.
 */
#include "scene/HouseAds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "art/ArtKit.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

// The game area is 540 points wide and the canvas 1080 units.
constexpr float kUnitsPerPoint = 2;
// The band along the bottom that a native card keeps to, in canvas units.
constexpr float kNativeBandHeight = 480;
constexpr float kNativeBandBottom = 30;
// Opaque: a full-screen ad covers the game, whose labels would show through its own.
constexpr Color kBackdrop = Color::FromBytes(12, 6, 28);
constexpr Color kStripColor = Color::FromBytes(46, 24, 84);

// The ad service as a whole or either network may be absent. The callback runs only for those
// present, so Awake and OnDestroy need no null checks of their own.
void Networks(World& world, const std::function<void(AdNetwork&)>& each) {
  if (const AdNetworks* ads = world.services().ads) {
    if (ads->admob) each(*ads->admob);
    if (ads->audience) each(*ads->audience);
  }
}

}  // namespace

void HouseAds::Awake() {
  Networks(world(), [this](AdNetwork& network) { network.SetPresenter(this); });
}

// Awake handed the networks a plain pointer to this component, so it has to be taken back before
// the component goes away.
void HouseAds::OnDestroy() {
  Networks(world(), [this](AdNetwork& network) { network.RemovePresenter(this); });
}

// Made on first use under this component's own object, so a world that shows no ad gets no ad
// canvas.
GameObject& HouseAds::Canvas() {
  if (!canvas_) canvas_ = &AddCanvas(world(), "HouseAdsCanvas", &gameObject(), kSortingOrder);
  return *canvas_;
}

void HouseAds::PresentFullScreen(const AdShowing& showing,
                                 std::function<void(bool completed)> closed) {
  World& w = world();
  const bool video = showing.kind == AdKind::RewardedVideo;
  GameObject& root = AddFullRect(w, video ? "HouseVideo" : "HouseInterstitial", Canvas());
  root.AddComponent<UiImage>().color = kBackdrop;  // takes every press meant for what is under it
  AddLabel(w, "Tag", root, ui::kTopLeft, {150, -70}, {260, 60}, "Ad", 34, ui::kSoft);
  AddImage(w, "Poster", root, ui::kMiddle, {0, 140}, {900, 900}, sprites_.Find(art::kHouseAdPoster))
      .raycastTarget = false;
  Label& headline = AddLabel(w, "Headline", root, ui::kMiddle, {0, 740}, {1000, 130},
                             "More levels every week", 72, ui::kGold);
  headline.outlineColor = ui::kInk;
  AddLabel(w, "Line", root, ui::kMiddle, {0, -400}, {960, 90},
           video ? "Watch to the end for your reward" : "New puzzles land on the map every week",
           44, Color::White());
  Panel panel;
  panel.object = &root;
  panel.kind = showing.kind;
  panel.closed = std::move(closed);
  panel.countdown =
      &AddLabel(w, "Countdown", root, ui::kMiddle, {0, -560}, {960, 90}, "", 48, ui::kGold);
  if (video) {
    AddImage(w, "Bar", root, ui::kMiddle, {0, -660}, {820, 64}, sprites_.Find(art::kBarBack));
    UiImage& fill =
        AddImage(w, "Fill", root, ui::kMiddle, {0, -660}, {800, 44}, sprites_.Find(art::kBarFill));
    fill.type = ImageType::Filled;
    fill.SetFillAmount(0);
    panel.progress = &fill;
  }
  // The handler finds its panel by the root object rather than keeping a Panel reference, because
  // entries move when panels_ grows or shrinks. If no entry has that root any more, the press does
  // nothing.
  Button& close = AddButton(w, "Close", root, ui::kTopRight, {-100, -100}, {130, 130},
                            sprites_.Find(art::kHouseAdClose), "", 1, [this, at = &root] {
                              const auto it = std::find_if(
                                  panels_.begin(), panels_.end(),
                                  [at](const Panel& p) { return p.object.get() == at; });
                              if (it != panels_.end()) Close(*it);
                            });
  panel.close = &close.gameObject();
  // An interstitial can be closed after its delay; a video at any time.
  if (!video) panel.close->SetActive(false);
  panels_.push_back(std::move(panel));
  // The countdown label was created empty; updating here gives it its text without waiting for the
  // next frame.
  Update();
}

void HouseAds::Update() {
  const double delta = world().time().unscaledDeltaTime;
  for (Panel& panel : panels_) {
    if (!panel.object) continue;
    panel.elapsed += delta;
    if (panel.kind == AdKind::RewardedVideo) {
      // After 1.25 s of a 5 s video, 3.75 s are left: the bar is a quarter full and the label
      // rounds up to 4. The ended flag set here is what Close later reports as completed.
      const double left = std::max(0.0, kRewardedVideoLength - panel.elapsed);
      panel.ended = left <= 0;
      if (panel.progress)
        panel.progress->SetFillAmount(static_cast<float>(1 - left / kRewardedVideoLength));
      if (panel.countdown)
        panel.countdown->text = panel.ended ? std::string("Reward earned!")
                                            : fmt::format("Reward in {} s", std::ceil(left));
    } else {
      // After 0.5 s, 1.5 s are left and the label shows 2; at 2 s the label empties and the button
      // appears. The ended flag is not touched here, so an interstitial reports completed as
      // false.
      const double left = std::max(0.0, kInterstitialCloseDelay - panel.elapsed);
      if (left <= 0 && panel.close && !panel.close->activeSelf()) panel.close->SetActive(true);
      if (panel.countdown)
        panel.countdown->text = left > 0 ? fmt::format("Close in {}", std::ceil(left)) : "";
    }
  }
}

// The callback doubles as the mark of an open panel: once it is taken, a second call returns at
// once and the erase below drops the entry. The reference passed in points into panels_, so it
// must not be used after that erase.
void HouseAds::Close(Panel& panel) {
  if (!panel.closed) return;
  auto closed = std::move(panel.closed);
  // A moved-from std::function is not guaranteed to be empty, and the erase relies on it being so.
  panel.closed = nullptr;
  const bool completed = panel.ended;
  world().Destroy(panel.object.get());
  std::erase_if(panels_, [](const Panel& p) { return !p.closed; });
  // Called last, from locals only: the callback may present another ad, which changes panels_.
  closed(completed);
}

std::optional<HouseAds::OnTop> HouseAds::onTop() const {
  if (panels_.empty()) return std::nullopt;
  const Panel& top = panels_.back();
  return OnTop{top.kind, top.close && top.close->activeSelf(), top.ended};
}

// Like the player's press, this does nothing while the close button is still hidden.
void HouseAds::CloseTop() {
  if (panels_.empty()) return;
  Panel& top = panels_.back();
  if (top.close && top.close->activeSelf()) Close(top);
}

// Withdrawing first lets a network show the same id again without leaving two strips. It must also
// come before the inset is set below, since it may reset the inset to zero. Sizes arrive in
// points: 320 by 50 becomes 640 by 100 units, and a width of zero means the full 1080.
void HouseAds::PresentStrip(const AdShowing& showing) {
  Withdraw(showing.id);
  World& w = world();
  const bool banner = showing.kind == AdKind::Banner;
  const Vector2 size{showing.size.width > 0 ? showing.size.width * kUnitsPerPoint : 1080,
                     showing.size.height * kUnitsPerPoint};
  GameObject* root = nullptr;
  bool alongTheBottom = false;
  if (!banner) {
    // Centred, a card of the size asked for would hide the result or the pause menu it comes
    // with: it keeps to the band along the bottom, shrunk to fit there.
    const float fit = std::min(1.0f, kNativeBandHeight / size.y);
    // A 300 by 300 point card is 600 units high, so fit is 0.8 and the card 480 by 480, its centre
    // 30 + 240 = 270 above the bottom edge. The contents scale by the same factor.
    const Vector2 card = size * fit;
    root = &AddRect(w, "HouseNative", Canvas(), ui::kBottom, {0, kNativeBandBottom + card.y / 2},
                    card);
    root->AddComponent<UiImage>().sprite = sprites_.Find(art::kPanel);
    AddImage(w, "Poster", *root, ui::kMiddle, {0, 50 * fit}, {card.y * 0.62f, card.y * 0.62f},
             sprites_.Find(art::kHouseAdPoster))
        .raycastTarget = false;
    AddLabel(w, "Headline", *root, ui::kBottom, {0, 90 * fit}, {card.x - 60, 80 * fit},
             "More levels every week", 40 * fit, ui::kInk);
  } else {
    const bool placed = showing.verticalPosition.has_value();
    const float top =
        placed ? std::clamp(*showing.verticalPosition * kUnitsPerPoint, 0.0f, 1920 - size.y)
               : 1920 - size.y;
    // The position is the banner's top edge, measured down from the top and clamped to keep it on
    // the canvas. A banner 100 units high without a position gets top 1820 and ends at 1920. The
    // one unit of slack absorbs rounding.
    alongTheBottom = top + size.y >= 1920 - 1;
    root = &AddRect(w, "HouseBanner", Canvas(), ui::kTop, {0, -top - size.y / 2}, size);
    root->AddComponent<UiImage>().color = kStripColor;
    AddImage(w, "Poster", *root, {0, 0.5f}, {size.y * 0.5f + 20, 0},
             {size.y * 0.85f, size.y * 0.85f}, sprites_.Find(art::kHouseAdPoster))
        .raycastTarget = false;
    AddLabel(w, "Headline", *root, ui::kMiddle, {40, 0}, {size.x - 200, size.y},
             "More levels every week", size.y * 0.4f, ui::kGold);
  }
  // A banner along the bottom holds its strip: the level lays out above it.
  strips_.push_back({showing.id, root, alongTheBottom});
  // The scale factor converts canvas units for the inset. The type is written m3::Canvas because
  // the member function Canvas() hides its name here.
  if (alongTheBottom) w.SetBottomInset(size.y * Canvas().GetComponent<m3::Canvas>()->scaleFactor());
}

// An unknown id changes nothing. The object is checked first because it may already be gone, while
// its entry still has to be erased.
void HouseAds::Withdraw(uint64_t id) {
  for (Strip& strip : strips_) {
    if (strip.id != id) continue;
    if (strip.object) world().Destroy(strip.object.get());
    if (strip.holdsTheBottom) world().SetBottomInset(0);
  }
  std::erase_if(strips_, [id](const Strip& strip) { return strip.id == id; });
}

}  // namespace m3
