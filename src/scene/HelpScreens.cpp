/*
 * Sets up the help texts on a canvas: four demo screens, a hint panel and a hint arrow. The demo
 * screens are only registered as templates, and the controller gets their names and a parent to
 * put them under. The panel and the arrow are built at once but hidden, and the controller gets
 * the objects themselves. One function fills every panel, so they differ only in size, text and
 * what their OK button calls.
 */
#include "scene/HelpScreens.h"

#include <string>

#include "art/ArtKit.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "play/LevelManager.h"
#include "scene/UiParts.h"

namespace m3 {

namespace {

using ui::kMiddle;

constexpr const char* kSwapHelp =
    "Swap two neighbouring pieces to line up three or more of one colour.";
constexpr const char* kSpecialHelp =
    "Line up four for a striped piece, five for a colour bomb. Swap two specials together!";
constexpr const char* kHintHelp = "Stuck? Watch the arrow: it points at a good move.";

// The layout follows from `size`: 900 by 480 gives a text area of 780 by 280 and a button centred
// at -140, which is 100 above the lower edge. A size must stay well above 120 by 200 to leave room
// for the text.
void AddHelpPanel(World& world, const SpriteLibrary& sprites, GameObject& root, Vector2 size,
                  const char* text, std::function<void()> onOk) {
  AddImage(world, "Image", root, kMiddle, {0, 0}, size, sprites.Find(art::kPanel));
  Label& label = AddLabel(world, "Text", root, kMiddle, {0, 50}, {size.x - 120, size.y - 200}, text,
                          50, Color::White());
  label.wrap = true;
  label.outlineColor = ui::kInk;
  AddButton(world, kOkButton, root, kMiddle, {0, -size.y / 2 + 100}, {320, 120},
            sprites.Find(art::kButton), "OK", 48, std::move(onOk));
}

// A demo screen; its button closes it as the boost buttons do.
TemplateFactory DemoScreen(const SpriteLibrary& sprites, const char* text, Vector2 size) {
  // Only the pointer to the text is captured, which is enough because the callers pass string
  // literals that last as long as the program.
  return [&sprites, text, size](GameObject& root) {
    root.AddComponent<RectTransform>().SetSizeDelta(size);
    AddHelpPanel(root.world(), sprites, root, size, text, [] {
      // The controller is looked up at the click, so the button does nothing when there is none.
      if (LevelManager::THIS) LevelManager::THIS->HideDemoInstruction();
    });
  };
}

}  // namespace

void AddHelpScreens(World& world, const SpriteLibrary& sprites, LevelManager& controller,
                    GameObject& canvas) {
  const Vector2 small{900, 480};
  const Vector2 large{900, 560};
  Templates& templates = world.templates();
  templates.Register(kLevel1DemoSmall, DemoScreen(sprites, kSwapHelp, small));
  templates.Register(kLevel1DemoLarge, DemoScreen(sprites, kSwapHelp, large));
  templates.Register(kLevel2DemoSmall, DemoScreen(sprites, kSpecialHelp, small));
  templates.Register(kLevel2DemoLarge, DemoScreen(sprites, kSpecialHelp, large));
  // The names must match those registered above, as they are all the controller gets for these
  // screens.
  controller.Level1DemoSmall = kLevel1DemoSmall;
  controller.Level1DemoLarge = kLevel1DemoLarge;
  controller.Level2DemoSmall = kLevel2DemoSmall;
  controller.Level2DemoLarge = kLevel2DemoLarge;
  controller.HelpCanParent = &AddFullRect(world, "HelpScreens", canvas);

  GameObject& instruction = AddRect(world, "InstructionPanel", canvas, kMiddle, {0, 80}, small);
  // This panel closes through HideBombInstruction, not through the call the demo screens use.
  AddHelpPanel(world, sprites, instruction, small, kHintHelp, [] {
    if (LevelManager::THIS) LevelManager::THIS->HideBombInstruction();
  });
  instruction.SetActive(false);
  controller.InstructionPanel = &instruction;

  // The hint swings it from the middle towards the right.
  Label& arrow =
      AddLabel(world, "HintArrow", canvas, kMiddle, {0, 560}, {160, 160}, "\u25B6", 120, ui::kGold);
  arrow.outlineColor = ui::kInk;
  arrow.gameObject().SetActive(false);
  // The controller gets the arrow's object and not its label, so it can show and move the whole
  // arrow.
  controller.hintArrow = &arrow.gameObject();
}

}  // namespace m3
