#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Sprite.h"

namespace m3 {

class UiImage;

// A picture-book: one picture at a time, paged forward and back; each opening starts at the first.
class Tutorial : public Component {
 public:
  std::vector<SpriteRef> sprites;  // the pictures in order
  Ref<UiImage> image;              // where the current one shows
  int i = 0;

  void Next();
  void Back();

 protected:
  void OnEnable() override;

 private:
  void ShowCurrent();
};

}  // namespace m3
