/*
 * Checks level files in two passes: the paths given are first spread out into one flat list of
 * files, then the files are read, reported and counted one by one. A problem does not stop the
 * run, so a single call reports on the whole list, and the exit code is worked out at the end from
 * the counters and the `failed` flag.
 */
#include "app/CheckCommand.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "board/LevelRanges.h"
#include "platform/Device.h"

namespace m3 {

namespace {

namespace fs = std::filesystem;

// "2.txt" before "10.txt": numeric names by value, then the rest by name.
bool InLevelOrder(const fs::path& a, const fs::path& b) {
  const auto key = [](const fs::path& path) {
    const std::string stem = path.stem().string();
    const bool numeric = !stem.empty() && std::all_of(stem.begin(), stem.end(),
                                                      [](char c) { return c >= '0' && c <= '9'; });
    // Tuples compare from the left: false sorts before true, so numeric names lead, then the
    // shorter number, then the name. "2" has size 1 and "10" size 2, so 2 comes first; no number
    // is converted, so a long one cannot overflow.
    return std::tuple(!numeric, numeric ? stem.size() : 0, path.filename().string());
  };
  return key(a) < key(b);
}

// A folder's level files; empty when it has none or cannot be listed.
std::vector<fs::path> LevelFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".txt" && it->is_regular_file(error)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(), InLevelOrder);
  return files;
}

}  // namespace

int RunLevelCheck(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err) {
  if (paths.empty()) {
    err << "check: name the level files or folders to check\n";
    return 2;
  }
  bool failed = false;
  std::vector<fs::path> files;
  for (const std::string& path : paths) {
    std::error_code error;
    // A path that does not exist is no directory either, so it joins the list as a file and is
    // judged when it is read.
    if (!fs::is_directory(path, error)) {
      files.emplace_back(path);
      continue;
    }
    const std::vector<fs::path> found = LevelFilesIn(path);
    if (found.empty()) {
      err << FormatLevelProblem(path, {0, "no level files (*.txt) in this folder"}) << '\n';
      // An empty folder adds no file and so moves no counter; this flag is what makes the exit
      // code 1.
      failed = true;
    }
    files.insert(files.end(), found.begin(), found.end());
  }

  int good = 0;
  int malformed = 0;
  int unreadable = 0;
  for (const fs::path& file : files) {
    const FileRead read = ReadFileUpTo(file, kLargestLevelFile);
    const LevelFile level = ReadLevelFile(read);
    const bool readable = read.outcome != FileRead::Outcome::Unreadable;
    for (const std::string& line : FormatLevelProblems(file.string(), level.problems))
      (readable ? out : err) << line << '\n';
    // Unreadable is tested first, so a file lands in just one counter and the three add up to
    // files.size().
    ++(!readable ? unreadable : level.HasProblems() ? malformed : good);
  }

  out << "checked " << files.size() << (files.size() == 1 ? " file: " : " files: ") << good
      << " good, " << malformed << " malformed";
  if (unreadable > 0) out << ", " << unreadable << " unreadable";
  out << '\n';
  return failed || malformed > 0 || unreadable > 0 ? 1 : 0;
}

}  // namespace m3
