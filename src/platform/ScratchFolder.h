#pragma once

#include <filesystem>

namespace m3 {

// A new folder of its own under the system's temporary folder, removed with everything in it
// when this goes. Throws when no folder can be made.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace m3
