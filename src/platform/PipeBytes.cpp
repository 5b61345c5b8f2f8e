/*
 * Loops over read and write until the whole size is through: if 4 of 10 bytes go first, the next
 * call asks for the other 6.
 */
#include "platform/PipeBytes.h"

#include <unistd.h>

#include <cerrno>

namespace m3 {

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    // A signal came before any byte moved, so the same request is repeated.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    // 0 means end of input; bytes read before it stay in the buffer.
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace m3
