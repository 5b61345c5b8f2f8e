/*
 * Helpers that create interface objects and set up their components in one call. AddRect does the
 * placing for labels, images and buttons: AddLabel and AddImage put their component on its object,
 * and AddButton builds on an image with a label as its child. The component helpers return the
 * component, so callers can adjust what is not a parameter, such as wrapping or raycasts.
 */
#include "scene/UiParts.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace m3 {

GameObject& AddRect(World& world, std::string name, GameObject& parent, Vector2 anchor,
                    Vector2 position, Vector2 size) {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  auto& rect = object.AddComponent<RectTransform>();
  // Both anchors are the same point, so the size delta is the element's whole size.
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

GameObject& AddFullRect(World& world, std::string name, GameObject& parent) {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  auto& rect = object.AddComponent<RectTransform>();
  // The anchors span the parent, so the size delta is only what is added to that span; zero makes
  // the element follow the parent's size.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  return object;
}

Label& AddLabel(World& world, std::string name, GameObject& parent, Vector2 anchor,
                Vector2 position, Vector2 size, std::string text, float fontSize, Color color) {
  auto& label =
      AddRect(world, std::move(name), parent, anchor, position, size).AddComponent<Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

UiImage& AddImage(World& world, std::string name, GameObject& parent, Vector2 anchor,
                  Vector2 position, Vector2 size, SpriteRef sprite) {
  auto& image =
      AddRect(world, std::move(name), parent, anchor, position, size).AddComponent<UiImage>();
  image.sprite = std::move(sprite);
  return image;
}

Button& AddButton(World& world, std::string name, GameObject& parent, Vector2 anchor,
                  Vector2 position, Vector2 size, SpriteRef sprite, std::string caption,
                  float captionSize, std::function<void()> onClick) {
  // The image and the button share one object, and the caption is its child.
  UiImage& image = AddImage(world, std::move(name), parent, anchor, position, size, sprite);
  GameObject& object = image.gameObject();
  auto& button = object.AddComponent<Button>();
  button.onClick.AddListener(std::move(onClick));
  // The caption box leaves a margin and sits 4 units above the middle: a 340 x 130 button gets a
  // 300 x 100 box, with 11 units free above and 19 below.
  Label& text = AddLabel(world, "Caption", object, ui::kMiddle, {0, 4}, {size.x - 40, size.y - 30},
                         std::move(caption), captionSize, Color::White());
  text.outlineColor = ui::kInk;
  return button;
}

GameObject& AddCanvas(World& world, std::string name, GameObject* parent, int sortingOrder) {
  GameObject& object = world.CreateObject(std::move(name), parent);
  auto& canvas = object.AddComponent<Canvas>();
  // Set alike for every canvas made here, so sizes and offsets mean the same on each of them.
  canvas.referenceResolution = {1080, 1920};
  canvas.matchWidthOrHeight = 0;
  canvas.sortingOrder = sortingOrder;
  return object;
}

}  // namespace m3
