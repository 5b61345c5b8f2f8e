#pragma once

#include <cstddef>

namespace m3 {

// Writes or reads all `size` bytes through the file descriptor, across short transfers and
// interrupted calls; false when the other end is gone or the call fails.
bool WriteAll(int fd, const void* data, size_t size);
bool ReadAll(int fd, void* data, size_t size);

}  // namespace m3
