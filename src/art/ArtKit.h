#pragma once

#include <string>
#include <vector>

#include "platform/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace m3::art {

// Board geometry the art is drawn for. A piece is created at scale kPieceScale; its sprite then
// spans one cell pitch, and its body about 85% of it. Cell sprites (cells, block layers,
// obstacles, outline pieces) are kCellLocalSize units wide, the units the outline offsets are
// given in; the cell template's scale kCellScale makes them tile at the pitch.
inline constexpr float kCellPitch = 1.2f;
inline constexpr float kPieceScale = 0.6f;
inline constexpr float kPieceWorldSize = kCellPitch / kPieceScale;
inline constexpr float kCellLocalSize = 0.85f;
inline constexpr float kCellScale = kCellPitch / kCellLocalSize;
// Interface sprites are drawn for a canvas at this many pixels a unit.
inline constexpr float kInterfacePixelsPerUnit = 100;

// 9-slice borders, as fractions of the sprite's width and height.
inline constexpr float kPanelSlice = 0.36f;
inline constexpr float kButtonSliceX = 0.22f;
inline constexpr float kButtonSliceY = 0.45f;
inline constexpr float kBarSliceX = 0.12f;

// Pieces. Colours 0 to 5: red heart, orange cushion, yellow star, green leaf, blue drop,
// purple diamond.
inline constexpr int kPieceColours = 6;
std::string PieceSprite(int colour);
std::string StripedSprite(int colour, bool horizontal);
std::string PackageSprite(int colour);
inline constexpr const char* kColorBomb = "candy10_choco";
// Index 0 is the first ingredient kind (a mushroom), 1 the second (a bell).
inline constexpr int kIngredientKinds = 2;
std::string IngredientSprite(int index);
// The colour a piece reads as, for score labels and effect tints.
Color PieceColor(int colour);

// Board.
inline constexpr const char* kCellLight = "cell_light";
inline constexpr const char* kCellDark = "cell_dark";
inline constexpr const char* kBlockLayer = "block_layer";
inline constexpr const char* kBlockLayerDouble = "block_layer_double";
inline constexpr const char* kWireBlock = "block_wire";
inline constexpr const char* kSolidBlock = "block_solid";
inline constexpr const char* kUndestroyableBlock = "block_undestroyable";
inline constexpr const char* kThrivingBlock = "block_thriving";
// Outline pieces for the board's frame. The edge is a vertical bar: at rotation 0 it is the
// board's left edge. The outer corner at rotation 0 closes a lower right corner when placed
// (0.015, -0.015) off its cell's centre. The inner corner at rotation 0 lines a hole whose left
// and upper neighbours are cells. The frame is opaque, so overlapping pieces join without seams.
inline constexpr const char* kOutlineEdge = "outline_edge";
inline constexpr const char* kOutlineInnerCorner = "outline_inner_corner";
inline constexpr const char* kOutlineOuterCorner = "outline_outer_corner";

// Interface.
inline constexpr const char* kPanel = "ui_panel";
inline constexpr const char* kButton = "ui_button";
inline constexpr const char* kButtonPressed = "ui_button_pressed";
inline constexpr const char* kStar = "ui_star";
inline constexpr const char* kStarEmpty = "ui_star_empty";
inline constexpr const char* kGoalScore = "goal_score";
inline constexpr const char* kGoalCollect = "goal_collect";
inline constexpr const char* kGoalIngredient = "goal_ingredient";
inline constexpr const char* kGoalBlocks = "goal_blocks";
inline constexpr const char* kGoalTime = "goal_time";
inline constexpr const char* kGoalMoves = "goal_moves";
inline constexpr const char* kLock = "ui_lock";
inline constexpr const char* kPlus = "ui_plus";
inline constexpr const char* kCheck = "ui_check";
inline constexpr const char* kBarBack = "ui_bar_back";
inline constexpr const char* kBarFill = "ui_bar_fill";

// Effects, at the pieces' pixels per unit. The firework, the dot and the stripe flash are near
// white, for tinting.
inline constexpr const char* kStarBurst = "fx_star_burst";
inline constexpr const char* kExplosion = "fx_explosion";
inline constexpr const char* kStripeFlash = "fx_stripe_flash";
inline constexpr const char* kFire = "fx_fire";
inline constexpr const char* kFirework = "fx_firework";
inline constexpr const char* kSpiral = "fx_spiral";
inline constexpr const char* kHit = "fx_hit";
inline constexpr const char* kFlower = "fx_flower";
inline constexpr const char* kDot = "fx_dot";
// rocket: nose up, one piece wide and two tall; its trail is drawn with the fire and the dot.
inline constexpr const char* kRocket = "fx_rocket";

