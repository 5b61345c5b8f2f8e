#pragma once

#include <string>

namespace m3 {

// The system share sheet: an intent with its extras, wrapped in a chooser.
struct ShareRequest {
  std::string action;
  std::string text;
  std::string subject;
  std::string type;
  std::string chooserTitle;

  friend bool operator==(const ShareRequest&, const ShareRequest&) = default;
};

// What a backend provides to the device services (desktop: SDL; headless: a recorder).
class DeviceShell {
 public:
  virtual ~DeviceShell() = default;
  virtual void OpenURL(const std::string& url) = 0;
  virtual void Share(const ShareRequest& request) = 0;
};

}  // namespace m3
