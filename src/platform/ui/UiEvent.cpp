/*
 * Keeps the log and format headers out of the UiEvent template's header.
 */
#include "platform/ui/UiEvent.h"

#include <fmt/format.h>

#include "platform/Log.h"

namespace m3 {

void LogListenerFailure(const std::exception& error) {
  Log::Write(fmt::format("UI listener ended by an exception: {}", error.what()));
}

}  // namespace m3
