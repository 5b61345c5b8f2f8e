#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/TestWorld.h"

namespace m3::test {

// Where a rectangle goes in its parent.
struct Layout {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position;
  Vector2 size{100, 100};
};

// Anchored at the parent's centre, around its own.
inline Layout Centred(Vector2 size, Vector2 position = {}) {
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// A headless world with a screen of its own size, and helpers to build interface objects.
class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(Vector2 screen = {1080, 1920}) { t.world().SetScreenSize(screen); }

  Canvas& AddCanvas(const std::string& name, int sortingOrder = 0) {
    auto& canvas = t.Create(name).AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
  }

  RectTransform& AddRect(const std::string& name, Component& parent, const Layout& layout = {}) {
    auto& rect = t.Create(name, &parent.gameObject()).AddComponent<RectTransform>();
    rect.SetAnchors(layout.anchorMin, layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.size);
    rect.SetAnchoredPosition(layout.position);
    return rect;
  }

  // A plain rectangle in a colour.
  UiImage& AddImage(const std::string& name, Component& parent, const Layout& layout = {}) {
    return AddRect(name, parent, layout).gameObject().AddComponent<UiImage>();
  }

  // Press in one frame, release in the next, at a screen point.
  void TapScreen(Vector2 point) {
    t.runtime().PointerDown(point);
    t.RunFrames(1);
    t.runtime().PointerUp(point);
    t.RunFrames(1);
  }

  TestWorld t;
};

}  // namespace m3::test
