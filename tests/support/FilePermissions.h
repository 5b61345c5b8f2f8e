#pragma once

#include <cstdint>

namespace m3::test {

// While it lives, file permissions bind this thread as they bind a player, even when the tests run
// as root: the capabilities that pass over them leave the thread's effective set, and come back
// afterwards. Nothing changes for a user without them.
class FilePermissionsApply {
 public:
  FilePermissionsApply();
  ~FilePermissionsApply();
  FilePermissionsApply(const FilePermissionsApply&) = delete;
  FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

 private:
  uint32_t effective_ = 0;
};

}  // namespace m3::test
