/*
 * Opens the services a program runs on and keeps them for as long as it lives. Open finds the data
 * folder first and the assets second, and builds the object only when both are there, so a failure
 * returns null before the store is opened or a log sink added.
 */
#include "app/ProgramSetup.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <iostream>

#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace m3 {

std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code error;
  // The error code keeps a failed read from throwing; then argv0 is resolved against the current
  // folder.
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::absolute(argv0) : path;
}

namespace {

// A session named after its start; the lines' times count from it.
std::string StartTimeSession() {
  // Whole seconds keep a fraction out of %S, and the system clock counts in UTC, hence the Z.
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", now);
}

}  // namespace

std::unique_ptr<ProgramSetup> ProgramSetup::Open(const CommonOptions& options, const char* argv0,
                                                 std::ostream& errors,
                                                 std::optional<std::string> analyticsSession) {
  const auto dataFolder = ResolveDataFolder(kGameName, options.dataDir);
  if (!dataFolder) {
    errors << "match3: no usable data folder (see the log above); try --data-dir DIR\n";
    return nullptr;
  }
  const auto assets = Resources::Locate(ExecutablePath(argv0), options.assets);
  if (!std::filesystem::is_directory(assets)) {
    errors << "match3: the game's content is not at " << assets << "; try --assets DIR\n";
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<ProgramSetup>(new ProgramSetup(
      *dataFolder, assets, options.log, analyticsSession.value_or(StartTimeSession())));
}

ProgramSetup::ProgramSetup(const std::filesystem::path& dataFolder,
                           const std::filesystem::path& assets, bool log,
                           std::string analyticsSession)
    : store_(dataFolder / kStoreFile),
      resources_(assets),
      // What the device hands out as shipped files is the web pages and their pictures.
      device_(assets / "web", dataFolder, shell_),
      logSink_(log ? Log::AddSink([](std::string_view line) { std::cerr << line << '\n'; }) : 0),
      analytics_({.folder = dataFolder, .session = std::move(analyticsSession)}) {}

ProgramSetup::~ProgramSetup() {
  // Zero means logging was off and no sink was added.
  if (logSink_) Log::RemoveSink(logSink_);
}

// The pointers are borrowed from this object, so it must outlive whatever uses the services.
Services ProgramSetup::services() {
  return Services{
      .store = &store_, .resources = &resources_, .device = &device_, .analytics = &analytics_};
}

}  // namespace m3
