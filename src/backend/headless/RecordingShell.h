#pragma once

#include <string>
#include <vector>

#include "platform/DeviceShell.h"

namespace m3 {

// The headless shell: nothing leaves the process; every request is kept, in order, for the tests.
class RecordingShell : public DeviceShell {
 public:
  void OpenURL(const std::string& url) override;
  void Share(const ShareRequest& request) override;

  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  const std::vector<ShareRequest>& shares() const { return shares_; }

 private:
  std::vector<std::string> openedUrls_;
  std::vector<ShareRequest> shares_;
};

}  // namespace m3
