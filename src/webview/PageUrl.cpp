/*
 * Reads schemes and joins addresses as plain text. ResolvePageUrl tries the cases in order: an
 * empty reference, one with a scheme, one from the root, one from the base's folder. Parts such as
 * ".." are copied as they stand.
 */
#include "webview/PageUrl.h"

#include <cctype>

namespace m3 {

std::string SchemeOfUrl(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  // A character no scheme may hold means the colon belongs to something else, as in "a/b:c".
  for (const char c : url.substr(0, colon)) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(u));
  }
  if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return {};
  // "C:" would read as a scheme of one letter; addresses here never have one.
  return scheme.size() > 1 ? scheme : std::string{};
}

std::string ResolvePageUrl(std::string_view base, std::string_view reference) {
  if (reference.empty()) return std::string(base);
  if (!SchemeOfUrl(reference).empty()) return std::string(reference);
  if (reference.front() == '/') {
    const size_t schemeEnd = base.find("://");
    if (schemeEnd == std::string_view::npos) return std::string(reference);
    // file:///a/b → file:// + /x; http://host/a → http://host + /x
    const size_t pathStart = base.find('/', schemeEnd + 3);
    return std::string(
               base.substr(0, pathStart == std::string_view::npos ? base.size() : pathStart)) +
           std::string(reference);
  }
  const size_t slash = base.rfind('/');
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view{} : base.substr(0, slash + 1);
  return std::string(folder) + std::string(reference);
}

}  // namespace m3
