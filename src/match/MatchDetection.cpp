#include <cstdint>
#include <vector>

#include "board/Square.h"
#include "match/BoardSnapshot.h"
#include "match/Item.h"
#include "match/MatchState.h"
#include "match/SquarePieces.h"

namespace m3 {

namespace {

// Adds the cell's piece to the run when it belongs to it; false where the run stops.
bool JoinsRun(const Square& cell, int colour, PieceTable& run, bool onlyFalling) {
  Item* piece = cell.item.get();
  if (!piece || piece->destroying || piece->COLOR != colour || run.Contains(piece) ||
      piece->currentType == ItemsTypes::INGREDIENT) {
    return false;
  }
  // During a refill only the pieces it created count.
  if (onlyFalling && !piece->justCreatedItem) return false;
  run.Add(piece);
  return true;
}

// The flood along one direction from a cell: the cell, then one way and the other (up then down,
// left then right), stopping at the first cell that does not join, as a recursive flood over the
// neighbours would. `Cells` reads the board: the live cells or a board scan's snapshot.
template <class Cells, class Start>
void FloodRun(Cells& cells, const Start& start, int col, int row, FindSeparating separating) {
  if (!cells.Join(start) || separating == FindSeparating::NONE) return;
  const bool vertical = separating == FindSeparating::VERTICAL;
  for (const int step : {-1, 1}) {
    for (int offset = step;; offset += step) {
      if (!(vertical ? cells.JoinAt(col, row + offset) : cells.JoinAt(col + offset, row))) break;
    }
  }
}

// The line through a cell: its row's run, else its column's. Pieces of runs too short to count
// are recorded too, so a board scan does not start from them.
template <class Cells, class Start>
void SearchLine(Cells& cells, const Start& start, int col, int row, FindSeparating separating,
                int matches) {
  if (separating != FindSeparating::VERTICAL) {
    FloodRun(cells, start, col, row, FindSeparating::HORIZONTAL);
  }
  cells.RecordLine(matches);
  // A kept horizontal run already holds the start piece, so the vertical flood adds nothing to it.
  if (separating != FindSeparating::HORIZONTAL) {
    FloodRun(cells, start, col, row, FindSeparating::VERTICAL);
  }
  cells.RecordLine(matches);
}

// The board's cells as they are, for a flood of one colour into `run`.
class LiveCells {
 public:
  LiveCells(const BoardState& board, const MatchState& match, int colour, PieceTable& run)
      : board_(board), match_(match), colour_(colour), run_(run) {}

  bool Join(const Square& cell) { return JoinsRun(cell, colour_, run_, match_.onlyFalling); }
  bool JoinAt(int col, int row) {
    const Square* cell = board_.GetSquare(col, row, false);
    return cell && Join(*cell);
  }

 protected:
  const BoardState& board_;
  const MatchState& match_;
  const int colour_;
  PieceTable& run_;
};

// The live cells for a line search, which records every flooded piece in `visited`.
class LiveLineSearch : public LiveCells {
 public:
  LiveLineSearch(const BoardState& board, const MatchState& match, int colour, PieceTable& run,
                 PieceTable& visited)
      : LiveCells(board, match, colour, run), visited_(visited) {}

  void RecordLine(int matches) {
    for (Item* found : run_.pieces())
      visited_.Add(found);
    if (run_.size() < matches) run_.Clear();
  }

 private:
  PieceTable& visited_;
};

// A board scan over the board's snapshot, so the floods test flat entries instead of looking
// cells and pieces up again and again. Only a regular board is scanned this way, since there a
// piece is visited exactly when its cell is.
class SnapshotScan {
 public:
  // Takes the board; false when it is not regular.
  bool Take(const MatchState& match) {
    board_.Take(match);
    return board_.regular();
  }

  // Every line of at least `matches` (1 or more) pieces, column by column, into `groups`; the
  // visited pieces into `visited`, in the order the line searches of the live cells record them.
  void Scan(FindSeparating separating, int matches, PieceTable& visited,
            std::vector<ItemGroup>& groups) {
    visited_ = &visited;
    // The marks stay from scan to scan, each scan and line taking a number of its own; they are
    // cleared only for a board of another size or long before the numbers run out.
    if (marks_.size() != board_.size() || lineMark_ > kLastFreshMark) {
      marks_.assign(board_.size(), Mark{});
      lineMark_ = 0;
    }
    scanMark_ = ++lineMark_;
    line_.clear();
    for (int col = 0; col < board_.cols(); ++col) {
      for (int row = 0; row < board_.rows(); ++row) {
        const size_t index = board_.Index(col, row);
        // A cell whose piece cannot join gives no line.
        if (!board_[index].joinsLines || marks_[index].visited == scanMark_) continue;
        colour_ = board_[index].colour;
        ClearLine();
        SearchLine(*this, index, col, row, separating, matches);
        if (static_cast<int>(line_.size()) < matches) continue;
        ItemGroup& group = groups.emplace_back();
        group.reserve(line_.size());
        for (const size_t found : line_)
          group.emplace_back(board_[found].piece);
      }
    }
  }

