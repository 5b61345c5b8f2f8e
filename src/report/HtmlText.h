#pragma once

#include <string>
#include <string_view>

namespace m3 {

// Text made safe to stand in an HTML or SVG page, in an element or a quoted attribute.
std::string EscapeHtml(std::string_view text);

}  // namespace m3
