#pragma once

#include <functional>
#include <string>

#include "platform/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace m3 {

class Button;
class GameObject;
class Label;
class UiImage;
class World;

// Interface pieces laid out in canvas units: `anchor` is the point of the parent the element is
// placed from, `position` its offset from there.
GameObject& AddRect(World& world, std::string name, GameObject& parent, Vector2 anchor,
                    Vector2 position, Vector2 size);
// Stretched over the whole parent.
GameObject& AddFullRect(World& world, std::string name, GameObject& parent);
Label& AddLabel(World& world, std::string name, GameObject& parent, Vector2 anchor,
                Vector2 position, Vector2 size, std::string text, float fontSize, Color color);
UiImage& AddImage(World& world, std::string name, GameObject& parent, Vector2 anchor,
                  Vector2 position, Vector2 size, SpriteRef sprite);
// A sprite button with a centred caption.
Button& AddButton(World& world, std::string name, GameObject& parent, Vector2 anchor,
                  Vector2 position, Vector2 size, SpriteRef sprite, std::string caption,
                  float captionSize, std::function<void()> onClick);
// A screen canvas for the 1080 x 1920 reference, drawn above canvases of lower order.
GameObject& AddCanvas(World& world, std::string name, GameObject* parent, int sortingOrder);

namespace ui {

inline constexpr Vector2 kTop{0.5f, 1};
inline constexpr Vector2 kMiddle{0.5f, 0.5f};
inline constexpr Vector2 kBottom{0.5f, 0};
inline constexpr Vector2 kTopLeft{0, 1};
inline constexpr Vector2 kTopRight{1, 1};

inline constexpr Color kInk = Color::FromBytes(46, 24, 84);
inline constexpr Color kSoft = Color::FromBytes(196, 186, 240);
inline constexpr Color kGold = Color::FromBytes(255, 214, 102);

}  // namespace ui

}  // namespace m3
