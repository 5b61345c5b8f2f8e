/*
 * Writes a live value into the label on the same object every frame, choosing it by the object's
 * name. Update first handles the values that need no level, then stops if there is no
 * LevelManager, and last handles the limit and the goals. ShowLimit also sets the colours and
 * plays the warning sounds; lastTime and alert keep those sounds from starting again on every
 * frame.
 */
#include "menus/Counter_.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/ui/Label.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

constexpr Color kNormalOutline{0.5803922f, 0.23921569f, 0.37254903f, 1};
constexpr Color kWarningText{0.84705883f, 0, 0, 1};
constexpr float kTimeScale = 0.68f;  // "mm:ss" is wider than a move count
constexpr int kWarningSeconds = 30;
constexpr double kTimeOutRepeat = 30;
constexpr int kWarningMoves = 5;
constexpr float kIngredientFontSize = 130;

// At least two digits, the sign in front.
std::string TwoDigits(int value) {
  // The sign is written apart because a width of two would count it: -5 gives "-05" and 7 gives
  // "07".
  return fmt::format("{}{:02}", value < 0 ? "-" : "", std::abs(value));
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search goes on after the inserted text. ShowGoalText replaces "Get" with a text that
  // itself contains "Get", which would otherwise be found again without end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// Each time the label is shown the sounds are armed afresh.
void Counter_::OnEnable() {
  lastTime = 0;
  alert = false;
}

void Counter_::Start() {
  txt = gameObject().GetComponent<Label>();
}

void Counter_::Update() {
  // Start finds the label; an object without one is left alone.
  if (!txt) return;
  const std::string& name = gameObject().name();
  // The score is static and the rest of these live in the store: no level needed.
  const Store& store = world().store();
  if (name == kScoreLabel) {
    txt->text = std::to_string(LevelManager::Score);
  } else if (name == kBestScoreLabel) {
    const int level = store.GetInt("OpenLevel");
    txt->text = fmt::format("Best score:{}", store.GetInt(InitScript::GetScoreKey(level)));
  } else if (name == kLevelLabel) {
    txt->text = fmt::format("Level - {}", store.GetInt("OpenLevel"));
  } else if (name == kLevelGameLabel) {
    txt->text = std::to_string(store.GetInt("OpenLevel"));
  } else if (name == kGemsLabel) {
    txt->text = std::to_string(InitScript::Gems);
  } else if (name == kCoinsLabel) {
    txt->text = std::to_string(InitScript::Coins);
  } else if (name == kLifesLabel) {
    if (InitScript* progress = InitScript::Instance.get())
      txt->text = std::to_string(progress->GetLife());
  }

  const LevelManager* level = LevelManager::THIS.get();
  if (!level) return;
  if (name == kLimitLabel) {
    ShowLimit(*level);
  } else if (name == kTargetBlocksLabel) {
    txt->text = std::to_string(level->TargetBlocks());
  } else if (name == kTargetIngr1Label) {
    txt->text = std::to_string(level->ingrCountTarget[0]);
  } else if (name == kTargetIngr2Label) {
    txt->text = std::to_string(level->ingrCountTarget[1]);
  } else if (name == kTargetScoreLabel) {
    // The target score is the score of the first star.
    txt->text = std::to_string(level->star1);
  } else if (name == kTargetDescriptionLabel) {
    ShowGoalText(*level);
  }
}

void Counter_::ShowLimit(const LevelManager& level) {
  if (level.limitType == LIMIT::TIME) {
    // A limit of 125 seconds gives 2 minutes and 5 seconds, shown as "02:05".
    const int minutes = static_cast<int>(std::floor(level.Limit / 60.0));
    const int seconds = static_cast<int>(std::floor(level.Limit - 60.0 * minutes));
    txt->text = fmt::format("{}:{}", TwoDigits(minutes), TwoDigits(seconds));
    transform().SetLocalScale({kTimeScale, kTimeScale, kTimeScale});
    // The warning needs both 30 seconds or less and a level in play, so a paused or finished level
    // shows normal colours.
    if (level.Limit > kWarningSeconds || level.gameStatus() != GameState::Playing) {
      SetWarning(false);
      return;
    }
    SetWarning(true);
    const double now = world().time().time;
    // The sound repeats only after more than 30 seconds: played at 100, it stays silent until the
    // clock has passed 130.
    if (now > lastTime + kTimeOutRepeat) {
      lastTime = static_cast<float>(now);
      SoundBase::Play(&SoundBase::timeOut);
    }
    return;
  }

  txt->text = std::to_string(level.Limit);
  transform().SetLocalScale({1, 1, 1});
  // Above 5 moves the alert is armed again, so a player who gains extra moves hears it once more
  // on the next drop to 5.
  if (level.Limit > kWarningMoves) {
    alert = false;
    SetWarning(false);
    return;
  }
  SetWarning(true);
  if (!alert) {
    alert = true;
    SoundBase::Play(&SoundBase::alert);
  }
}

void Counter_::ShowGoalText(const LevelManager& level) {
  // Gives null when the list is too short, and the label then keeps its text.
  const auto entry = [&level](size_t index) -> const std::string* {
    return index < level.targetDiscriptions.size() ? &level.targetDiscriptions[index] : nullptr;
  };
  // The descriptions have their own order: score, blocks, ingredients, collect. It differs from
  // the order of MapTargetIcon's sprites, so the two indexes can't be swapped.
  switch (level.target) {
    case Target::SCORE:
      // With star1 at 500, "Get" in the description becomes "Get 500".
      if (const std::string* text = entry(0))
        txt->text = ReplaceAll(*text, "Get", fmt::format("Get {}", level.star1));
      break;
    case Target::BLOCKS:
      if (const std::string* text = entry(1)) txt->text = *text;
      break;
    case Target::INGREDIENT:
      if (const std::string* text = entry(2)) {
        txt->text = *text;
        txt->fontSize = kIngredientFontSize;
      }
      break;
    case Target::COLLECT:
      if (const std::string* text = entry(3)) txt->text = *text;
      break;
  }
}

// The two looks are near opposites: red text with a white outline as a warning, white text with a
// dark outline otherwise.
void Counter_::SetWarning(bool warning) {
  txt->color = warning ? kWarningText : Color::White();
  txt->outlineColor = warning ? Color::White() : kNormalOutline;
}

}  // namespace m3
