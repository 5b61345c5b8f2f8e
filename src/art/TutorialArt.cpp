#include <array>
#include <string>
#include <utility>
#include <vector>

#include "art/ArtKit.h"
#include "art/ArtParts.h"

// The picture-book's pages: little boards drawn with the pieces themselves, and arrows. Words
// come from the popup, so the pictures read in any language.
namespace m3::art {
namespace {

enum PieceColour { kRed, kOrange, kYellow, kGreen, kBlue, kPurple };

constexpr Color kInk = Color::FromBytes(86, 52, 130);
constexpr Color kGold = Color::FromBytes(255, 196, 46);
constexpr Color kArrowGreen = Color::FromBytes(88, 204, 76);
constexpr Color kCellLight = Color::FromBytes(104, 122, 206);
constexpr Color kCellDark = Color::FromBytes(78, 94, 178);

// Half the page's height in its units: the page spans -1 to 1 across and 3:4 of that down.
constexpr float kHalfHeight = 0.75f;

// A small board of rows of colours, -1 for a cell left empty (its piece has gone).
struct Board {
  Vector2 center;
  float cell;
  std::vector<std::vector<int>> rows;

  int cols() const { return static_cast<int>(rows.front().size()); }
  Vector2 At(int col, int row) const {
    const float left = center.x - cell * (cols() - 1) / 2.0f;
    const float top = center.y - cell * (static_cast<float>(rows.size()) - 1) / 2.0f;
    return {left + cell * col, top + cell * row};
  }
};

Canvas PageCanvas(int pieceSize) {
  Canvas canvas = UnitCanvas(4 * pieceSize, 3 * pieceSize);
  const Shape card = RoundedBox({0, 0}, {0.97f, kHalfHeight - 0.03f}, 0.12f);
  canvas.Fill(card,
              Paint::Linear({0, -kHalfHeight}, {0, kHalfHeight}, Color::FromBytes(236, 230, 255),
                            Color::FromBytes(214, 204, 246)));
  canvas.Fill(Outline(card, 0.012f), Faded(kInk, 0.35f));
  return canvas;
}

// Draws in a view centred on `at` whose unit is `radius` page units: the kit's painting helpers
// are made for things spanning -1 to 1, their shadows and rims too.
template <class Draw>
void PaintAround(Canvas& canvas, Vector2 at, float radius, const Draw& draw) {
  const float ppu = canvas.pixelsPerUnit();
  const Vector2 middle{canvas.width() / 2.0f, canvas.height() / 2.0f};
  canvas.SetView(middle + at * ppu, ppu * radius);
  draw();
  canvas.SetView(middle, ppu);
}

// One piece of `colour`, `size` units across, as the board shows it.
void PaintPieceAt(Canvas& canvas, Vector2 at, float size, int colour) {
  PaintAround(canvas, at, size / 2, [&] { PaintPiece(canvas, colour); });
}

void PaintCells(Canvas& canvas, const Board& board) {
  const int rows = static_cast<int>(board.rows.size());
  const Vector2 half{board.cell * board.cols() / 2, board.cell * rows / 2};
  const Shape frame = RoundedBox(board.center, half + Vector2{0.035f, 0.035f}, 0.06f);
  canvas.Fill(Moved(frame, {0, 0.025f}), Faded(Color::Black(), 0.25f), Blend::Over, 0.03f);
  canvas.Fill(frame, Color::FromBytes(52, 30, 96));
  const Shape inside = RoundedBox(board.center, half, 0.035f);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < board.cols(); ++col) {
      const Shape cell =
          Intersection(inside, RoundedBox(board.At(col, row), {board.cell / 2, board.cell / 2}, 0));
      canvas.Fill(cell, (col + row) % 2 ? kCellDark : kCellLight);
    }
  }
}

void PaintPieces(Canvas& canvas, const Board& board) {
  for (int row = 0; row < static_cast<int>(board.rows.size()); ++row)
    for (int col = 0; col < board.cols(); ++col)
      if (const int colour = board.rows[row][col]; colour >= 0)
        PaintPieceAt(canvas, board.At(col, row), board.cell, colour);
}

void PaintBoard(Canvas& canvas, const Board& board) {
  PaintCells(canvas, board);
  PaintPieces(canvas, board);
}

// A soft light behind pieces that have lined up.
void PaintLineGlow(Canvas& canvas, const Board& board, std::pair<int, int> from,
                   std::pair<int, int> to) {
  canvas.Fill(
      Capsule(board.At(from.first, from.second), board.At(to.first, to.second), board.cell * 0.48f),
      Faded(Color::FromBytes(255, 250, 200), 0.8f), Blend::Over, 0.05f);
}

Shape ArrowHead(Vector2 tip, Vector2 along, float size) {
  const Vector2 across{-along.y, along.x};
  const Vector2 back = tip - along * size;
  return Grown(Polygon({tip, back + across * size * 0.75f, back - across * size * 0.75f}),
               size * 0.12f);
}

