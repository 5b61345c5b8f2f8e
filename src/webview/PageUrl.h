#pragma once

#include <string>
#include <string_view>

namespace m3 {

// An address a page names (a link, a picture) made absolute against the page's own address: one
// with a scheme stays as it is, "/x" keeps the base's scheme, anything else is taken from the
// base's folder.
std::string ResolvePageUrl(std::string_view base, std::string_view reference);

// The scheme of an address in lower case ("http", "file", "javascript"), empty without one.
std::string SchemeOfUrl(std::string_view url);

}  // namespace m3
