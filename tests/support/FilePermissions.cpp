/*
 * Clears two capabilities in the calling thread's effective set and puts the saved word back in
 * the destructor. Both ends read the whole state first and change one word, so the other sets are
 * written back as they were. Create and destroy the object on the same thread, since process id 0
 * means the caller.
 */
#include "support/FilePermissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

namespace m3::test {
namespace {

// These are capabilities 1 and 2, so the mask is 6 and both bits lie in the same word of data.
constexpr uint32_t kOverrides = CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH);

// The calling thread's capabilities, as the kernel keeps them.
struct Capabilities {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};

  bool Read() { return syscall(SYS_capget, &header, data) == 0; }
  bool Write() { return syscall(SYS_capset, &header, data) == 0; }
};

}  // namespace

FilePermissionsApply::FilePermissionsApply() {
  Capabilities capabilities;
  if (!capabilities.Read()) throw std::runtime_error("cannot read the thread's capabilities");
  effective_ = capabilities.data[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective;
  capabilities.data[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~kOverrides;
  if (!capabilities.Write()) throw std::runtime_error("cannot drop the thread's capabilities");
}

FilePermissionsApply::~FilePermissionsApply() {
  // They stayed in the permitted set, so taking them back cannot fail.
  Capabilities capabilities;
  if (capabilities.Read()) {
    capabilities.data[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective = effective_;
    capabilities.Write();
  }
}

}  // namespace m3::test