// The curved two-way arrow of a swap, beside the two neighbours: on their right when they are
// one above the other, below them when side by side. Drawn in cells.
void PaintSwapArrow(Canvas& canvas, const Board& board, std::pair<int, int> a,
                    std::pair<int, int> b) {
  const Vector2 middle = (board.At(a.first, a.second) + board.At(b.first, b.second)) / 2;
  const float side = a.first == b.first ? 0.0f : 90.0f;  // where the arc bulges out
  const Vector2 center = Direction(side) * -0.12f;
  const float radius = 0.62f;
  const float from = side - 58;
  const float to = side + 58;
  const float head = 0.26f;
  const Vector2 start = center + Direction(from) * radius;
  const Vector2 end = center + Direction(to) * radius;
  const Shape arrow =
      Union({Arc(center, radius, from + 12, to - 12, 0.065f),
             ArrowHead(start + Direction(from - 90) * head * 0.35f, Direction(from - 90), head),
             ArrowHead(end + Direction(to + 90) * head * 0.35f, Direction(to + 90), head)});
  PaintAround(canvas, middle, board.cell, [&] { PaintBody(canvas, arrow, kGold, 0.03f); });
}

// The fat arrow from what the player does to what it makes, from x `fromX` to `toX`.
void PaintBecomes(Canvas& canvas, float fromX, float toX) {
  constexpr float kUnit = 0.14f;  // page units to the arrow's own
  const float half = (toX - fromX) / 2 / kUnit;
  const float head = 0.9f;
  const Shape arrow = Union(RoundedBox({-head / 2, 0}, {half - head / 2, 0.4f}, 0.2f),
                            ArrowHead({half, 0}, {1, 0}, head));
  PaintAround(canvas, {(fromX + toX) / 2, 0}, kUnit, [&] {
    const Shape body = PaintBody(canvas, arrow, kArrowGreen, 0.12f);
    PaintGloss(canvas, body, {0, -0.4f}, {half, 0.35f}, 0.5f);
  });
}

Vector2 PieceSpot() {
  return {kTutorialPieceX * 2 - 1, (kTutorialPieceY * 2 - 1) * kHalfHeight};
}

// The glowing place where the popup shows the special piece, in the piece's half widths.
void PaintPieceSpot(Canvas& canvas) {
  const Color warm = Color::FromBytes(255, 246, 190);
  PaintAround(canvas, PieceSpot(), kTutorialPieceWidth, [&] {
    canvas.Fill(Circle({0, 0}, 1.5f), Paint::Radial({0, 0}, 1.5f, warm, Faded(warm, 0)));
    for (int ray = 0; ray < 12; ++ray) {
      const Vector2 direction = Direction(ray * 30.0f + 15);
      const float reach = ray % 2 ? 1.3f : 1.65f;
      canvas.Fill(
          Capsule(direction * 0.6f, direction * reach, 0.06f),
          Paint::Radial({0, 0}, reach, Faded(Color::White(), 0.8f), Faded(Color::White(), 0)));
    }
  });
}

Canvas SwapPage(int pieceSize) {
  Canvas canvas = PageCanvas(pieceSize);
  const Board before{{-0.55f, 0}, 0.24f, {{kRed, kRed, kBlue}, {kOrange, kYellow, kRed}}};
  PaintBoard(canvas, before);
  PaintSwapArrow(canvas, before, {2, 0}, {2, 1});
  PaintBecomes(canvas, -0.13f, 0.15f);
  Board after = before;
  after.center = {0.56f, 0};
  after.rows[0][2] = kRed;
  after.rows[1][2] = kBlue;
  PaintCells(canvas, after);
  PaintLineGlow(canvas, after, {0, 0}, {2, 0});
  PaintPieces(canvas, after);
  for (const auto& [at, size] : {std::pair{Vector2{0.26f, -0.34f}, 0.07f},
                                 {Vector2{0.88f, -0.3f}, 0.09f},
                                 {Vector2{0.62f, -0.38f}, 0.05f}}) {
    canvas.Fill(Grown(Star(at, size, size * 0.3f, 4), 0.005f), Color::White(), Blend::Over, 0.008f);
  }
  return canvas;
}

// A line or corner the swap completes on the left; the special piece it makes on the right.
Canvas MakesPage(int pieceSize, const Board& board, std::pair<int, int> swapA,
                 std::pair<int, int> swapB) {
  Canvas canvas = PageCanvas(pieceSize);
  PaintBoard(canvas, board);
  PaintSwapArrow(canvas, board, swapA, swapB);
  const float boardRight = board.center.x + board.cell * board.cols() / 2;
  PaintBecomes(canvas, boardRight + 0.08f, PieceSpot().x - kTutorialPieceWidth - 0.1f);
  PaintPieceSpot(canvas);
  return canvas;
}

Canvas StripedPage(int pieceSize) {
  const Board board{
      {-0.46f, 0}, 0.21f, {{kYellow, kYellow, kBlue, kYellow}, {kGreen, kRed, kYellow, kPurple}}};
  return MakesPage(pieceSize, board, {2, 0}, {2, 1});
}

