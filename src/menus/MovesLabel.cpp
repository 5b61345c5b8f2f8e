/*
 * Picks the limit's icon anew at each showing, so it follows the current level; with too few
 * sprites the old picture stays.
 */
#include "menus/MovesLabel.h"

#include "platform/GameObject.h"
#include "platform/ui/UiImage.h"
#include "play/LevelManager.h"

namespace m3 {

void MovesLabel::OnEnable() {
  const LevelManager* level = LevelManager::THIS.get();
  auto* image = gameObject().GetComponent<UiImage>();
  if (!level || !image) return;
  const size_t entry = level->limitType == LIMIT::TIME ? 1 : 0;
  if (entry < sprites.size()) image->sprite = sprites[entry];
}

}  // namespace m3
