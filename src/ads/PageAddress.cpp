#include "ads/PageAddress.h"

namespace m3 {

namespace {

constexpr std::string_view kPageExtension = ".html";

}  // namespace

bool IsWebAddress(std::string_view setting) {
  return setting.starts_with("http");
}

std::string SpacesAsPercent20(std::string_view address) {
  std::string written;
  written.reserve(address.size());
  for (const char c : address) {
    if (c == ' ')
      written += "%20";
    else
      written += c;
  }
  return written;
}

std::optional<std::string> ShippedPageNameProblem(std::string_view name) {
  if (name.empty()) return "it is empty";
  if (name.find_first_of("/\\") != std::string_view::npos) return "it holds a path separator";
  if (name.find("..") != std::string_view::npos) return "it holds \"..\"";
  if (name.find(':') != std::string_view::npos) return "it holds a drive or scheme";
  if (std::filesystem::path(name).is_absolute()) return "it is an absolute path";
  if (!name.ends_with(kPageExtension)) return "it does not end in .html";
  return std::nullopt;
}

std::string ShippedFileName(std::string_view pageName, std::string_view extension) {
  std::string name(pageName);
  if (const auto at = name.rfind(kPageExtension); at != std::string::npos)
    name.replace(at, kPageExtension.size(), extension);
  return name;
}

}  // namespace m3