Canvas PackagePage(int pieceSize) {
  const Board board{
      {-0.52f, 0},
      0.24f,
      {{kGreen, kPurple, kBlue}, {kGreen, kYellow, kGreen}, {kGreen, kGreen, kOrange}}};
  return MakesPage(pieceSize, board, {2, 1}, {2, 2});
}

Canvas ColorBombPage(int pieceSize) {
  const Board board{
      {-0.46f, 0},
      0.175f,
      {{kBlue, kBlue, kPurple, kBlue, kBlue}, {kYellow, kOrange, kBlue, kRed, kGreen}}};
  return MakesPage(pieceSize, board, {2, 0}, {2, 1});
}

void PaintStarAt(Canvas& canvas, Vector2 at, float radius) {
  PaintAround(canvas, at, radius, [&] {
    const Shape body = PaintBody(canvas, Grown(Star({0, 0.05f}, 0.88f, 0.44f, 5), 0.1f), kGold);
    PaintGloss(canvas, body, {-0.1f, -0.5f}, {0.7f, 0.35f}, 0.7f);
  });
}

// Lines cleared send their pieces to the goal; the score fills the bar up to its stars.
Canvas GoalPage(int pieceSize) {
  Canvas canvas = PageCanvas(pieceSize);
  const Board board{{-0.56f, -0.14f}, 0.22f, {{-1, -1, -1}, {kBlue, kGreen, kYellow}}};
  PaintBoard(canvas, board);
  const Vector2 goal{0.5f, -0.22f};
  // Three hearts on their way, each along its own curve, smaller as they go.
  for (int col = 0; col < 3; ++col) {
    const Vector2 from = board.At(col, 0);
    const Vector2 bend{(from.x + goal.x) / 2, -0.56f + 0.05f * col};
    for (int step = 1; step <= 5; ++step) {
      const float t = step / 6.0f;
      const Vector2 at = from * ((1 - t) * (1 - t)) + bend * (2 * t * (1 - t)) + goal * (t * t);
      canvas.Fill(Circle(at, 0.012f + 0.004f * step), Faded(Color::White(), 0.85f), Blend::Over,
                  0.006f);
    }
    PaintPieceAt(canvas, from, board.cell * (1 - 0.12f * col), kRed);
  }
  const Shape card = RoundedBox(goal, {0.2f, 0.2f}, 0.07f);
  canvas.Fill(Moved(card, {0, 0.025f}), Faded(Color::Black(), 0.25f), Blend::Over, 0.03f);
  canvas.Fill(card, kInk);
  canvas.Fill(Grown(card, -0.025f), Color::FromBytes(255, 250, 238));
  PaintPieceAt(canvas, goal, 0.28f, kRed);
  // A tick on the goal: the goal is met.
  PaintAround(canvas, goal + Vector2{0.17f, 0.15f}, 0.075f, [&] {
    PaintBody(canvas, Circle({0, 0}, 1), kArrowGreen, 0.15f);
    canvas.Fill(Union(Capsule({-0.45f, 0}, {-0.13f, 0.32f}, 0.14f),
                      Capsule({-0.13f, 0.32f}, {0.45f, -0.38f}, 0.14f)),
                Color::White());
  });
  // The score bar, nearly full, with a star at each threshold.
  const float left = -0.78f;
  const float right = 0.78f;
  const float y = 0.46f;
  const Shape bar = RoundedBox({0, y}, {right, 0.045f}, 0.045f);
  canvas.Fill(bar, Faded(kInk, 0.85f));
  const Shape filled =
      Intersection(Grown(bar, -0.012f), RoundedBox({left, y}, {(right - left) * 0.9f, 0.1f}, 0));
  const Color pink = Color::FromBytes(255, 96, 160);
  canvas.Fill(filled, Paint::Linear({0, y - 0.04f}, {0, y + 0.04f}, Shade(pink, 0.35f),
                                    Shade(pink, -0.2f)));
  for (const float share : {0.4f, 0.7f, 0.97f})
    PaintStarAt(canvas, {left + (right - left) * share, y - 0.01f}, 0.1f);
  return canvas;
}

}  // namespace

std::string TutorialSprite(int page) {
  return "tutorial_page" + std::to_string(page + 1);
}

std::string TutorialPieceSprite(int page) {
  switch (page) {
    case 1:
      return StripedSprite(kYellow, true);
    case 2:
      return PackageSprite(kGreen);
    case 3:
      return kColorBomb;
    default:
      return "";
  }
}

void AddTutorial(SpriteJobs& jobs, int pieceSize) {
  using PagePainter = Canvas (*)(int);
  constexpr std::array<PagePainter, kTutorialPages> kPages = {SwapPage, StripedPage, PackagePage,
                                                              ColorBombPage, GoalPage};
  for (int page = 0; page < kTutorialPages; ++page)
    jobs.AddPaintedOnUse(TutorialSprite(page), kInterfacePixelsPerUnit,
                         [=] { return kPages[static_cast<size_t>(page)](pieceSize); });
}

}  // namespace m3::art
