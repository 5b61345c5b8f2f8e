/*
 * Builds a one-line account of what a cascade is still waiting for and logs it a single time.
 * Check compares the world's clock with the cascade's start and, past the limit, sends the text of
 * DescribeUnsettledBoard to the log. That text is gathered from three sources in turn: the objects
 * tagged Item, the destroyAnyway queue and the lines GetMatches finds. The helpers above it phrase
 * each entry and join them with semicolons.
 */
#include "match/SettleWatch.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <vector>

#include "board/Square.h"
#include "match/Item.h"
#include "match/MatchState.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace m3 {

namespace {

std::string CellOf(const Item& piece) {
  const Square* cell = piece.square.get();
  return cell ? fmt::format("{},{}", cell->col, cell->row) : std::string("no cell");
}

// The board may be scaled to the screen: a row's height in world units, from a neighbour.
float RowHeight(const Square& cell, const MatchState& level) {
  // The first neighbour found gives the height; squareHeight stands in when the cell has none
  // above or below.
  for (const Square* neighbour : {cell.GetNeighborTop(), cell.GetNeighborBottom()})
    if (neighbour)
      return std::abs(neighbour->transform().position().y - cell.transform().position().y);
  return level.squareHeight;
}

std::string DescribeMoving(const Item& piece, const MatchState& level) {
  const char* doing = piece.falling ? "falling" : "being destroyed";
  const Square* cell = piece.square.get();
  if (!cell) return fmt::format("a piece with no cell {}", doing);
  const Vector3 at = piece.transform().position();
  const Vector3 home = cell->transform().position();
  const float rowHeight = RowHeight(*cell, level);
  // The offset is signed: a piece at y 2.4 over a cell at y 0 with rows of 1.2 reads "2.0 cells
  // above it", and one below its cell gives a negative number.
  std::string text = fmt::format("the piece of cell {} {}, {:.1f} cells above it", CellOf(piece),
                                 doing, (at.y - home.y) / rowHeight);
  if (std::abs(at.x - home.x) > rowHeight / 2) text += " and beside it";
  return text;
}

void Append(std::string& text, const std::string& entry) {
  if (!text.empty()) text += "; ";
  text += entry;
}

}  // namespace

void SettleWatch::Check(MatchState& level) {
  if (told_ || level.host->world().time().time - startTime_ < kPatienceSeconds) return;
  // Set before the text is built, so each later wait returns at the first test.
  told_ = true;
  Log::Write(
      fmt::format("The board has not settled {:.0f} s after the cascade began; it waits on: {}",
                  kPatienceSeconds, DescribeUnsettledBoard(level)));
}

std::string DescribeUnsettledBoard(MatchState& level) {
  std::string text;
  for (GameObject* object : level.host->world().FindGameObjectsWithTag("Item")) {
    const Item* piece = object->GetComponent<Item>();
    if (!piece)
      Append(text, fmt::format("\"{}\", tagged Item without a piece", object->name()));
    else if (piece->falling || (piece->destroying && !piece->animationFinished))
      Append(text, DescribeMoving(*piece, level));
  }
  for (const Ref<Item>& queued : level.destroyAnyway)
    if (queued) Append(text, "the piece of cell " + CellOf(*queued) + " queued for destruction");
  for (const ItemGroup& group : level.GetMatches(FindSeparating::NONE, 3)) {
    std::vector<std::string> cells;
    int colour = 0;
    for (const Ref<Item>& piece : group) {
      if (!piece) continue;
      // The pieces of a line share a colour, so the last one read speaks for the group.
      colour = piece->COLOR;
      cells.push_back(CellOf(*piece));
    }
    Append(text, fmt::format("a line of colour {} at {}", colour, fmt::join(cells, " ")));
  }
  return text.empty() ? "nothing" : text;
}

}  // namespace m3
