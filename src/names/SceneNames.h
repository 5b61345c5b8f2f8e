#pragma once

// The names the game's code finds scene objects and templates by, each written once: the scene's
// builders create the objects under these names and the logic looks them up by them. Every room
// of the game may include this header; it includes nothing of the game.

#include <array>
#include <cstddef>
#include <string_view>

namespace m3 {

// The child path `parts` joined by slashes, made while compiling so that a path spells each of its
// names once: kChildPath<kPopupPanel, kNextButton> is "Image/Next".
template <const char* const&... parts>
struct ChildPath {
  static constexpr auto text = [] {
    std::array<char, ((std::string_view(parts).size() + 1) + ...)> joined{};
    std::size_t at = 0;
    for (const std::string_view part : {std::string_view(parts)...}) {
      if (at > 0) joined[at++] = '/';
      for (const char c : part)
        joined[at++] = c;
    }
    return joined;
  }();
};
template <const char* const&... parts>
inline constexpr const char* kChildPath = ChildPath<parts...>::text.data();

// The scene.
inline constexpr const char* kGameSceneName = "game";

// Scene objects looked up anywhere in the scene.
inline constexpr const char* kGlobalCanvas = "CanvasGlobal";   // the popups over everything
inline constexpr const char* kScoreCanvas = "CanvasScore";     // the floating scores
inline constexpr const char* kMusicPlayer = "Music";           // the music player
inline constexpr const char* kMapLevelButtons = "Levels";      // the map's level buttons
inline constexpr const char* kMapLevelButtonPrefix = "Level";  // followed by the number
inline constexpr const char* kDailyRewardsWindow = "DailyRewardsPortrait";
inline constexpr const char* kDailyRewardsCanvas = "Canvas";  // under the daily prize's window
inline constexpr const char* kLevelCanvas = "Canvas";         // under the level root
inline constexpr const char* kTutorialManager = "TutorialManager";  // under the level root

// The popups under the global canvas.
inline constexpr const char* kMenuPlay = "MenuPlay";
inline constexpr const char* kSettingsMenu = "Settings";
inline constexpr const char* kMenuPause = "MenuPause";
inline constexpr const char* kTutorialPopup = "Tutorial";
inline constexpr const char* kPreFailed = "PreFailed";  // the offer to continue
// Still to come with the shops and the ads, and looked up already.
inline constexpr const char* kRewardPopup = "Reward";
inline constexpr const char* kGemsShop = "GemsShop";
inline constexpr const char* kBoostShop = "BoostShop";
inline constexpr const char* kLiveShop = "LiveShop";
inline constexpr const char* kBoostWatchAd = "BoostWatchAd";
inline constexpr const char* kBoostInfo = "BoostInfo";

// The popups and banners of the level's canvas.
inline constexpr const char* kPrePlay = "PrePlay";
inline constexpr const char* kPreCompleteBanner = "PreCompleteBanner";
inline constexpr const char* kNoMoreMatches = "NoMoreMatches";
inline constexpr const char* kMenuComplete = "MenuComplete";
inline constexpr const char* kMenuFailed = "MenuFailed";
inline constexpr const char* kCompleteLabel = "CompleteLabel";
inline constexpr const char* kPraiseBannerPrefix = "gratzWord";  // followed by 1, 2, ...

// The parts of popups that the logic reaches.
inline constexpr const char* kPopupPanel = "Image";
inline constexpr const char* kSoundSwitch = "Sound";
inline constexpr const char* kSoundOffMarker = "SoundOff";
inline constexpr const char* kMusicSwitch = "Music";
inline constexpr const char* kMusicOffMarker = "MusicOff";
// analytics: the settings menu's switch
inline constexpr const char* kAnalyticsSwitch = "Analytics";
inline constexpr const char* kAnalyticsOffMarker = "AnalyticsOff";
inline constexpr const char* kNextButton = "Next";
inline constexpr const char* kAgainButton = "Again";
inline constexpr const char* kGiveUpButton = "GiveUp";
inline constexpr const char* kVideoButton = "Video";
inline constexpr const char* kOkButton = "Ok";  // a help screen's
inline constexpr const char* kResultStarAnchor = "StarAnchor";
inline constexpr const char* kResultStarPrefix = "Star";  // followed by 1, 2 or 3

// The ingredient goal panel's icons and their arrows.
inline constexpr const char* kIngredientIcon1 = "Ingr1";
inline constexpr const char* kIngredientIcon2 = "Ingr2";
inline constexpr const char* kIngredientArrow1 = "Arrow1";
inline constexpr const char* kIngredientArrow2 = "Arrow2";

// The live labels (Counter_), told apart by their names.
inline constexpr const char* kScoreLabel = "Score";
inline constexpr const char* kBestScoreLabel = "BestScore";
inline constexpr const char* kLevelLabel = "Level";
inline constexpr const char* kLevelGameLabel = "LevelGame";
inline constexpr const char* kGemsLabel = "Gems";
inline constexpr const char* kCoinsLabel = "Coins";
inline constexpr const char* kLifesLabel = "Lifes";
inline constexpr const char* kLimitLabel = "Limit";
inline constexpr const char* kTargetBlocksLabel = "TargetBlocks";
inline constexpr const char* kTargetIngr1Label = "TargetIngr1";
inline constexpr const char* kTargetIngr2Label = "TargetIngr2";
inline constexpr const char* kTargetScoreLabel = "TargetScore";
inline constexpr const char* kTargetDescriptionLabel = "TargetDescription1";

// The board's templates.
inline constexpr const char* kSquareTemplate = "Prefabs/Square";
inline constexpr const char* kBlockTemplate = "Prefabs/Block";
inline constexpr const char* kWireBlockTemplate = "Prefabs/WireBlock";
inline constexpr const char* kSolidBlockTemplate = "Prefabs/SolidBlock";
inline constexpr const char* kUndestroyableBlockTemplate = "Prefabs/UndestroyableBlock";
inline constexpr const char* kThrivingBlockTemplate = "Prefabs/ThrivingBlock";
// A block layer made from kBlockTemplate under its cell.
inline constexpr const char* kBlockLayer = "Block(Clone)";

// The piece and what it carries or leaves.
inline constexpr const char* kItemTemplate = "Prefabs/Item";
// The time-bonus marker a piece may carry on timed levels, and its name on the piece.
inline constexpr const char* kTimeBonusTemplate = "Prefabs/5sec";
inline constexpr const char* kTimeBonusMarker = "5sec";
// An ordinary piece's flash and a package's firework.
inline constexpr const char* kReplaceEffect = "Prefabs/Effects/Replace";
inline constexpr const char* kFireworkEffect = "Prefabs/Effects/Firework";
inline constexpr const char* kStripesEffectTemplate = "Prefabs/Effects/Stripes";
inline constexpr const char* kFireEffectTemplate = "Prefabs/Effects/Fire";
// rocket
inline constexpr const char* kRocketEffectTemplate = "Prefabs/Effects/Rocket";

// The floating score, the pools' templates, the rate prompt and the first-time demo screens.
inline constexpr const char* kScorePopupTemplate = "Prefabs/PopupScore";
inline constexpr const char* kFlowerTemplate = "Prefabs/Flower";
inline constexpr const char* kStarPartTemplate = "Prefabs/Effects/StarPart";
inline constexpr const char* kFeedCandyTemplate = "Prefabs/Effects/FeedCandy";
inline constexpr const char* kRateTemplate = "Prefabs/Rate";
inline constexpr const char* kLevel1DemoSmall = "Prefabs/Level1DemoSmall";
inline constexpr const char* kLevel1DemoLarge = "Prefabs/Level1DemoLarge";
inline constexpr const char* kLevel2DemoSmall = "Prefabs/Level2DemoSmall";
inline constexpr const char* kLevel2DemoLarge = "Prefabs/Level2DemoLarge";

// energy and throws: one thrown object.
inline constexpr const char* kThrowTemplate = "Prefabs/Effects/Throw";

// shops and the offer to continue
inline constexpr const char* kMenuPreGameOver = "MenuPreGameOver";  // under the global canvas
inline constexpr const char* kMenuGameOver = "MenuGameOver";        // under the level's canvas
inline constexpr const char* kTestStorePopup = "TestStore";         // the desktop's test purchases
inline constexpr const char* kGemPackPrefix = "Pack";               // followed by 1 to 4
inline constexpr int kGemPacks = 4;
inline constexpr const char* kCountLabel = "Count";
inline constexpr const char* kPriceLabel = "Price";
inline constexpr const char* kBuyButton = "Buy";
inline constexpr const char* kBuyLifeButton = "BuyLife";
inline constexpr const char* kBuyBoostPrefix = "BuyBoost";  // followed by 1 to 3
inline constexpr const char* kShareButton = "Share";
inline constexpr const char* kCloseButton = "Close";
inline constexpr const char* kFailedBanner = "Banner";
inline constexpr const char* kFailedTargets = "Targets";
inline constexpr const char* kTargetCheckPrefix = "TargetCheck";      // followed by 1 or 2
inline constexpr const char* kTargetUnCheckPrefix = "TargetUnCheck";  // followed by 1 or 2
inline constexpr const char* kFailedCountdownClip = "bannerFailed";
// boosts: the bomb's and the random colour's effects at the tapped piece, and what they leave.
inline constexpr const char* kBombBoostEffect = "Prefabs/Effects/bomb";
inline constexpr const char* kRandomColorBoostEffect = "Prefabs/Effects/random_color_item";
inline constexpr const char* kBlastBombEffect = "Prefabs/Effects/BlastBomb";
inline constexpr const char* kSpiralEffect = "Prefabs/Effects/Spiral";
// boosts: the play button of "MenuPlay" and its pre-level boost buttons, under its panel.
inline constexpr const char* kPlayButton = "Play";
inline constexpr const char* kPreLevelBoostButtons[] = {
    "Image/BottomAnchor/Boost1", "Image/BottomAnchor/Boost2", "Image/BottomAnchor/Boost3"};

// A popup's own close, which its controller answers and buttons and code send it by message.
inline constexpr const char* kCloseMenuOperation = "CloseMenu";

// ads
inline constexpr const char* kAdControllerObject = "AdController";

// web-view screens and the main menu: the HTML screens under their canvas, a page's own object
inline constexpr const char* kNativeCanvas = "canvasNative";
inline constexpr const char* kBeforeInterstitial = "BeforeInterstitial";
inline constexpr const char* kAfterInterstitial = "AfterInterstitial";
inline constexpr const char* kHtmlInterstitial = "HTMLInterstitial";
inline constexpr const char* kRewardInterstitial = "RewardInterstitial";
inline constexpr const char* kOfferWall = "OfferWall";
inline constexpr const char* kLevelPopup = "LevelPopup";
inline constexpr const char* kPopUpAd = "PopUpAd";
inline constexpr const char* kMenuPage = "MenuPage";  // the main menu's own page
inline constexpr const char* kWebViewObject = "WebViewObject";
inline constexpr const char* kScreenPanel = "Panel";  // an HTML screen's, and the exit popup's
inline constexpr const char* kExitPopupBackground = "Panel/Background";
inline constexpr const char* kExitPopupHeadline = "Panel/Headline";
inline constexpr const char* kMainMenuSceneName = "MainMenu";
inline constexpr const char* kExitPopup = "ExitPopup";  // the exit alert, on the map and the menu

}  // namespace m3
