#pragma once

#include <memory>
#include <optional>
#include <ostream>

#include "app/CommandLine.h"
#include "backend/headless/RecordingShell.h"
#include "platform/Device.h"
#include "platform/Resources.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/analytics/AnalyticsFile.h"

namespace m3 {

// The running program's file, from the system, else from argv[0]: the assets are found beside it.
std::filesystem::path ExecutablePath(const char* argv0);

// The services a program opens from its flags: the data folder and its store, the assets, the
// device services and the log on standard error.
class ProgramSetup {
 public:
  static constexpr const char* kGameName = "match3";
  static constexpr const char* kVersion = "0.1.0";
  static constexpr const char* kStoreFile = "progress.db";

  // Reports what went wrong on errors and returns null. The analytics file of the data folder
  // names its lines with `analyticsSession`, else with the time of the start (UTC).
  static std::unique_ptr<ProgramSetup> Open(const CommonOptions& options, const char* argv0,
                                            std::ostream& errors,
                                            std::optional<std::string> analyticsSession = {});
  ~ProgramSetup();

  Services services();
  const std::filesystem::path& assets() const { return resources_.folder(); }

 private:
  ProgramSetup(const std::filesystem::path& dataFolder, const std::filesystem::path& assets,
               bool log, std::string analyticsSession);

  RecordingShell shell_;
  Store store_;
  Resources resources_;
  Device device_;
  int logSink_ = 0;
  // analytics
  AnalyticsFile analytics_;
};

}  // namespace m3
