/*
 * Passes an attempt's start and result to the analytics sender, and sends nothing when there is
 * none.
 */
#include "analytics/AnalyticsIntegration.h"
#include "play/LevelManager.h"

namespace m3 {

void LevelManager::ReportLevelStart() {
  // Reset before the sender is looked up, so the count restarts even without analytics.
  boostsUsed = 0;
  if (AnalyticsIntegration::instance) AnalyticsIntegration::instance->LevelStart(currentLevel);
}

void LevelManager::ReportLevelResult(bool won) {
  AnalyticsIntegration* sender = AnalyticsIntegration::instance.get();
  if (!sender) return;
  const LevelFigures figures{.stars = stars, .movesUsed = moveID, .boostsUsed = boostsUsed};
  if (won)
    sender->LevelComplete(currentLevel, Score, figures);
  else
    sender->LevelFailed(currentLevel, Score, figures);
}

}  // namespace m3
