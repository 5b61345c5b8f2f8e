/*
 * Appends each request to its list, so repeats stay and order holds.
 */
#include "backend/headless/RecordingShell.h"

namespace m3 {

void RecordingShell::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
}

void RecordingShell::Share(const ShareRequest& request) {
  shares_.push_back(request);
}

}  // namespace m3
