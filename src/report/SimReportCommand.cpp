/*
 * Runs the sim-report command: checks the arguments, reads every folder, builds the page in memory
 * and writes it in one go. Output starts only after all the reads have succeeded, so a bad folder
 * leaves an existing report untouched. The order of the arguments carries through to the sims, and
 * the first one also decides where the report goes.
 */
#include "report/SimReportCommand.h"

#include <filesystem>
#include <fstream>

#include "report/ReportPage.h"
#include "report/SimFile.h"

namespace m3 {

namespace {

// Written beside the report and renamed over it, so a report that cannot be written whole
// leaves the one before it as it was.
bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path partial = path;
  partial += ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes what is still buffered, so a full disk shows in the stream's state before
    // the rename, not after it.
    file.close();
    if (!file) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (!error) return true;
  std::filesystem::remove(partial, error);
  return false;
}

}  // namespace

int RunSimReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // All arguments are checked before any folder is read, so a flag in last place still gives a
  // usage error.
  for (const std::string& arg : args) {
    if (arg.starts_with("-")) {
      err << "match3-cli sim-report: unknown flag '" << arg << "'\n";
      return 2;
    }
  }
  if (args.empty()) {
    err << "match3-cli sim-report: name at least one folder holding a sim.json\n";
    return 2;
  }
  std::vector<SimResults> sims;
  for (const std::string& folder : args) {
    std::string error;
    if (!ReadSimFolder(folder, sims.emplace_back(), error)) {
      err << error << '\n';
      return 1;
    }
  }
  const std::filesystem::path report = std::filesystem::path(args.front()) / "report.html";
  if (!WriteWhole(report, ReportHtml(ReportData(std::move(sims))))) {
    err << report.string() << ": cannot be written\n";
    return 1;
  }
  out << "wrote " << report.string() << '\n';
  return 0;
}

}  // namespace m3
