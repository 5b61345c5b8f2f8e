/*
 * Keeps pieces in insertion order and answers membership by a plain scan while short, by a hash
 * index once longer. The index lags behind the list and is caught up by the lookup that needs it.
 */
#include "match/PieceTable.h"

#include <algorithm>

namespace m3 {

size_t PieceTable::Slot(const Item* item) const {
  // Pieces are at least pointer-aligned: drop the low bits, then mix.
  auto key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item) >> 3);
  key *= 0x9E3779B97F4A7C15ull;
  const size_t mask = slots_.size() - 1;
  size_t slot = static_cast<size_t>(key >> 32) & mask;
  // Linear probing stops at the piece or a free slot; the half-full limit guarantees a free one.
  while (slots_[slot] && slots_[slot] != item)
    slot = (slot + 1) & mask;
  return slot;
}

void PieceTable::CatchUpIndex() const {
  if (indexed_ == pieces_.size()) return;
  // Growth rehashes from the start, as slots depend on the mask: 33 pieces need 66 slots, so 64
  // become 128.
  if (slots_.size() < pieces_.size() * 2) {
    size_t capacity = std::max<size_t>(slots_.size(), 64);
    while (capacity < pieces_.size() * 2)
      capacity *= 2;
    slots_.assign(capacity, nullptr);
    indexed_ = 0;
  }
  for (; indexed_ < pieces_.size(); ++indexed_)
    slots_[Slot(pieces_[indexed_])] = pieces_[indexed_];
}

bool PieceTable::Contains(const Item* item) const {
  if (pieces_.size() <= kLinearLimit) {
    return std::find(pieces_.begin(), pieces_.end(), item) != pieces_.end();
  }
  CatchUpIndex();
  return slots_[Slot(item)] == item;
}

void PieceTable::Add(Item* item) {
  if (!Contains(item)) pieces_.push_back(item);
}

void PieceTable::Clear() {
  pieces_.clear();
  if (indexed_ > 0) std::fill(slots_.begin(), slots_.end(), nullptr);
  indexed_ = 0;
}

}  // namespace m3
