#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace m3 {

class Item;
struct MatchState;

// The colour of a snapshot's cell without a piece.
inline constexpr int32_t kNoPiece = -1;

// The board as a flat grid of its cells' pieces and what they may do, taken once so that a search
// reads flat entries instead of looking cells and pieces up again and again. A border of kBorder
// empty cells on every side lets a search step that far off the board without a bounds test.
class BoardSnapshot {
 public:
  struct Cell {
    Item* piece = nullptr;      // none where there is no cell or no piece, or no board behind
    int32_t colour = kNoPiece;  // the piece's colour
    bool wired = false;         // a wire block holds the piece: it lines up but cannot move
    bool swapTarget = false;    // the piece may be swapped away and another moved in
    bool pieceWired = false;    // the cell the piece names as its own is a wire block
    bool joinsLines = false;    // the piece may be part of a line now

    // The colour of a piece that can move, kNoPiece for one held by a wire block.
    int32_t MovingColour() const { return wired ? kNoPiece : colour; }
  };

  static constexpr int kBorder = 2;

  BoardSnapshot() : BoardSnapshot(0, 0) {}
  // A board of cols × rows cells without pieces, for colours known some other way (read off a
  // screen, say).
  BoardSnapshot(int cols, int rows) { Clear(cols, rows); }

  // Takes the match engine's board, keeping the storage of the previous one.
  void Take(const MatchState& match);

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  // Every cell is where its position says and every piece that joins lines is in the cell it
  // names as its own, so a piece is visited exactly when its cell is.
  bool regular() const { return regular_; }

  // The index of (col, row), which may lie up to kBorder cells off the board.
  size_t Index(int col, int row) const {
    return static_cast<size_t>(col + kBorder + (row + kBorder) * stride_);
  }
  // The step between the indices of a cell and the one below it.
  int stride() const { return stride_; }

  Cell& operator[](size_t index) { return cells_[index]; }
  const Cell& operator[](size_t index) const { return cells_[index]; }
  Cell& at(int col, int row) { return cells_[Index(col, row)]; }
  const Cell& at(int col, int row) const { return cells_[Index(col, row)]; }
  // Cells of the border included.
  size_t size() const { return cells_.size(); }

 private:
  void Clear(int cols, int rows);

  int cols_ = 0;
  int rows_ = 0;
  int stride_ = 0;
  bool regular_ = true;
  std::vector<Cell> cells_;
};

}  // namespace m3
