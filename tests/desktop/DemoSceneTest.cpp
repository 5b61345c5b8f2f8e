/*
 * Checks the demo scene in a test world: its board and camera, its colour pattern, and its button.
 * The fixture paints the sprites, sets the screen size, registers and loads the scene, then runs
 * three frames before each test. Expected colours come from DemoScene::PieceColour, given a
 * column, a row and a number of presses, and are compared with the sprite names of the pieces
 * found by tag.
 */
#include <gtest/gtest.h>

#include "art/ArtKit.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Label.h"
#include "scene/DemoScene.h"
#include "support/TestWorld.h"

namespace m3 {
namespace {

class DemoSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    PaintArtKit(sprites_, 48);
    world().SetScreenSize({540, 960});
    DemoScene::Register(world(), sprites_);
    world().LoadScene(DemoScene::kName);
    test_.RunFrames(3);
  }

  World& world() { return test_.world(); }

  // The pieces in the order they were made: row by row from the bottom.
  std::vector<const SpriteRenderer*> Pieces() {
    // Tests index this list as row * kColumns + column, so it relies on the search returning the
    // pieces in creation order. With nine columns, the piece at column 2, row 1 is number 11.
    std::vector<const SpriteRenderer*> pieces;
    for (GameObject* piece : world().FindGameObjectsWithTag("Item"))
      pieces.push_back(piece->GetComponent<SpriteRenderer>());
    return pieces;
  }

  // Members are destroyed in reverse order, so the world in test_ goes before the sprites handed
  // to its scene.
  SpriteLibrary sprites_;
  test::TestWorld test_;
};

TEST_F(DemoSceneTest, ShowsTheBoardThroughTheMainCamera) {
  const Camera* camera = Camera::Main(world());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->background, DemoScene::kBackground);
  const auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 81u);
  EXPECT_EQ(pieces[0]->spriteName(), art::PieceSprite(DemoScene::PieceColour(0, 0)));
  // The middle cell is in the middle of the screen, a little below its centre.
  const Vector2 middle = world().WorldToScreen(DemoScene::CellPosition(4, 4));
  // The screen is 540 by 960, so its centre is at 270, 480. A greater y lies lower on the screen.
  EXPECT_NEAR(middle.x, 270, 0.5f);
  EXPECT_GT(middle.y, 480);
  EXPECT_EQ(test_.log().lines(), std::vector<std::string>{});
}

// Comparing each cell only with the next column and the next row covers every adjacent pair once.
// The bounds checks leave out the neighbours that the last column and row lack.
TEST_F(DemoSceneTest, NoTwoNeighboursShareAColour) {
  for (int presses = 0; presses < art::kPieceColours; ++presses) {
    for (int row = 0; row < DemoScene::kRows; ++row) {
      for (int column = 0; column < DemoScene::kColumns; ++column) {
        const int colour = DemoScene::PieceColour(column, row, presses);
        if (column + 1 < DemoScene::kColumns) {
          EXPECT_NE(colour, DemoScene::PieceColour(column + 1, row, presses));
        }
        if (row + 1 < DemoScene::kRows) {
          EXPECT_NE(colour, DemoScene::PieceColour(column, row + 1, presses));
        }
      }
    }
  }
}

TEST_F(DemoSceneTest, TheButtonTurnsEveryPieceToTheNextColour) {
  GameObject* button = world().Find("Button");
  ASSERT_NE(button, nullptr);
  test_.Tap(button->transform().position());

  // The list is gathered after the tap, so it holds the pieces as they are once the press has been
  // handled.
  const auto pieces = Pieces();
  for (int row = 0; row < DemoScene::kRows; ++row) {
    for (int column = 0; column < DemoScene::kColumns; ++column) {
      EXPECT_EQ(pieces[row * DemoScene::kColumns + column]->spriteName(),
                art::PieceSprite(DemoScene::PieceColour(column, row, 1)));
    }
  }
  EXPECT_EQ(world().Find("Presses Value")->GetComponent<Label>()->text, "1");
}

// The tap lands on the middle cell. Both the first piece and the counter must still be as they
// were with no presses.
TEST_F(DemoSceneTest, ATapOnTheBoardPressesNothing) {
  test_.Tap(DemoScene::CellPosition(4, 4));
  EXPECT_EQ(Pieces()[0]->spriteName(), art::PieceSprite(DemoScene::PieceColour(0, 0)));
  EXPECT_EQ(world().Find("Presses Value")->GetComponent<Label>()->text, "0");
}

}  // namespace
}  // namespace m3
