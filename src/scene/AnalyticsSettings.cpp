#include "scene/AnalyticsSettings.h"

#include "art/ArtKit.h"
#include "menus/AnalyticsSwitch.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "scene/UiParts.h"

namespace m3 {

void AddAnalyticsSwitch(World& world, const SpriteLibrary& sprites, GameObject& panel,
                        Vector2 position) {
  const Vector2 size{640, 130};
  Button& button = AddButton(world, kAnalyticsSwitch, panel, ui::kMiddle, position, size,
                             sprites.Find(art::kButton), "Analytics", 48, [] {});
  // Where the sound and music switches have theirs: at the button's right end.
  GameObject& off = AddImage(world, kAnalyticsOffMarker, button.gameObject(), ui::kMiddle,
                             {size.x / 2 - 40, 30}, {70, 70}, sprites.Find(art::kLock))
                        .gameObject();
  auto& toggle = button.gameObject().AddComponent<AnalyticsSwitch>();
  toggle.offMarker = &off;
  button.onClick.AddListener([toggle = Ref<AnalyticsSwitch>(&toggle)] {
    if (toggle) toggle->Toggle();
  });
}

}  // namespace m3
