#include "match/PieceTable.h"

#include <algorithm>

namespace m3 {

size_t PieceTable::Slot(const Item* item) const {
  // Pieces are at least pointer-aligned: drop the low bits, then mix.
  auto key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item) >> 3);
  key *= 0x9E3779B97F4A7C15ull;
  const size_t mask = slots_.size() - 1;
  size_t slot = static_cast<size_t>(key >> 32) & mask;
  while (slots_[slot] && slots_[slot] != item)
    slot = (slot + 1) & mask;
  return slot;
}

bool PieceTable::Contains(const Item* item) const {
  if (!indexed_) return std::find(pieces_.begin(), pieces_.end(), item) != pieces_.end();
  return slots_[Slot(item)] == item;
}

void PieceTable::Add(Item* item) {
  if (Contains(item)) return;
  pieces_.push_back(item);
  if (indexed_ && pieces_.size() * 2 <= slots_.size()) {
    slots_[Slot(item)] = item;
  } else if (pieces_.size() > kLinearLimit) {
    Reindex();
  }
}

void PieceTable::Reindex() {
  size_t capacity = std::max<size_t>(slots_.size(), 64);
  while (capacity < pieces_.size() * 2)
    capacity *= 2;
  slots_.assign(capacity, nullptr);
  indexed_ = true;
  for (const Item* piece : pieces_)
    slots_[Slot(piece)] = piece;
}

void PieceTable::Clear() {
  pieces_.clear();
  if (indexed_) std::fill(slots_.begin(), slots_.end(), nullptr);
  indexed_ = false;
}

}  // namespace m3
