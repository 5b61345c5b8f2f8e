/*
 * Puts the first picture on the object's image at each enable while a level manager exists.
 */
#include "play/Background.h"

#include "platform/GameObject.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"

namespace m3 {

void Background::OnEnable() {
  if (!LevelManager::THIS || pictures.empty()) return;
  if (auto* image = gameObject().GetComponent<UiImage>()) image->sprite = pictures.front();
}

}  // namespace m3
