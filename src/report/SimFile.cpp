/*
 * Turns a sim folder's JSON into SimResults, refusing text whose keys are absent, of the wrong
 * kind or at odds with each other. The folder reader loads sim.json first and then lays
 * timing.json, if there is one, over the levels already read, so that order matters. Both texts
 * take the same path: parse, require an object at the top, then pick members by name through one
 * Fields helper. The caller's error string is the shared state: while it is empty all is well, and
 * the first problem fills it and turns later lookups into no-ops. Only a true return makes the sim
 * fit to use, as a failure can leave it partly filled.
 */
#include "report/SimFile.h"

#include <fmt/format.h>

#include <set>

#include "platform/Device.h"
#include "platform/Json.h"

namespace m3 {

namespace {

// Takes the members of the objects of one file, each by name, remembering the first problem:
// `where` says whose member it is ("level 3 has no ...").
class Fields {
 public:
  // `error` must be empty here, since any text in it counts as a failure already met.
  explicit Fields(std::string& error) : error_(error) {}

  // Returns null exactly when the error is set, by this lookup or an earlier one, so a caller can
  // test the pointer alone.
  const JsonValue* Member(const JsonValue& object, std::string_view name, std::string_view where,
                          JsonValue::Kind kind) {
    if (!error_.empty()) return nullptr;
    const JsonValue* value = object.Find(name);
    if (!value) {
      error_ = fmt::format("{} has no \"{}\"", where, name);
      return nullptr;
    }
    // A whole number serves where a real is asked for, so a "winRate" written as 1 passes. The
    // reverse does not hold: a real given for "wins" is refused.
    const bool number = kind == JsonValue::Kind::Real && value->IsNumber();
    if (value->kind != kind && !number) {
      Fail(*value, fmt::format("\"{}\" is not {}", name, KindName(kind)));
      return nullptr;
    }
    return value;
  }
  const JsonValue* Object(const JsonValue& object, std::string_view name, std::string_view where) {
    return Member(object, name, where, JsonValue::Kind::Object);
  }

  void Integer(const JsonValue* object, std::string_view name, std::string_view where,
               int64_t& out) {
    // A null object means the lookup that should have found it has already recorded why, so the
    // figures nested in it are passed over without a second message.
    if (!object) return;
    if (const JsonValue* value = Member(*object, name, where, JsonValue::Kind::Integer)) {
      out = value->integer;
      // The value is stored before its sign is checked, so `out` can hold a negative number after
      // a failure; ok() tells whether to use it.
      if (out < 0) Fail(*value, fmt::format("\"{}\" is negative", name));
    }
  }
  void Real(const JsonValue* object, std::string_view name, std::string_view where, double& out) {
    if (!object) return;
    if (const JsonValue* value = Member(*object, name, where, JsonValue::Kind::Real)) {
      out = value->Number();
      if (out < 0) Fail(*value, fmt::format("\"{}\" is negative", name));
    }
  }

  void Fail(const JsonValue& value, std::string_view what) {
    // Keeps the first message only: later ones are often mere consequences of it.
    if (error_.empty()) error_ = fmt::format("{} at character {}", what, value.at);
  }
  bool ok() const { return error_.empty(); }

 private:
  // Names the kind that was asked for, not the one found, to finish the sentence "... is not a
  // whole number".
  static std::string_view KindName(JsonValue::Kind kind) {
    switch (kind) {
      case JsonValue::Kind::Boolean:
        return "true or false";
      case JsonValue::Kind::Integer:
        return "a whole number";
      case JsonValue::Kind::Real:
        return "a number";
      case JsonValue::Kind::Text:
        return "a text";
      case JsonValue::Kind::Array:
        return "a list";
      case JsonValue::Kind::Object:
        return "an object";
      default:
        return "null";
    }
  }