// The tutorial's pages, pictures without words at a width of four pieces to a height of three,
// for the interface canvas. A page that shows how a special piece is made leaves it a glowing
// place, where the popup shows the piece's own sprite.
inline constexpr int kTutorialPages = 5;
std::string TutorialSprite(int page);
// The special piece a page makes; empty for a page without one.
std::string TutorialPieceSprite(int page);
// That piece's middle, as fractions of the page from its left and top edges, and its width as a
// fraction of the page's.
inline constexpr float kTutorialPieceX = 0.81f;
inline constexpr float kTutorialPieceY = 0.5f;
inline constexpr float kTutorialPieceWidth = 0.2f;

// Characters and bosses. Their parts are the rigs' own (art/CharacterArt.h). The tops are the
// backgrounds behind them, 11.5 by 4.6 units at the scale of the board; a boss brings its own.
inline constexpr const char* kTopNormal1 = "top_meadow";
inline constexpr const char* kTopNormal2 = "top_dusk_hills";
// The main menu's meadow, upright: it fills a view of kMenuBackdropSize units.
inline constexpr const char* kMenuBackdrop = "menu_meadow";
inline constexpr Vector2 kMenuBackdropSize{5.625f, 10};
// Circles a beaten boss's head.
inline constexpr const char* kDizzyStar = "fx_dizzy_star";
// Cracked glass over the whole screen when a boss strikes, for the interface canvas: each is
// 1080 by 1920 pixels there.
inline constexpr int kCrackSprites = 3;
std::string CrackSprite(int index);
// Every sprite of the characters and bosses, those above included.
std::vector<std::string> CharacterSprites();

// The energy bar, upright for the interface canvas, filling from the bottom: its tube, its fill
// and the glow of a full bar, which is wider and taller and centred a little lower. The throw
// is at the pieces' pixels per unit.
inline constexpr const char* kEnergyBack = "ui_energy_back";
inline constexpr const char* kEnergyFill = "ui_energy_fill";
inline constexpr const char* kEnergyFull = "ui_energy_full";
inline constexpr const char* kThrow = "fx_throw";

// shops and the offer to continue: the balances' signs, a price tag and the offer's banner, for
// the interface canvas.
inline constexpr const char* kGem = "ui_gem";
inline constexpr const char* kCoin = "ui_coin";
inline constexpr const char* kHeart = "ui_heart";
inline constexpr const char* kPriceTag = "ui_price_tag";
inline constexpr const char* kCountdownBanner = "ui_countdown_banner";
// boosts: one icon for each boost, by the boost's number (ExtraMoves 0 ... Random_color 7), and
// the tray the level's boost bar stands on, for the interface canvas.
inline constexpr int kBoostIcons = 8;
std::string BoostSprite(int type);
inline constexpr const char* kBoostBar = "ui_boost_bar";
// ad networks: the house ads' poster (painted once shown) and their round close button, for the
// interface canvas.
inline constexpr const char* kHouseAdPoster = "ui_house_ad_poster";
inline constexpr const char* kHouseAdClose = "ui_house_ad_close";
// The main menu's logo, TUMBLE over TUSSLE, and its play button, which leaves the middle to its
// caption. Each is painted for the size the menu shows it at, in interface canvas pixels.
inline constexpr const char* kTitle = "ui_title";
inline constexpr Vector2 kTitleSize{960, 540};
inline constexpr const char* kPlayButton = "ui_play_button";
inline constexpr Vector2 kPlayButtonSize{520, 180};

// Every name PaintArtKit registers.
std::vector<std::string> AllSprites();

}  // namespace m3::art

namespace m3 {

// Paints every sprite of the game into `library`; `pieceSize` is a piece's side in pixels, and
// every other sprite keeps its proportion to it.
void PaintArtKit(SpriteLibrary& library, int pieceSize = 128);
// The same sprites, each with its size and without pixels (an image of no bytes), for runs that
// draw nothing: the layout and the colliders that follow the sprites' sizes come out the same.
void SizeArtKit(SpriteLibrary& library, int pieceSize = 128);

}  // namespace m3
