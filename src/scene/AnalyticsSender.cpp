#include "scene/AnalyticsSender.h"

#include <optional>

#include "analytics/AnalyticsIntegration.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "play/LevelManager.h"

namespace m3 {

void AddAnalytics(World& world) {
  auto& sender = world.CreateObject("AnalyticsIntegration").AddComponent<AnalyticsIntegration>();
  sender.currentLevel = []() -> std::optional<int> {
    const LevelManager* level = LevelManager::THIS.get();
    if (!level || level->gameStatus() == GameState::Map) return std::nullopt;
    return level->currentLevel;
  };
}

}  // namespace m3
