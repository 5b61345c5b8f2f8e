#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DeviceShell.h"

namespace m3 {

// The whole file, binary-safe; nullopt when it is missing, not a regular file or unreadable.
// Writes no log line, so each caller can name what it was loading.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// What reading a file with a bound on its size gave.
struct FileRead {
  enum class Outcome { Read, Unreadable, TooLarge };
  Outcome outcome = Outcome::Unreadable;
  std::string bytes;   // the whole file when Read
  uintmax_t size = 0;  // when TooLarge: the bytes found, more than the bound
};

// As ReadWholeFile for a file that may hold at most maxBytes: a larger one is refused from its
// size before it is opened (and one that grows past the bound while read is refused too).
FileRead ReadFileUpTo(const std::filesystem::path& path, uintmax_t maxBytes);

// The app's folders, files, links and share sheet, as the game sees them on a device.
class Device {
 public:
  Device(std::filesystem::path streamingAssets, std::filesystem::path persistentData,
         DeviceShell& shell);

  const std::filesystem::path& streamingAssetsPath() const { return streamingAssets_; }  // shipped
  const std::filesystem::path& persistentDataPath() const { return persistentData_; }    // writable

  // A setting in the desktop build.
  bool networkReachable() const { return networkReachable_; }
  void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }

  // Only http, https and market links reach the shell; anything else is refused with a log line.
  void OpenURL(const std::string& url);
  void Share(const ShareRequest& request);

  // nullopt and a log line when the file cannot be read.
  std::optional<std::string> ReadFile(const std::filesystem::path& path) const;
  // Temp file, flushed to disk, then renamed over the target: a crash leaves the old file or the
  // new one, never half of one. False and a log line on failure.
  bool WriteFile(const std::filesystem::path& path, std::string_view bytes) const;

  // A file:// URL (percent escapes decoded) or a plain path. Other schemes give nullopt and a log
  // line: this build has no network access.
  std::optional<std::string> Fetch(const std::string& url) const;

 private:
  std::filesystem::path streamingAssets_;
  std::filesystem::path persistentData_;
  DeviceShell& shell_;
  bool networkReachable_ = true;
};

}  // namespace m3
