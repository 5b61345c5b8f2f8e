#pragma once

namespace m3 {

// The engine's own defaults for the HTML elements our pages use (litehtml ships none).
extern const char* const kDefaultPageStyle;

}  // namespace m3
