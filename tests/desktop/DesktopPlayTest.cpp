#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "art/ArtKit.h"
#include "board/Square.h"
#include "desktop/GameWindowTest.h"
#include "match/BoardSnapshot.h"
#include "menus/BoostShop.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneLookup.h"
#include "platform/Store.h"
#include "platform/ads/AdPresenter.h"
#include "platform/map/MapView.h"
#include "platform/render/Color.h"
#include "platform/render/Png.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "play/BoostIcon.h"
#include "play/LevelManager.h"
#include "scenario/SwapCandidates.h"
#include "scene/GameScene.h"
#include "scene/HouseAds.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

namespace fs = std::filesystem;
using test::At;
using test::CentreOf;
using test::CountPixels;
using test::HeadlessScene;
using test::kAssets;
using test::kHeight;
using test::kNoAds;
using test::kWidth;
using test::PixelAt;
using test::StoredInt;

class DesktopPlayTest : public test::GameWindowTest {};

// Where the player clicks, found in the same scene built headless at the window's size: the
// window shows the game area whole, so its points are the scene's screen pixels.
struct Spots {
  Vector2 closeDailyPrize;
  Vector2 levelOne;
  Vector2 play;
  Vector2 demoOk;
  int cols = 0;
  int rows = 0;
  std::vector<Vector2> cells;  // the centre of cell (col, row) at col + row * cols
};

Spots FindSpots() {
  HeadlessScene scene;
  test::TestWorld& test = scene.test;
  test::FreshStore& store = scene.store;
  LevelManager& level = BuildGameScene(test.world(), scene.sprites, nullptr);
  test.RunFrames(2);
  Spots spots;
  spots.closeDailyPrize =
      CentreOf(FindChildOf(test.world(), "DailyRewardsPortrait", "Canvas/Panel/Close"));
  spots.levelOne =
      test.world().WorldToScreen(MapView::Instance->LevelButton(1)->transform().position());
  GameObject* menu = FindChildOf(test.world(), "CanvasGlobal", "MenuPlay");
  menu->SetActive(true);
  test.RunFor(0.5);
  spots.play = CentreOf(menu->FindChild("Image/Play"));
  menu->SetActive(false);
  store.store().SetInt("OpenLevel", 1);
  store.store().SetInt("OpenLevelTest", 1);
  level.gameStatus(GameState::Map);
  test.RunUntil([&] { return level.gameStatus() == GameState::Playing; }, 10);
  test.RunFrames(2);
  spots.demoOk = CentreOf(level.CurrentHelpScreen->FindChild("Ok"));
  spots.cols = level.maxCols;
  spots.rows = level.maxRows;
  for (int row = 0; row < spots.rows; ++row)
    for (int col = 0; col < spots.cols; ++col)
      spots.cells.push_back(
          test.world().WorldToScreen(level.GetSquare(col, row)->transform().position()));
  LevelManager::THIS = nullptr;
  return spots;
}

