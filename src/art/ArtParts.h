#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "art/Canvas.h"
#include "platform/render/Sprite.h"

// What the parts of the art kit share; not for the game.
namespace m3::art {

// The unit vector `degrees` clockwise on screen from pointing right.
Vector2 Direction(float degrees);

// Pixels at a piece size of 128, scaled with the piece size; never under 4.
inline int Scaled(int pieceSize, int pixels) {
  return std::max(4, pixels * pieceSize / 128);
}

// The piece size the game paints for a 1080 by 1920 screen, whose level camera shows 14 units
// over its 1920 pixels: a 1.2 unit cell is about 165 pixels there. At that piece size, one pixel of
// the interface canvas is one pixel of the screen.
inline constexpr float kPieceSizeForReferenceScreen = 1920.0f / 14 * 1.2f;

// Pixels for `canvasPixels` of the interface canvas as the screen the kit is painted for shows
// them: big interface pictures painted this size are shown pixel for pixel, neither blurred nor
// shrunk.
inline int ShownPixels(int pieceSize, float canvasPixels) {
  return std::max(4, static_cast<int>(std::lround(canvasPixels * static_cast<float>(pieceSize) /
                                                  kPieceSizeForReferenceScreen)));
}

// A canvas of the given size whose view spans -1 to 1 across its width, centred.
Canvas UnitCanvas(int width, int height);
inline Canvas UnitCanvas(int side) {
  return UnitCanvas(side, side);
}

// The sprites to paint, gathered first and then painted side by side. A job may emit several
// sprites that share work.
class SpriteJobs {
 public:
  using Emit =
      std::function<void(std::string_view name, const Canvas& canvas, float pixelsPerUnit)>;
  using Job = std::function<void(const Emit& emit)>;

  void Add(Job job) { jobs_.push_back(std::move(job)); }
  // One job painting one canvas.
  void Add(std::string name, float pixelsPerUnit, std::function<Canvas()> paint);
  // One canvas that is painted only when its sprite is first drawn (Sprite::paintOnUse): for big
  // pictures that few screens show. Only its size is found here.
  void AddPaintedOnUse(std::string name, float pixelsPerUnit, std::function<Canvas()> paint);
  // Paints every job and adds the sprites to `library` in the order the jobs were added.
  void Run(SpriteLibrary& library) const;
  // The same sprites with their sizes and no pixels (Canvas::SizesOnly), on this thread.
  void RunSizesOnly(SpriteLibrary& library) const;

 private:
  // Runs job `index`, keeping what it emits in `painted`.
  void RunJob(size_t index, std::vector<SpriteRef>& painted) const;

  struct OnUse {
    std::string name;
    float pixelsPerUnit;
    std::function<Canvas()> paint;
  };
  // Its size, and with `paintable` the painting for later.
  static SpriteRef SizedForUse(const OnUse& job, bool paintable);

  std::vector<Job> jobs_;
  std::vector<OnUse> onUse_;
};

// The glossy look every solid thing in the kit has: a soft shadow, a dark rim, a body lit from
// its upper left and a light band along the bottom. Returns the body inside the rim.
Shape PaintBody(Canvas& canvas, const Shape& shape, Color base, float rim = 0.065f);
// A highlight on the upper part of `body`, inside it.
void PaintGloss(Canvas& canvas, const Shape& body, Vector2 center, Vector2 radii,
                float strength = 0.75f);

// The silhouette of an ordinary piece of `colour`, in a -1 to 1 square.
Shape PieceShape(int colour);
// A whole ordinary piece in the canvas's current view, filling -1 to 1.
void PaintPiece(Canvas& canvas, int colour);
void PaintIngredient(Canvas& canvas, int index);

void AddPieces(SpriteJobs& jobs, int pieceSize);
void AddBoard(SpriteJobs& jobs, int pieceSize);
void AddInterface(SpriteJobs& jobs, int pieceSize);
void AddEffects(SpriteJobs& jobs, int pieceSize);
void AddTutorial(SpriteJobs& jobs, int pieceSize);
void AddCharacters(SpriteJobs& jobs, int pieceSize);
void AddRocket(SpriteJobs& jobs, int pieceSize);
void AddEnergy(SpriteJobs& jobs, int pieceSize);
// shops and the offer to continue
void AddShops(SpriteJobs& jobs, int pieceSize);
void AddBoosts(SpriteJobs& jobs, int pieceSize);
// ad networks
void AddHouseAds(SpriteJobs& jobs, int pieceSize);
void AddMainMenu(SpriteJobs& jobs, int pieceSize);

}  // namespace m3::art
