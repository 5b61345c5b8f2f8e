#include "ads/WebViewScreen.h"

#include <fmt/format.h>

#include "ads/PageAddress.h"
#include "names/SceneNames.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace m3 {

namespace {

// The picture first, so the page finds it beside itself when it loads.
constexpr const char* kCopiedExtensions[] = {".jpg", ".html"};

}  // namespace

void WebViewScreen::SetPageVisible(bool visible) {
  if (webViewObject) webViewObject->SetVisibility(visible);
}

void WebViewScreen::LoadPage() {
  WebViews* views = world().services().webViews;
  if (!views) return;
  GameObject& object = world().CreateObject(kWebViewObject, &gameObject());
  WebView& view = views->AddTo(object);
  webViewObject = &view;
  view.Init(
      {.message = [](const std::string& text) { Log::Write(fmt::format("CallFromJS[{}]", text)); },
       .error = [](const std::string& text) { Log::Write(fmt::format("CallOnError[{}]", text)); },
       .loaded =
           [](const std::string& text) { Log::Write(fmt::format("CallOnLoaded[{}]", text)); }},
      false, kUserAgent, true);
  if (LogsPopupStart()) Log::Write("on start Url in popup webview");
  view.SetMargins(Margins(static_cast<int>(world().screenSize().y)));
  if (VisibleAfterStart()) view.SetVisibility(true);

  const std::string& setting = PageSetting();
  if (IsWebAddress(setting)) {
    view.LoadURL(SpacesAsPercent20(setting));
    return;
  }
  const std::string address = CopyShippedPage(setting);
  if (!address.empty()) view.LoadURL(address);
}

std::string WebViewScreen::CopyShippedPage(const std::string& name) const {
  if (const auto problem = ShippedPageNameProblem(name)) {
    Log::Write(fmt::format("HTML - page \"{}\" refused: {}", name, *problem));
    return {};
  }
  const Device& device = world().device();
  std::string target;
  for (const char* extension : kCopiedExtensions) {
    const std::string file = ShippedFileName(name, extension);
    const std::string source = (device.streamingAssetsPath() / file).string();
    target = (device.persistentDataPath() / file).string();
    // On a phone the shipped folder is itself an address; here it is a plain folder.
    const auto bytes =
        source.find("://") != std::string::npos ? device.Fetch(source) : device.ReadFile(source);
    // A shipped file that is missing is a packaging fault; the page then reports its own error.
    if (bytes) device.WriteFile(target, *bytes);
  }
  return SpacesAsPercent20(fmt::format("file://{}", target));
}

}  // namespace m3
