#pragma once

#include "platform/Ref.h"
#include "platform/World.h"

namespace m3 {

// For the game's single instances that live across scene loads: the first copy becomes
// `instance` and survives loads; a later copy destroys its own object. True for the copy kept.
template <class T>
bool KeepSingleInstance(T& self, Ref<T>& instance) {
  if (instance && instance.get() != &self) {
    self.world().Destroy(&self.gameObject());
    return false;
  }
  instance = &self;
  self.world().DontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace m3