float Distance(Color a, Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The board as the player sees it: each cell's piece told by the colour at its middle.
BoardSnapshot ReadBoard(const Image& shot, const Spots& spots) {
  SpriteLibrary sprites;
  PaintArtKit(sprites, 64);
  std::vector<Color> pieces;
  for (int colour = 0; colour < art::kPieceColours; ++colour) {
    const Image& piece = *sprites.Find(art::PieceSprite(colour))->image;
    pieces.push_back(PixelAt(piece, {piece.width / 2.0f, piece.height / 2.0f}));
  }
  BoardSnapshot board(spots.cols, spots.rows);
  for (int row = 0; row < spots.rows; ++row)
    for (int col = 0; col < spots.cols; ++col) {
      const Color seen = PixelAt(shot, spots.cells[static_cast<size_t>(col + row * spots.cols)]);
      int nearest = 0;
      for (int colour = 1; colour < art::kPieceColours; ++colour)
        if (Distance(seen, pieces[static_cast<size_t>(colour)]) <
            Distance(seen, pieces[static_cast<size_t>(nearest)]))
          nearest = colour;
      board.at(col, row).colour = nearest;
    }
  return board;
}

TEST_F(DesktopPlayTest, APlayerChoosesLevelOneOnTheMapAndPlaysAMoveByDragging) {
  const Spots spots = FindSpots();
  const fs::path data = folder_.path() / "data";
  Start(fmt::format("{} --data-dir '{}' --seed 3 --map", kNoAds, data.string()),
        fmt::format("click {close}\nmap=$shot\nclick {level}\nframes 10\nmenu=$shot\n"
                    "click {play}\nwaitlog 'First Time Level1'\nclick {ok}\nframes 10\n"
                    "echo $shot >\"$dir/board\"\nwaitmove\ndrag $(cat \"$dir/move\")\n"
                    "frames 30\necho \"$map $menu $shot\" >\"$dir/shots-taken\"\n",
                    fmt::arg("close", At(spots.closeDailyPrize)),
                    fmt::arg("level", At(spots.levelOne)), fmt::arg("play", At(spots.play)),
                    fmt::arg("ok", At(spots.demoOk))));
  std::string printed;
  const auto boardShot = WaitFor("board");
  ASSERT_TRUE(boardShot) << (Finished(printed), printed);
  const auto before = ReadPng(Shot(std::stoi(*boardShot)));
  ASSERT_TRUE(before);
  const BoardSnapshot board = ReadBoard(*before, spots);
  const std::vector<SwapOrder> moves = LineMakingSwaps(board);
  ASSERT_FALSE(moves.empty());
  const SwapOrder& move = moves.front();
  const int from = move.col + move.row * spots.cols;
  const int to = from + (move.direction == "right" ? 1 : spots.cols);
  std::ofstream(folder_.path() / "move") << At(spots.cells[static_cast<size_t>(from)]) << ' '
                                         << At(spots.cells[static_cast<size_t>(to)]) << '\n';
  ASSERT_TRUE(Finished(printed)) << printed;

  int map = 0;
  int menu = 0;
  int after = 0;
  const std::string taken = ReadWholeFile(folder_.path() / "shots-taken").value_or("");
  ASSERT_EQ(std::sscanf(taken.c_str(), "%d %d %d", &map, &menu, &after), 3) << printed;
  for (int shot : {map, menu}) {
    const auto image = ReadPng(Shot(shot));
    ASSERT_TRUE(image) << Shot(shot);
    EXPECT_EQ(image->width, kWidth);
  }
  // The move was taken: its line went and new pieces fell in.
  const auto settled = ReadPng(Shot(after));
  ASSERT_TRUE(settled);
  const BoardSnapshot now = ReadBoard(*settled, spots);
  int changed = 0;
  for (int row = 0; row < spots.rows; ++row)
    for (int col = 0; col < spots.cols; ++col)
      changed += now.at(col, row).colour != board.at(col, row).colour;
  EXPECT_GE(changed, 3);
  EXPECT_EQ(StoredInt(data / "progress.db", "OpenLevel"), 1);  // chosen on the map
  EXPECT_EQ(StoredInt(data / "progress.db", "Demo1"), 1);      // its first-time screen closed
}

TEST_F(DesktopPlayTest, AScriptedWinOfLevelOneStoresItsStars) {
  // The shipped levels, with level 1's stars within reach of the end-of-level bonus alone.
  const fs::path assets = folder_.path() / "assets";
  fs::copy(kAssets, assets, fs::copy_options::recursive);
  std::string level = ReadWholeFile(assets / "Levels" / "1.txt").value_or("");
  const size_t stars = level.find("STARS ");
  ASSERT_NE(stars, std::string::npos);
  level.replace(stars, level.find('\n', stars) - stars, "STARS 10/20/30");
  std::ofstream(assets / "Levels" / "1.txt", std::ios::trunc) << level;

  const fs::path data = folder_.path() / "data";
  std::string printed;
  // L leaves one move, W wins: the bonus turns it into one striped piece and sets it off.
  Start(fmt::format("{} --data-dir '{}' --assets '{}' --level 1 --seed 3 --dev", kNoAds,
                    data.string(), assets.string()),
        "waitlog 'First Time Level1'\nxdotool key --window \"$win\" l w\nwaitlog 'WaitAndPrint'\n");
  ASSERT_TRUE(Finished(printed)) << printed;
  EXPECT_EQ(StoredInt(data / "progress.db", "Level.001.StarsCount"), 3);
  EXPECT_GT(StoredInt(data / "progress.db", "Score1").value_or(0), 30);
}

// Where a boss level's pieces, energy bar and flash are, found in the
// same scene built headless at the window's size; holes are marked so no move is read there.
struct EnergySpots {
  int cols = 0;
  int rows = 0;
  std::vector<std::optional<Vector2>> cells;  // at col + row * cols; none for a hole
  Rect bar;
  Rect flash;
};

EnergySpots FindEnergySpots(int levelNumber) {
  HeadlessScene scene;
  test::TestWorld& test = scene.test;
  test::FreshStore& store = scene.store;
  LevelManager& level = BuildGameScene(test.world(), scene.sprites, nullptr);
  store.store().SetInt("OpenLevel", levelNumber);
  store.store().SetInt("OpenLevelTest", 1);
  test.RunFrames(1);
  test.RunUntil([&] { return level.gameStatus() == GameState::Playing; }, 10);
  level.RedFlash->SetActive(true);
  test.RunFrames(2);
  EnergySpots spots;
  spots.cols = level.maxCols;
  spots.rows = level.maxRows;
  for (int row = 0; row < spots.rows; ++row)
    for (int col = 0; col < spots.cols; ++col) {
      const Square* cell = level.GetSquare(col, row);
      spots.cells.push_back(cell && cell->item ? std::optional(test.world().WorldToScreen(
                                                     cell->transform().position()))
                                               : std::nullopt);
    }
  spots.bar = level.Energy->gameObject().GetComponent<RectTransform>()->screenRect();
  spots.flash = level.RedFlash->GetComponent<RectTransform>()->screenRect();
  LevelManager::THIS = nullptr;
  return spots;
}

bool FlashRed(Color c) {
  return c.r > 0.8f && c.g < 0.45f && c.b < 0.5f;
}

bool ThrowMagenta(Color c) {
  return c.r > 0.8f && c.b > 0.65f && c.g < c.b - 0.15f;
}

TEST_F(DesktopPlayTest, ABossLevelPlayedByDraggingFillsTheBarWhoseFlashThrowsAtThePieces) {
  constexpr int kLevel = 3;
  const EnergySpots spots = FindEnergySpots(kLevel);
  const fs::path data = folder_.path() / "data";
  // Each round the test answers the board it was shown with a drag, or with a tap on the flash.
  Start(fmt::format("{} --data-dir '{}' --level {} --seed 3", kNoAds, data.string(), kLevel),
        R"(waitlog 'Current Level - 3'
frames 40
round=0
while [ $round -lt 20 ]; do
  echo $shot >"$dir/board$round"
  for i in $(seq 1200); do [ -s "$dir/act$round" ] && break; sleep 0.05; done
  read kind a b c d <"$dir/act$round"
  case $kind in
    drag) drag $a $b $c $d; frames 60 ;;
    # The release comes a few frames after the last screenshot and its frame is the next one
    # written: the throws are in the air in that frame, as they leave within a tenth of a second.
    tap) echo $shot >"$dir/before"; xdotool mousemove --window "$win" $a $b; sync
         xdotool mousedown 1; sleep 0.3; shot=$((shot + 1)); xdotool mouseup 1 key --window "$win" F12
         f=$(printf '%s/shot-%03d.png' "$shots" $shot)
         for i in $(seq 600); do [ -s "$f" ] && break; sleep 0.05; done
         echo $shot >"$dir/tapped"; frames 40; echo $shot >"$dir/after"; break ;;
    *) break ;;
  esac
  round=$((round + 1))
