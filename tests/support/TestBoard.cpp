#include "support/TestBoard.h"

#include <gtest/gtest.h>

#include "art/SoundKit.h"
#include "board/LevelFile.h"
#include "scene/LevelController.h"
#include "scene/SoundBank.h"
#include "sound/SoundBase.h"
#include "support/TestArt.h"

namespace m3::test {

namespace {

// Synthesised once, like the art.
const SoundKit& Sounds() {
  static const SoundKit kit;
  return kit;
}

}  // namespace

std::string LevelText(std::initializer_list<std::string_view> gridRows) {
  const std::string_view first = *gridRows.begin();
  size_t columns = 0;
  for (size_t at = 0; at < first.size(); ++at) {
    if (first[at] != ' ' && (at == 0 || first[at - 1] == ' ')) ++columns;
  }
  std::string text =
      "SIZE " + std::to_string(columns) + "/" + std::to_string(gridRows.size()) + "\n";
  for (std::string_view row : gridRows) {
    text += row;
    text += '\n';
  }
  return text;
}

// The game has one world; tests may hold several, so each board takes over the single instances.
Services TestBoard::WithStore(Services services, FreshStore& fresh) {
  if (!services.store) services.store = &fresh.store();
  return services;
}

TestBoard::TestBoard(Services services)
    : test_(TestWorld::kSeed, WithStore(services, store_)),
      board_(&CreateLevelController(world(), test::PaintedArt())) {
  SoundBase::Instance = nullptr;
  CreateSoundBase(world(), Sounds());
  // The controller opens on the map, which hides the board root; the tests play on the board.
  test_.RunFrames(1);
  board_->GameField->SetActive(true);
}

TestBoard::~TestBoard() {
  LevelManager::THIS = nullptr;
}

void TestBoard::Build(std::string_view levelText, bool withOutline) {
  const LevelFile file = ParseLevelFile(levelText);
  ASSERT_FALSE(file.HasProblems()) << levelText;
  ASSERT_TRUE(ApplyLevelFile(file, *board_));
  board_->GenerateLevel();
  if (withOutline) board_->GenerateOutline();
}

}  // namespace m3::test
