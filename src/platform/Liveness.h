#pragma once

#include <cstdint>

namespace m3 {

// Where a handle reads whether its target lives: one cell per object slot, in storage that is never
// freed, so the test is one load, even after the object's world is gone. A live object's cell holds
// its generation; once the object is destroyed the cell never holds that number again.
namespace liveness {

// A cell reading 0 (nothing lives there).
uint32_t* AllocateCell();
// The cell reads 0 from now on and may serve another slot.
void ReleaseCell(uint32_t* cell);
// A generation no object has had before (0 is never given).
uint32_t NextGeneration();

}  // namespace liveness
}  // namespace m3