done
)");
  std::string printed;
  const Rect around{spots.flash.x, spots.flash.y, spots.flash.width, spots.flash.height};
  Spots pieces;
  pieces.cols = spots.cols;
  pieces.rows = spots.rows;
  for (const std::optional<Vector2>& cell : spots.cells)
    pieces.cells.push_back(cell.value_or(Vector2{}));
  std::optional<int> baseline;
  bool tapped = false;
  for (int round = 0; round < 20 && !tapped; ++round) {
    const auto boardShot = WaitFor(fmt::format("board{}", round));
    ASSERT_TRUE(boardShot) << (Finished(printed), printed);
    const auto shot = ReadPng(Shot(std::stoi(*boardShot)));
    ASSERT_TRUE(shot);
    const int red = CountPixels(*shot, around, spots.bar, FlashRed);
    if (!baseline) baseline = red;
    std::ofstream act(folder_.path() / fmt::format("act{}", round));
    if (red > *baseline + 150) {
      act << "tap "
          << At({spots.flash.x + spots.flash.width / 2, spots.flash.y + spots.flash.height / 2})
          << '\n';
      tapped = true;
      continue;
    }
    BoardSnapshot board = ReadBoard(*shot, pieces);
    for (int row = 0; row < spots.rows; ++row)
      for (int col = 0; col < spots.cols; ++col)
        if (!spots.cells[static_cast<size_t>(col + row * spots.cols)])
          board.at(col, row).colour = kNoPiece;
    const std::vector<SwapOrder> moves = LineMakingSwaps(board);
    ASSERT_FALSE(moves.empty()) << "round " << round;
    const SwapOrder& move = moves[static_cast<size_t>(round) % moves.size()];
    const int from = move.col + move.row * spots.cols;
    const int to = from + (move.direction == "right" ? 1 : spots.cols);
    act << "drag " << At(*spots.cells[static_cast<size_t>(from)]) << ' '
        << At(*spots.cells[static_cast<size_t>(to)]) << '\n';
  }
  ASSERT_TRUE(tapped) << "the bar never filled";
  ASSERT_TRUE(Finished(printed)) << printed;

  const auto before = ReadPng(Shot(std::stoi(ReadWholeFile(folder_.path() / "before").value())));
  const auto thrown = ReadPng(Shot(std::stoi(ReadWholeFile(folder_.path() / "tapped").value())));
  const auto after = ReadPng(Shot(std::stoi(ReadWholeFile(folder_.path() / "after").value())));
  ASSERT_TRUE(before && thrown && after);
  // The throws and their hits are magenta in the frame after the tap. Only pixels that were not
  // magenta before count: a boss effect fading out of the earlier frame must not hide them.
  int magentaThrown = 0;
  for (int y = 0; y < std::min(thrown->height, before->height); ++y)
    for (int x = 0; x < std::min(thrown->width, before->width); ++x) {
      const Vector2 at{static_cast<float>(x), static_cast<float>(y)};
      magentaThrown += ThrowMagenta(PixelAt(*thrown, at)) && !ThrowMagenta(PixelAt(*before, at));
    }
  EXPECT_GT(magentaThrown, 60) << magentaThrown;
  // Once they have landed the bar is empty and its flash gone.
  EXPECT_LT(CountPixels(*after, around, spots.bar, FlashRed), *baseline + 50);
  const std::string log = ReadWholeFile(folder_.path() / "game.log").value_or("");
  EXPECT_NE(log.find("Playing state and destroying finshed"), std::string::npos) << log;
  EXPECT_NE(log.find("UnBlock counter 3"), std::string::npos);
}