  // The caller's string, not a copy: it carries the message out and also serves as the failed
  // state that ok() reads.
  std::string& error_;
};

// Clears the error before parsing, because Fields would take text left from an earlier call for a
// failure and find nothing.
bool ReadTop(std::string_view text, JsonValue& json, std::string& error) {
  error.clear();
  if (!ReadJson(text, json, error)) return false;
  if (json.kind == JsonValue::Kind::Object) return true;
  error = fmt::format("expected an object at character {}", json.at);
  return false;
}

// Reads every figure first and compares them afterwards. No lookup is checked on its own, as after
// a failure the rest fall through and leave their defaults.
void ReadLevel(Fields& fields, const JsonValue& json, SimLevel& level) {
  int64_t number = 0;
  fields.Integer(&json, "level", "a level", number);
  level.level = static_cast<int>(number);
  // The number is read first so that later messages can name the level. If that read failed, this
  // text is not shown, because the error is already taken.
  const std::string where = fmt::format("level {}", number);
  if (const JsonValue* limit = fields.Member(json, "limit", where, JsonValue::Kind::Text)) {
    level.limit = limit->text;
    if (level.limit != "moves" && level.limit != "seconds")
      fields.Fail(*limit, "\"limit\" is neither \"moves\" nor \"seconds\"");
  }
  fields.Integer(&json, "runs", where, level.runs);
  fields.Integer(&json, "wins", where, level.wins);
  fields.Real(&json, "winRate", where, level.winRate);
  fields.Real(&json, "winRateLow", where, level.winRateLow);
  fields.Real(&json, "winRateHigh", where, level.winRateHigh);
  const JsonValue* stars = fields.Object(json, "stars", where);
  // The JSON keys are the star counts themselves, "0" to "3", and match the indexes of
  // level.stars.
  for (int count = 0; count < 4; ++count)
    fields.Integer(stars, std::to_string(count), where + " stars", level.stars[count]);
  const JsonValue* left = fields.Object(json, "leftOnWin", where);
  fields.Real(left, "mean", where + " leftOnWin", level.leftOnWin.mean);
  fields.Real(left, "p10", where + " leftOnWin", level.leftOnWin.p10);
  fields.Real(left, "p50", where + " leftOnWin", level.leftOnWin.p50);
  fields.Real(left, "p90", where + " leftOnWin", level.leftOnWin.p90);
  const JsonValue* score = fields.Object(json, "score", where);
  fields.Real(score, "p10", where + " score", level.score.p10);
  fields.Real(score, "p25", where + " score", level.score.p25);
  fields.Real(score, "p50", where + " score", level.score.p50);
  fields.Real(score, "p75", where + " score", level.score.p75);
  fields.Real(score, "p90", where + " score", level.score.p90);
  const JsonValue* reshuffles = fields.Object(json, "reshuffles", where);
  fields.Real(reshuffles, "mean", where + " reshuffles", level.reshufflesMean);
  fields.Integer(reshuffles, "max", where + " reshuffles", level.reshufflesMax);
  const JsonValue* cascade = fields.Object(json, "cascadeDepth", where);
  fields.Real(cascade, "mean", where + " cascadeDepth", level.cascadeDepthMean);
  fields.Integer(cascade, "max", where + " cascadeDepth", level.cascadeDepthMax);
  const JsonValue* moves = fields.Object(json, "moves", where);
  fields.Real(moves, "mean", where + " moves", level.movesMean);
  // Past this point every count is present and not negative, which the subtraction below relies
  // on.
  if (!fields.ok()) return;

  // Figures that contradict each other would draw a chart that lies.
  // Added up only while they stay within the runs, so that no count can overflow the sum.
  int64_t starred = 0;
  bool within = true;
  for (const int64_t count : level.stars) {
    // With 10 runs and stars 4, 3, 2, 1 the room left goes 10, 6, 3, 1 and each count fits, so
    // starred ends at 10. With 4, 3, 9, 1 the 9 exceeds the 3 left, and within stays false from
    // then on.
    within = within && count <= level.runs - starred;
    if (within) starred += count;
  }
  if (level.wins > level.runs) {
    fields.Fail(json, fmt::format("{} has more wins than runs", where));
  } else if (!within || starred != level.runs) {
    fields.Fail(json, fmt::format("{}'s stars do not add up to its {} runs", where, level.runs));
  } else if (!(level.winRateLow <= level.winRate && level.winRate <= level.winRateHigh &&
               level.winRateHigh <= 1)) {
    // Equal ends are allowed, so a rate of 1 with an upper end of 1 passes. The lower end needs no
    // test against 0, since Real has refused negatives.
    fields.Fail(json,
                fmt::format("{}'s win rate lies outside its interval or outside 0 to 1", where));
  }
}

}  // namespace

bool ReadSimJson(std::string_view text, SimResults& sim, std::string& error) {
  // Drops everything from an earlier read, the folder and the timings included.
  sim = {};
  JsonValue json;
  if (!ReadTop(text, json, error)) return false;
  Fields fields(error);
  if (const JsonValue* bot = fields.Member(json, "bot", "the sim", JsonValue::Kind::Text))
    sim.bot = bot->text;
  fields.Integer(&json, "seed", "the sim", sim.seed);
  fields.Integer(&json, "runsPerLevel", "the sim", sim.runsPerLevel);
  if (const JsonValue* boosts = fields.Member(json, "boosts", "the sim", JsonValue::Kind::Boolean))
    sim.boosts = boosts->boolean;
  const JsonValue* levels = fields.Member(json, "levels", "the sim", JsonValue::Kind::Array);
  // Null only with the error set, so false comes with its message. This also ends the read if one
  // of the members above failed.
  if (!levels) return false;
  if (levels->items.empty()) fields.Fail(*levels, "\"levels\" is empty");
  // Level numbers must be unique within a sim: timings are matched to levels by number.
  std::set<int> seen;
  for (const JsonValue& item : levels->items) {
    if (!fields.ok()) break;
    if (item.kind != JsonValue::Kind::Object) {
      fields.Fail(item, "a level is not an object");
      break;
    }
    // The level is added before it is read, so one that fails stays in the list half filled.
    ReadLevel(fields, item, sim.levels.emplace_back());
    if (fields.ok() && !seen.insert(sim.levels.back().level).second)
      fields.Fail(item, fmt::format("level {} comes twice", sim.levels.back().level));
  }
  return fields.ok();
}

bool ReadTimingJson(std::string_view text, SimResults& sim, std::string& error) {
  JsonValue json;
  if (!ReadTop(text, json, error)) return false;
  Fields fields(error);
  int64_t threads = 0;
  double wallSeconds = 0;
  fields.Integer(&json, "threads", "the timing", threads);
  fields.Real(&json, "wallSeconds", "the timing", wallSeconds);
  const JsonValue* levels = fields.Member(json, "levels", "the timing", JsonValue::Kind::Array);
  if (!levels) return false;
  // Timings are gathered here and applied only once the whole text has been read, so a malformed
  // timing.json leaves the sim as it was.
  std::vector<std::pair<int, LevelTiming>> timings;
  for (const JsonValue& item : levels->items) {
    if (item.kind != JsonValue::Kind::Object) {
      fields.Fail(item, "a level is not an object");
      break;
    }
    int64_t number = 0;
    LevelTiming timing;
    fields.Integer(&item, "level", "a level", number);
    const std::string where = fmt::format("level {}", number);
    fields.Real(&item, "cpuMsPerGame", where, timing.cpuMsPerGame);
    fields.Real(&item, "cpuMsPerMove", where, timing.cpuMsPerMove);
    if (!fields.ok()) break;
    timings.emplace_back(static_cast<int>(number), timing);
  }
  if (!fields.ok()) return false;
  // From here nothing can fail. Should a level be listed twice, its later entry wins, since
  // duplicates are not refused as they are in sim.json.
  sim.threads = threads;
  sim.wallSeconds = wallSeconds;
  // A level the sim did not play has nowhere to show its time.
  for (const auto& [number, timing] : timings)
    for (SimLevel& level : sim.levels)
      if (level.level == number) level.timing = timing;
  return true;
}

bool ReadSimFolder(const std::filesystem::path& folder, SimResults& sim, std::string& error) {
  const std::filesystem::path simPath = folder / "sim.json";
  const std::optional<std::string> simText = ReadWholeFile(simPath);
  if (!simText) {
    error = simPath.string() + ": cannot be read";
    return false;
  }
  if (!ReadSimJson(*simText, sim, error)) {
    error = simPath.string() + ": " + error;
    return false;
  }
  // Set after ReadSimJson, which resets the whole sim and would wipe it.
  sim.folder = folder;
  const std::filesystem::path timingPath = folder / "timing.json";
  std::error_code ignored;
  // Without a timing.json the read still succeeds; the levels' timing and the sim's threads and
  // wallSeconds stay empty.
  if (!std::filesystem::exists(timingPath, ignored)) return true;
  const std::optional<std::string> timingText = ReadWholeFile(timingPath);
  if (!timingText) {
    error = timingPath.string() + ": cannot be read";
    return false;
  }
  if (!ReadTimingJson(*timingText, sim, error)) {
    error = timingPath.string() + ": " + error;
    return false;
  }
  return true;
}

}  // namespace m3
