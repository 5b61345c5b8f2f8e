/*
 * Reads files whole, replaces them through a temporary one, and hands share requests and the links
 * that pass a check to the shell. Fetch turns a file URL into a path and joins ReadFile, which
 * goes through ReadWholeFile to ReadFileUpTo, where the bytes are read. The free readers stay
 * silent and the Device methods add the log lines. System errors are carried as std::error_code
 * until they are logged.
 */
#include "platform/Device.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace m3 {

namespace {

// The lower-case text before "://"; a text without it is a plain path.
std::optional<std::string> SchemeOf(std::string_view url) {
  const auto end = url.find("://");
  if (end == std::string_view::npos) return std::nullopt;
  std::string scheme(url.substr(0, end));
  // tolower is undefined for a negative char, hence the unsigned char parameter.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

// Control characters are never part of a link and could confuse the system's URL handler.
bool IsOpenableLink(std::string_view url) {
  const auto scheme = SchemeOf(url);
  if (!scheme || (*scheme != "http" && *scheme != "https" && *scheme != "market")) return false;
  if (url.size() == scheme->size() + 3) return false;
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return std::iscntrl(c) != 0; });
}

// nullopt for a broken escape, and for %00, which would cut the path short.
std::optional<std::string> DecodePercentEscapes(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // The '%' and both digits must fit: a text ending in "%4" has only 2 characters left.
    if (text.size() - i < 3) return std::nullopt;
    const char* digits = text.data() + i + 1;
    unsigned value = 0;
    // from_chars may stop early without an error, so "%4G" is caught by comparing the end pointer.
    if (std::from_chars(digits, digits + 2, value, 16).ptr != digits + 2 || value == 0) {
      return std::nullopt;
    }
    decoded += static_cast<char>(value);
    i += 2;
  }
  return decoded;
}

// Must be called right after the failing call, since a later one may overwrite errno.
std::error_code LastError() {
  return {errno, std::system_category()};
}

std::error_code WriteAndSync(int fd, std::string_view bytes) {
  // write may take only part of the bytes; the rest is offered again, and an interrupted call is
  // simply repeated.
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  // Without the sync a power cut after the rename could leave an empty file under the real name.
  if (::fsync(fd) != 0) return LastError();
  return {};
}

bool WriteFailed(const std::filesystem::path& path, std::error_code error) {
  Log::Write(fmt::format("Cannot write file {}: {}", path.string(), error.message()));
  return false;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  // The largest bound there is, so no file counts as too large.
  FileRead read = ReadFileUpTo(path, UINTMAX_MAX);
  if (read.outcome != FileRead::Outcome::Read) return std::nullopt;
  // A plain return would copy a member of a local, so the move is spelled out.
  return std::move(read.bytes);
}

FileRead ReadFileUpTo(const std::filesystem::path& path, uintmax_t maxBytes) {
  FileRead read;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return read;
  // If the size cannot be had, reading goes on and the loop below enforces the bound.
  if (const uintmax_t size = std::filesystem::file_size(path, error); !error && size > maxBytes) {
    read.outcome = FileRead::Outcome::TooLarge;
    read.size = size;
    return read;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return read;
  char chunk[16384];
  do {
    in.read(chunk, sizeof chunk);
    // A short last read puts the stream in a failed state, yet its bytes count: a file of 20000
    // arrives as 16384 and then 3616.
    read.bytes.append(chunk, static_cast<size_t>(in.gcount()));
    if (read.bytes.size() > maxBytes) {
      read.outcome = FileRead::Outcome::TooLarge;
      read.size = read.bytes.size();
      read.bytes.clear();
      return read;
    }
  } while (in);
  // The loop also ends at the end of the file; bad singles out a read error, after which the
  // partial bytes must not pass for the whole file.
  if (in.bad()) {
    read.bytes.clear();
    return read;
  }
  read.outcome = FileRead::Outcome::Read;
  return read;
}

Device::Device(std::filesystem::path streamingAssets, std::filesystem::path persistentData,
               DeviceShell& shell)
    : streamingAssets_(std::move(streamingAssets)),
      persistentData_(std::move(persistentData)),
      shell_(shell) {}

void Device::OpenURL(const std::string& url) {
  if (!IsOpenableLink(url)) {
    Log::Write("OpenURL refused: " + url);
    return;
  }
  shell_.OpenURL(url);
}

void Device::Share(const ShareRequest& request) {
  shell_.Share(request);
}

std::optional<std::string> Device::ReadFile(const std::filesystem::path& path) const {
  auto bytes = ReadWholeFile(path);
  if (!bytes) Log::Write("Cannot read file " + path.string());
  return bytes;
}

bool Device::WriteFile(const std::filesystem::path& path, std::string_view bytes) const {
  // Beside the target, so that the rename stays within one folder.
  auto temp = path;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return WriteFailed(path, LastError());
  auto error = WriteAndSync(fd, bytes);
  // close runs even after a failed write, but its error is kept only when there was no earlier
  // one.
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error) {
    if (::rename(temp.c_str(), path.c_str()) == 0) return true;
    // Saved before unlink can change errno.
    error = LastError();
  }
  ::unlink(temp.c_str());
  return WriteFailed(path, error);
}

std::optional<std::string> Device::Fetch(const std::string& url) const {
  const auto scheme = SchemeOf(url);
  if (!scheme) return ReadFile(url);
  if (*scheme != "file") {
    Log::Write("Fetch refused, no network access: " + url);
    return std::nullopt;
  }
  const auto path = DecodePercentEscapes(std::string_view(url).substr(scheme->size() + 3));
  if (!path) {
    Log::Write("Malformed file URL: " + url);
    return std::nullopt;
  }
  return ReadFile(*path);
}

}  // namespace m3