// Where the boost shop's buy and close buttons, the boost bar's bomb and a piece are on a level,
// found in the same scene built headless at the window's size.
struct BoostSpots {
  Vector2 buy;
  Vector2 close;
  Vector2 bomb;
  Vector2 piece;
};

BoostSpots FindBoostSpots(int levelNumber) {
  HeadlessScene scene;
  test::TestWorld& test = scene.test;
  LevelManager& level = BuildGameScene(test.world(), scene.sprites, nullptr);
  scene.store.store().SetInt("OpenLevel", levelNumber);
  scene.store.store().SetInt("OpenLevelTest", 1);
  test.RunFrames(1);
  test.RunUntil([&] { return level.gameStatus() == GameState::Playing; }, 10);
  GameObject* shop = FindChildOf(test.world(), "CanvasGlobal", "BoostShop");
  shop->GetComponent<BoostShop>()->SetBoost(BoostType::Bomb);
  test.RunFor(0.5);
  BoostSpots spots;
  spots.buy = CentreOf(shop->FindChild("Image/BuyBoost1"));
  spots.close = CentreOf(shop->FindChild("Image/Close"));
  for (const Ref<BoostIcon>& button : level.InGameBoosts)
    if (button->type == BoostType::Bomb) spots.bomb = CentreOf(&button->gameObject());
  // A cell with a piece on the middle row (the level may have holes).
  for (int col = 0; col < level.maxCols; ++col)
    if (const Square* cell = level.GetSquare(col, level.maxRows / 2); cell && cell->item) {
      spots.piece = test.world().WorldToScreen(cell->transform().position());
      break;
    }
  LevelManager::THIS = nullptr;
  return spots;
}

