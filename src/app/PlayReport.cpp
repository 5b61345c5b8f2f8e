/*
 * Writes the outcome of a played level as one JSON object, straight to the stream and with its
 * keys in a fixed order. PrintPlayReport leads: it takes the state of the board from the live
 * level, the balances and the score from static members, and the history of the run from the
 * PlayReport, so it belongs after the run while the level and its world still exist. The report's
 * "with" flags choose optional sections. A section writer starts with its own comma and ends
 * without one, so sections can come and go; the smaller writers print just a value after its key.
 */
#include "app/PlayReport.h"

#include <fmt/format.h>

#include "battle/AI.h"
#include "board/Square.h"
#include "board/SquareTypeNames.h"
#include "match/Item.h"
#include "match/ItemsTypeNames.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "play/LevelManager.h"
#include "progress/InitScript.h"

namespace m3 {

namespace {

// Texts here are our own messages and names: quotes and backslashes are all that need escaping.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    // The backslash goes in front of the character, so a"b becomes a\"b. Control characters such
    // as a line break pass unchanged, so the texts given here must hold none for the JSON to stay
    // valid.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// The separator goes before each element but the first, so an empty list gives [] and no comma is
// left at the end. The other lists here are built the same way.
void PrintTexts(const std::vector<std::string>& texts, std::ostream& out) {
  out << "[";
  for (size_t i = 0; i < texts.size(); ++i)
    out << (i ? ", " : "") << Quoted(texts[i]);
  out << "]";
}

void PrintPiece(const Item* piece, std::ostream& out) {
  // A square without a piece still gets its "piece" key, with null as the value.
  if (!piece) {
    out << "null";
    return;
  }
  out << "{\"colour\": " << piece->COLOR
      << ", \"type\": " << Quoted(ItemsTypeName(piece->currentType))
      << ", \"nextType\": " << Quoted(ItemsTypeName(piece->nextType)) << "}";
}

// Goes row by row, left to right, so a cell stands at index row * columns + col: with 9 columns,
// column 2 of row 1 is at index 11.
void PrintCells(const LevelManager& level, std::ostream& out) {
  out << ",\n  \"columns\": " << level.maxCols << ",\n  \"rows\": " << level.maxRows
      << ",\n  \"cells\": [";
  for (int row = 0; row < level.maxRows; ++row)
    for (int col = 0; col < level.maxCols; ++col) {
      // Needs a square at every position within maxCols by maxRows; it is the piece on it that may
      // be absent.
      const Square& square = *level.GetSquare(col, row);
      // The comma is left out only at the very first cell. A test of the column alone would drop
      // it at the start of each row.
      out << (row == 0 && col == 0 ? "\n" : ",\n") << "    {\"col\": " << col
          << ", \"row\": " << row << ", \"kind\": " << Quoted(SquareTypeName(square.type))
          << ", \"layers\": " << square.block.size() << ", \"piece\": ";
      PrintPiece(square.item.get(), out);
      out << "}";
    }
  out << "\n  ]";
}

// Steps nest three deep: a step is a list of groups, and a group has a colour and a list of cell
// pairs. Two steps of one group each give "cascadeSteps": 2 and "steps": [[{...}], [{...}]].
void PrintSwap(const SwapOutcome& swap, bool withInvariants, std::ostream& out) {
  out << "    {\"col\": " << swap.order.col << ", \"row\": " << swap.order.row
      << ", \"direction\": " << Quoted(swap.order.direction)
      << ", \"accepted\": " << (swap.accepted ? "true" : "false")
      << ", \"cascadeSteps\": " << swap.steps.size() << ", \"steps\": [";
  for (size_t s = 0; s < swap.steps.size(); ++s) {
    out << (s ? ", " : "") << "[";
    for (size_t g = 0; g < swap.steps[s].size(); ++g) {
      const CascadeGroup& group = swap.steps[s][g];
      out << (g ? ", " : "") << "{\"colour\": " << group.colour << ", \"cells\": [";
      for (size_t c = 0; c < group.cells.size(); ++c)
        out << (c ? ", " : "") << "[" << group.cells[c].first << ", " << group.cells[c].second
            << "]";
      out << "]}";
    }
    out << "]";
  }
  out << "]";
  // With checking on, the key is there even for an empty list, so a reader can tell "checked,
  // nothing to report" from "not checked".
  if (withInvariants) {
    out << ", \"invariants\": ";
    PrintTexts(swap.invariants, out);
  }
  out << "}";
}

void PrintStored(const std::vector<StoredValue>& stored, std::ostream& out) {
  out << "{";
  for (size_t i = 0; i < stored.size(); ++i) {
    out << (i ? ", " : "") << Quoted(stored[i].key) << ": ";
    // Tests whether there is a value, not whether it is zero: a stored 0 prints as 0, and only a
    // key without a value prints null.
    if (stored[i].value)
      out << *stored[i].value;
    else
      out << "null";
  }
  out << "}";
}

// energy and throws
void PrintFires(const std::vector<FireOutcome>& fires, std::ostream& out) {
  out << ",\n  \"fires\": [";
  // For a floating-point energy, fmt writes the shortest text that reads back as the same number,
  // while the stream by default would round to six digits.
  for (size_t i = 0; i < fires.size(); ++i)
    out << (i ? ", " : "") << "{\"fired\": " << (fires[i].fired ? "true" : "false")
        << ", \"energy\": " << fmt::format("{}", fires[i].energy)
        << ", \"moveID\": " << fires[i].moveID << "}";
  out << "]";
}

// The balances after the run and, with --continue, each offer's answer.
void PrintBalances(const PlayReport& report, std::ostream& out) {
  // These are read from the shared balances at the moment of printing, unlike the gems in each
  // answer below, which were noted when the offer was answered.
  out << ",\n  \"Gems\": " << InitScript::Gems << ",\n  \"Coins\": " << InitScript::Coins
      << ",\n  \"Lifes\": " << InitScript::lifes();
  if (!report.withContinues) return;
  out << ",\n  \"continues\": [";
  for (size_t i = 0; i < report.continues.size(); ++i) {
    const ContinueOutcome& answer = report.continues[i];
    // The reason for a refusal is a fixed text, printed only for an offer that was not continued.
    out << (i ? ", " : "") << "{\"continued\": " << (answer.continued ? "true" : "false");
    if (!answer.continued) out << ", \"refused\": \"not enough gems\"";
    out << ", \"Gems\": " << answer.gems << ", \"Limit\": " << answer.limit << "}";
  }
  out << "]";
}

// ad networks: "adsShown": {"admob": {"interstitial": 1}, "fb": {}}, and "rewardsGranted" alike
template <class Kind, size_t kKinds, class Count>
void PrintAdCounts(const char* key, Count count, std::ostream& out) {
  // Calls `count` for each pair of kind and network. The index is cast to Kind, so its values must
  // run from 0 to kKinds - 1.
  out << ",\n  " << Quoted(key) << ": {";
  bool firstNetwork = true;
  // Both networks get an object even when nothing was counted, so a new network has to be added to
  // this list to appear.
  for (const AnalyticsNetwork network : {AnalyticsNetwork::admob, AnalyticsNetwork::fb}) {
    out << (firstNetwork ? "" : ", ") << Quoted(AnalyticsIntegration::Name(network)) << ": {";
    firstNetwork = false;
    bool first = true;
    for (size_t i = 0; i < kKinds; ++i) {
      const auto kind = static_cast<Kind>(i);
      // Kinds with a count of zero are left out. That is why the comma depends on `first` and not
      // on the index: with counts 0 and 2, the second kind is the first one printed.
      if (const int n = count(kind, network)) {
        out << (first ? "" : ", ") << Quoted(AnalyticsIntegration::Name(kind)) << ": " << n;
        first = false;
      }
    }
    out << "}";
  }
  out << "}";
}

void PrintAds(const PlayReport& report, std::ostream& out) {
  const AdTally& ads = report.ads;
  // The kind of ad or reward cannot be deduced from the lambda, so it is named here together with
  // its number of kinds.
  PrintAdCounts<AnalyticsAd, AdTally::kShownKinds>(
      "adsShown",
      [&](AnalyticsAd kind, AnalyticsNetwork network) { return ads.shown(kind, network); }, out);
  PrintAdCounts<AnalyticsReward, AdTally::kRewardKinds>(
      "rewardsGranted",
      [&](AnalyticsReward what, AnalyticsNetwork network) { return ads.granted(what, network); },
      out);
  // Unlike the two count sections above, which print even when empty, "videos" appears only if a
  // video was asked for.
  if (report.videos.empty()) return;
  out << ",\n  \"videos\": [";
  for (size_t i = 0; i < report.videos.size(); ++i) {
    const VideoOutcome& video = report.videos[i];
    out << (i ? ", " : "") << "{\"shop\": " << Quoted(video.shop)
        << ", \"shown\": " << (video.shown ? "true" : "false")
        << ", \"granted\": " << (video.granted ? "true" : "false") << "}";
  }
  out << "]";
}

// boosts: the pre-level picks, the boost presses and taps, and the stored count of every boost
void PrintBoosts(const LevelManager& level, const PlayReport& report, std::ostream& out) {
  // The three parts have different conditions: picks appear when there are some, presses and taps
  // appear together under withBoosts even if one list is empty, and the stored counts always
  // appear.
  if (!report.preBoosts.empty()) {
    out << ",\n  \"preBoosts\": [";
    for (size_t i = 0; i < report.preBoosts.size(); ++i)
      out << (i ? ", " : "") << "{\"boost\": " << Quoted(BoostTypeName(report.preBoosts[i].boost))
          << ", \"picked\": " << (report.preBoosts[i].picked ? "true" : "false")
          << ", \"shopOpened\": " << (report.preBoosts[i].shopOpened ? "true" : "false") << "}";
    out << "]";
  }
  if (report.withBoosts) {
    out << ",\n  \"boosts\": [";
    for (size_t i = 0; i < report.boosts.size(); ++i) {
      const BoostOutcome& boost = report.boosts[i];
      out << (i ? ", " : "") << "{\"boost\": " << Quoted(BoostTypeName(boost.boost))
          << ", \"countBefore\": " << boost.countBefore << ", \"countAfter\": " << boost.countAfter
          << ", \"armed\": " << Quoted(BoostTypeName(boost.armed))
          << ", \"shopOpened\": " << (boost.shopOpened ? "true" : "false") << "}";
    }
    out << "],\n  \"taps\": [";
    for (size_t i = 0; i < report.taps.size(); ++i) {
      const TapOutcome& tap = report.taps[i];
      out << (i ? ", " : "") << "{\"col\": " << tap.cell.col << ", \"row\": " << tap.cell.row
          << ", \"armedBefore\": " << Quoted(BoostTypeName(tap.armedBefore))
          << ", \"armedAfter\": " << Quoted(BoostTypeName(tap.armedAfter)) << "}";
    }
    out << "]";
  }
  out << ",\n  \"boostCounts\": {";
  // The boost's name serves both as the JSON key and as the key in the progress store, so renaming
  // a boost changes which stored count is read.
  for (int type = 0; type < static_cast<int>(BoostType::None); ++type) {
    const std::string_view name = BoostTypeName(static_cast<BoostType>(type));
    out << (type ? ", " : "") << Quoted(name) << ": " << level.world().store().GetInt(name);
  }
  out << "}";
}

}  // namespace

void PrintPlayReport(const LevelManager& level, const PlayReport& report, std::ostream& out) {
  out << "{\n  \"format\": \"match3-play/1\",\n  \"seed\": " << report.seed
      << ",\n  \"gameStatus\": " << Quoted(GameStateName(level.gameStatus()))
      << ",\n  \"limitType\": " << Quoted(level.limitType == LIMIT::TIME ? "TIME" : "MOVES")
      << ",\n  \"Limit\": " << level.Limit << ",\n  \"moveID\": " << level.moveID
      << ",\n  \"level\": " << level.currentLevel << ",\n  \"Score\": " << LevelManager::Score
      << ",\n  \"stars\": " << level.stars << ",\n  \"ingrCountTarget\": ["
      << level.ingrCountTarget[0] << ", " << level.ingrCountTarget[1]
      << "],\n  \"TargetBlocks\": " << level.TargetBlocks();
  // rocket
  out << ",\n  \"rocketsFired\": " << level.rocketsFired;
  // Boss keys are absent on other levels rather than zero or false.
  if (level.isBossLevel)
    out << ",\n  \"bossHealth\": " << level.healthInText
        << ",\n  \"bossWin\": " << (level.bossWin ? "true" : "false");
  // the automatic opponent
  if (const AI* opponent = level.opponent.get()) {
    // Without an opponent there is no "hintsShown" at all; "bossAttacks" needs both an opponent
    // and a boss level.
    out << ",\n  \"hintsShown\": " << opponent->hintsShown;
    if (level.isBossLevel) out << ",\n  \"bossAttacks\": " << opponent->bossAttacks;
  }
  // energy and throws
  out << ",\n  \"energy\": " << fmt::format("{}", EnergyFill(level))
      << ",\n  \"throwsLanded\": " << level.throwsLanded;
  if (report.withFires) PrintFires(report.fires, out);
  // shops and the offer to continue
  PrintBalances(report, out);
  // boosts
  PrintBoosts(level, report, out);
  // ad networks
  if (report.withAds) PrintAds(report, out);
  // The same flag also adds a list to each swap below; this one is about the board before the
  // first move.
  if (report.withInvariants) {
    out << ",\n  \"invariants\": ";
    PrintTexts(report.invariants, out);
  }
  if (report.withReshuffles)
    out << ",\n  \"reshuffles\": " << report.reshuffles
        << ",\n  \"refusedSearchMoves\": " << report.refusedSearchMoves;
  if (report.withStored) {
    out << ",\n  \"stored\": ";
    PrintStored(report.stored, out);
  }
  out << ",\n  \"swaps\": [";
  for (size_t i = 0; i < report.swaps.size(); ++i) {
    out << (i ? ",\n" : "\n");
    PrintSwap(report.swaps[i], report.withInvariants, out);
  }
  // An empty list closes on the same line as [], otherwise the bracket goes on a line of its own.
  out << (report.swaps.empty() ? "]" : "\n  ]");
  if (report.withCells) PrintCells(level, out);
  out << "\n}\n";
}

}  // namespace m3