  bool Join(size_t index) {
    const BoardSnapshot::Cell& cell = board_[index];
    Mark& mark = marks_[index];
    if (!cell.joinsLines || cell.colour != colour_ || mark.line == lineMark_) return false;
    mark.line = lineMark_;
    line_.push_back(index);
    return true;
  }
  // The border's cells join nothing, so a flood stops there before it leaves the snapshot.
  bool JoinAt(int col, int row) { return Join(board_.Index(col, row)); }
  void RecordLine(int matches) {
    for (const size_t found : line_) {
      Mark& mark = marks_[found];
      if (mark.visited == scanMark_) continue;
      mark.visited = scanMark_;
      visited_->AddNew(board_[found].piece);
    }
    if (static_cast<int>(line_.size()) < matches) ClearLine();
  }

 private:
  struct Mark {
    uint32_t line = 0;     // the mark of the line holding the cell's piece
    uint32_t visited = 0;  // the mark of the scan that visited it
  };
  // A scan takes at most three numbers per cell and one of its own.
  static constexpr uint32_t kLastFreshMark = UINT32_MAX / 2;

  void ClearLine() {
    line_.clear();
    ++lineMark_;
  }

  BoardSnapshot board_;
  std::vector<Mark> marks_;   // by the board's index
  std::vector<size_t> line_;  // the cells of the line being flooded, in flood order
  uint32_t lineMark_ = 0;
  uint32_t scanMark_ = 0;
  int32_t colour_ = 0;
  PieceTable* visited_ = nullptr;
};

}  // namespace

PieceTable& FindMoreMatches(const MatchState& match, Square& square, int spr_COLOR,
                            PieceTable& countedSquares, FindSeparating separating) {
  LiveCells cells(*square.board, match, spr_COLOR, countedSquares);
  FloodRun(cells, square, square.col, square.row, separating);
  return countedSquares;
}

std::vector<Item*> FindMatchesAround(MatchState& match, Square& square, FindSeparating separating,
                                     int matches) {
  Item* piece = square.item.get();
  if (!piece) return {};
  // The line being looked at: the match state's scratch table, so searches allocate nothing.
  PieceTable& line = match.lineSearch;
  line.Clear();
  LiveLineSearch cells(*square.board, match, piece->COLOR, line, match.countedSquares);
  SearchLine(cells, square, square.col, square.row, separating, matches);
  return line.pieces();
}

const std::vector<ItemGroup>& MatchState::GetMatches(FindSeparating separating, int matches) {
  newCombines.clear();
  countedSquares.Clear();
  // Kept between scans so a scan allocates nothing once warm.
  static SnapshotScan scan;
  if (matches > 0 && scan.Take(*this)) {
    scan.Scan(separating, matches, countedSquares, newCombines);
    return newCombines;
  }
  // The line searches of the live cells find the same lines on any board, only slower; they also
  // give the empty lines that a length of 0 or less accepts.
  for (int col = 0; col < maxCols; ++col) {
    for (int row = 0; row < maxRows; ++row) {
      Square* cell = GetSquare(col, row);
      if (!cell || countedSquares.Contains(cell->item.get())) continue;
      const std::vector<Item*> line = FindMatchesAround(*this, *cell, separating, matches);
      if (static_cast<int>(line.size()) >= matches)
        newCombines.emplace_back(line.begin(), line.end());
    }
  }
  return newCombines;
}

bool MatchState::CheckExtraPackage(const std::vector<ItemGroup>& rowItems) {
  for (const ItemGroup& group : rowItems) {
    for (const Ref<Item>& piece : group) {
      Square* cell = piece ? piece->square.get() : nullptr;
      if (!cell || FindMatchesAround(*this, *cell, FindSeparating::VERTICAL, 3).size() < 3)
        continue;
      if (!lastDraggedItem) lastDraggedItem = piece;
      return true;
    }
  }
  return false;
}

int MatchState::MatchesHere(const Item& moved, const Item& other, int matchesInThisItem,
                            int matchesInNeithborItem) {
  auto is = [](const Item& piece, ItemsTypes type) { return piece.currentType == type; };
  auto either = [&](ItemsTypes type) { return is(moved, type) || is(other, type); };
  if (is(moved, ItemsTypes::INGREDIENT) && is(other, ItemsTypes::INGREDIENT)) return 0;
  int matches = matchesInThisItem + matchesInNeithborItem;
  if (either(ItemsTypes::BOMB) && !either(ItemsTypes::INGREDIENT)) ++matches;
  if (!is(moved, ItemsTypes::NONE) && !is(other, ItemsTypes::NONE)) ++matches;
  return matches;
}

void MatchState::ChooseSwapSpecialPiece(Item& moved, Item& other, int matchesInThisItem,
                                        int matchesInNeithborItem, bool horizontalSwap) {
  const int a = matchesInThisItem;
  const int b = matchesInNeithborItem;
  const bool thisItemHaveMatch = a > 3 && b < 4;
  const int matchesHere = MatchesHere(moved, other, a, b);

  lastDraggedItem = &moved;
  if (a == 4 || b == 4) {
    Item& striped = thisItemHaveMatch ? moved : other;
    lastDraggedItem = &striped;
    striped.nextType =
        horizontalSwap ? ItemsTypes::HORIZONTAL_STRIPPED : ItemsTypes::VERTICAL_STRIPPED;
  }
  if (matchesHere >= 5) {
    if (thisItemHaveMatch) {
      if (a >= 5) moved.nextType = ItemsTypes::BOMB;
    } else if (b >= 5) {
      lastDraggedItem = &other;
      other.nextType = ItemsTypes::BOMB;
    }
  }
}

}  // namespace m3