// The dev key B opens the boost shop on the bomb over the level; the bomb bought with coins is
// armed on the boost bar and spent on a piece, and the store on disk says so.
TEST_F(DesktopPlayTest, ABoostBoughtWithCoinsInTheShopIsSpentOnTheBoard) {
  constexpr int kLevel = 4;
  const BoostSpots spots = FindBoostSpots(kLevel);
  const fs::path data = folder_.path() / "data";
  fs::create_directories(data);
  {
    Store before(data / "progress.db");
    before.SetInt("Lauched", 1);
    before.SetInt("Coins", 5);
    before.SetInt("Lifes", 5);
    ASSERT_TRUE(before.Save());
  }
  std::string printed;
  Start(fmt::format("{} --data-dir '{}' --assets '{}' --level {} --dev", kNoAds, data.string(),
                    kAssets.string(), kLevel),
        fmt::format("waitlog 'Current Level - {}'\nframes 40\nxdotool key --window \"$win\" b\n"
                    "frames 20\nclick {}\nframes 10\nclick {}\nframes 20\nclick {}\nframes 10\n"
                    "click {}\nframes 60\n",
                    kLevel, At(spots.buy), At(spots.close), At(spots.bomb), At(spots.piece)));
  ASSERT_TRUE(Finished(printed)) << printed;
  EXPECT_EQ(StoredInt(data / "progress.db", "Coins"), 2);
  EXPECT_EQ(StoredInt(data / "progress.db", "Bomb"), 0);
  const std::string log = ReadWholeFile(folder_.path() / "game.log").value_or("");
  EXPECT_NE(log.find("Type activatedBomb"), std::string::npos) << log;
}

// Where the house ads' close button and video bar, the daily prize's close button, the map's life
// shop button and the shop's video button are, found in the same scene built headless at the
// window's size.
struct AdSpots {
  Vector2 adClose;
  Rect videoBar;
  Vector2 closeDailyPrize;
  Vector2 lifeShop;
  Vector2 watchVideo;
};

AdSpots FindAdSpots() {
  HeadlessScene scene;
  test::TestWorld& test = scene.test;
  BuildGameScene(test.world(), scene.sprites, nullptr);
  test.RunFrames(2);
  AdSpots spots;
  spots.closeDailyPrize =
      CentreOf(FindChildOf(test.world(), "DailyRewardsPortrait", "Canvas/Panel/Close"));
  spots.lifeShop =
      CentreOf(FindChildOf(test.world(), "LevelsMap", "MapCanvas/Balances/LiveShopButton"));
  GameObject* shop = FindChildOf(test.world(), "CanvasGlobal", "LiveShop");
  shop->SetActive(true);
  test.RunFor(0.5);
  spots.watchVideo = CentreOf(shop->FindChild("Video"));
  shop->SetActive(false);
  auto* ads = test.world().Find(HouseAds::kName)->GetComponent<HouseAds>();
  ads->PresentFullScreen({.id = 1, .network = "admob", .kind = AdKind::RewardedVideo}, [](bool) {});
  test.RunFrames(1);
  const std::string video = "HouseAdsCanvas/HouseVideo/";
  spots.adClose = CentreOf(FindChildOf(test.world(), HouseAds::kName, video + "Close"));
  spots.videoBar = FindChildOf(test.world(), HouseAds::kName, video + "Fill")
                       ->GetComponent<RectTransform>()
                       ->screenRect();
  ads->CloseTop();
  LevelManager::THIS = nullptr;
  return spots;
}

// The full-screen ad's backdrop, which covers all but its own card, text and buttons.
bool Backdrop(Color c) {
  return c.r < 0.08f && c.g < 0.06f && c.b < 0.14f && c.b > c.g;
}

bool PosterRose(Color c) {
  return c.r > 0.85f && c.g > 0.35f && c.g < 0.65f && c.b > 0.5f;
}

bool VideoBarFull(const Image& shot, const Rect& bar) {
  return CountPixels(shot, {bar.x + bar.width - 30, bar.y, 20, bar.height}, {-1, -1, 0, 0},
                     PosterRose) > 40;
}

