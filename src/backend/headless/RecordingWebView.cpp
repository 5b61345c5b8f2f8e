/*
 * Stores what Init hands over and lets a test play the page's part by calling the stored callbacks
 * directly, on the test's own thread.
 */
#include "backend/headless/RecordingWebView.h"

#include "platform/GameObject.h"

namespace m3 {

void RecordingWebView::Init(WebViewCallbacks callbacks, bool transparent, std::string userAgent,
                            bool modernEngine) {
  initialised = true;
  callbacks_ = std::move(callbacks);
  this->transparent = transparent;
  this->userAgent = std::move(userAgent);
  this->modernEngine = modernEngine;
}

// An unset callback is skipped, so a test may answer before Init or when the game listens to
// nothing.
void RecordingWebView::Loaded(const std::string& url) const {
  if (callbacks_.loaded) callbacks_.loaded(url);
}

void RecordingWebView::Error(const std::string& error) const {
  if (callbacks_.error) callbacks_.error(error);
}

void RecordingWebView::Message(const std::string& message) const {
  if (callbacks_.message) callbacks_.message(message);
}

WebView& RecordingWebViews::AddTo(GameObject& object) {
  auto& view = object.AddComponent<RecordingWebView>();
  made.push_back(&view);
  return view;
}

}  // namespace m3
