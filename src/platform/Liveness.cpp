/*
 * Hands out liveness cells from one program-wide pool and numbers the generations. Released cells
 * are reused first; otherwise the newest chunk gives its next cell. Chunks are never resized or
 * freed, so a cell's address stays good.
 */
#include "platform/Liveness.h"

#include <memory>
#include <vector>

namespace m3::liveness {

namespace {

constexpr size_t kCellsPerChunk = 4096;

struct Pool {
  std::vector<std::unique_ptr<uint32_t[]>> chunks;
  // Starts at the full count so that the first allocation makes a chunk while `chunks` is still
  // empty.
  size_t usedInLastChunk = kCellsPerChunk;
  std::vector<uint32_t*> released;
  uint32_t lastGeneration = 0;
};

// Handles may outlive every world, so the pool lives as long as the program.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

}  // namespace

uint32_t* AllocateCell() {
  Pool& pool = ThePool();
  if (!pool.released.empty()) {
    uint32_t* cell = pool.released.back();
    pool.released.pop_back();
    // Already 0, because ReleaseCell clears a cell before listing it.
    return cell;
  }
  if (pool.usedInLastChunk == kCellsPerChunk) {
    pool.chunks.push_back(std::make_unique<uint32_t[]>(kCellsPerChunk));
    pool.usedInLastChunk = 0;
  }
  uint32_t* cell = &pool.chunks.back()[pool.usedInLastChunk++];
  *cell = 0;
  return cell;
}

void ReleaseCell(uint32_t* cell) {
  *cell = 0;
  ThePool().released.push_back(cell);
}

uint32_t NextGeneration() {
  uint32_t& last = ThePool().lastGeneration;
  // 0 marks an empty cell, so after 4294967295 the count goes on at 1.
  if (++last == 0) ++last;
  return last;
}

}  // namespace m3::liveness