// Winning level 4 brings an interstitial; once closed, a video watched from the map's life shop
// gives a life, which the store on disk holds. The Audience network never fills, so both ads
// are AdMob's, through the fallback.
TEST_F(DesktopPlayTest, AnInterstitialComesAfterLevelFourAndTheCloseButtonTakesItAway) {
  constexpr int kLevel = 4;
  const AdSpots spots = FindAdSpots();
  const fs::path data = folder_.path() / "data";
  // The ad's clock runs on real time: the close is clicked until the game says it is back.
  Start(fmt::format("--data-dir '{}' --level {} --seed 3 --dev --ads 'fb:fill=0'", data.string(),
                    kLevel),
        fmt::format(R"(waitlog 'Current Level - {level}'
frames 20; xdotool key --window "$win" l w
waitlog 'AD - ShowFB'; frames 3; echo $shot >"$dir/interstitial"
for i in $(seq 200); do grep -q 'GameResumed' "$log" && break; click {close}; sleep 0.1; done
grep -q 'GameResumed' "$log" || {{ echo "the interstitial never closed"; exit 1; }}
frames 3; echo $shot >"$dir/closed"
)",
                    fmt::arg("level", kLevel), fmt::arg("close", At(spots.adClose))));
  std::string printed;
  const auto interstitial = ShotOf("interstitial");
  ASSERT_TRUE(interstitial) << (Finished(printed), printed);
  const Rect none{-1, -1, 0, 0};
  // Below its card the ad is its backdrop alone, over the whole width; once closed, the game.
  const Rect below{0, 800, kWidth, 100};
  const int belowArea = static_cast<int>(below.width * below.height);
  EXPECT_GT(CountPixels(*interstitial, below, none, Backdrop), belowArea * 9 / 10);
  const auto closed = ShotOf("closed");
  ASSERT_TRUE(closed) << (Finished(printed), printed);
  EXPECT_LT(CountPixels(*closed, below, none, Backdrop), belowArea / 10);
  ASSERT_TRUE(Finished(printed)) << printed;
  const std::string log = ReadWholeFile(folder_.path() / "game.log").value_or("");
  EXPECT_NE(log.find("AD - ShowFB"), std::string::npos) << log;
}

// A video watched from the map's life shop to its end gives a life, which the store on disk
// holds. The Audience network never fills, so the video is AdMob's, through the fallback.
TEST_F(DesktopPlayTest, AVideoWatchedFromTheLifeShopGivesALife) {
  const AdSpots spots = FindAdSpots();
  const fs::path data = folder_.path() / "data";
  fs::create_directories(data);
  {
    Store before(data / "progress.db");
    before.SetInt("Lauched", 1);
    before.SetInt("Lifes", 3);
    ASSERT_TRUE(before.Save());
  }
  // The video's clock runs on real time: it runs until the test has seen its bar full.
  Start(fmt::format("--data-dir '{}' --seed 3 --map --ads 'fb:fill=0'", data.string()),
        fmt::format(R"(click {prize}; frames 10; click {shop}; frames 20; click {video}
waitlog 'Admob - showRewardVideo'; frames 3; echo $shot >"$dir/running"
for i in $(seq 300); do sync; echo $shot >"$dir/video"; [ -s "$dir/ended" ] && break; sleep 0.1; done
[ -s "$dir/ended" ] || {{ echo "the video never ended"; exit 1; }}
click {close}; waitlog 'Admob - CheckRewardinside'; frames 10
)",
                    fmt::arg("prize", At(spots.closeDailyPrize)),
                    fmt::arg("shop", At(spots.lifeShop)), fmt::arg("video", At(spots.watchVideo)),
                    fmt::arg("close", At(spots.adClose))));
  std::string printed;
  const auto running = ShotOf("running");
  ASSERT_TRUE(running) << (Finished(printed), printed);
  EXPECT_FALSE(VideoBarFull(*running, spots.videoBar));
  // Each shot of the video is looked at until its bar is full.
  for (std::string seen; !fs::exists(folder_.path() / "ended");) {
    const auto number = WaitFor("video");
    ASSERT_TRUE(number) << (Finished(printed), printed);
    if (*number == seen) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    seen = *number;
    const auto shot = ReadPng(Shot(std::stoi(seen)));
    if (shot && VideoBarFull(*shot, spots.videoBar)) std::ofstream(folder_.path() / "ended") << 1;
  }
  ASSERT_TRUE(Finished(printed)) << printed;
  EXPECT_EQ(StoredInt(data / "progress.db", "Lifes"), 4);
  const std::string log = ReadWholeFile(folder_.path() / "game.log").value_or("");
  EXPECT_NE(log.find("HandleRewardBasedVideoClosed event received for gems/lifes"),
            std::string::npos)
      << log;
}

}  // namespace
}  // namespace m3
