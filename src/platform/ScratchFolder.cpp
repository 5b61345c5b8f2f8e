/*
 * Makes a folder with mkdtemp, which fills in the X's of the pattern in place, and ignores errors
 * when removing it on destruction.
 */
#include "platform/ScratchFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace m3 {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "match3-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace m3
