/*
 * Turns a replay into lines of text and back. The Format functions write the header, the frames
 * and the ending; ReadReplay checks the first line and feeds the others one by one to a Reader,
 * which splits each into words and fills the header or adds to the frames. A faulty line becomes a
 * problem with its number and reading goes on, so one pass can report several. The Reader also
 * holds the order: header lines, then frames whose numbers never fall, then at most one result or
 * stop.
 */
#include "replay/ReplayFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <set>
#include <variant>

#include "platform/Device.h"
#include "platform/PauseCall.h"
#include "platform/ads/AdCall.h"

namespace m3 {

namespace {

// Indexed by the value of Key, so the order must match that enum's: FormatEvent looks a name up by
// its key, and FrameLine turns a name's position back into the key.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "Back", "Space", "W", "L", "M", "U", "LeftControl", "B"};
// A file of junk would give a problem a line; the first few say enough.
constexpr size_t kMostProblems = 20;
// A level's recording is megabytes at most; a larger file is not one.
constexpr uintmax_t kLargestReplay = 256 * 1024 * 1024;

// Escapes everything outside printable ASCII, so a newline inside a text cannot end its line: the
// byte 0x0A becomes \x0a, from 0x0A >> 4 = 0 and 0x0A & 0xF = 10, the digit a.
std::string Quote(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string quoted = "\"";
  for (const char c : text) {
    // char may be signed; without the cast a byte such as 0xE9 would be negative and index kHex
    // below its start.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte > 0x7E) {
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

// A word of a call as it is when it can be, quoted when it holds what would split or hide it.
std::string Word(std::string_view word) {
  // An empty word is quoted too, or SplitWords would see only spaces and the call would read back
  // one word short.
  const bool plain =
      !word.empty() && word.front() != '#' && std::all_of(word.begin(), word.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte <= 0x7E && c != '"' && c != '\\';
      });
  return plain ? std::string(word) : Quote(word);
}

// FormatReplayFrame puts `frame N` in front, so on reading the target is the line's fourth word
// and the call's own words follow it.
std::string FormatCall(const OutsideCall& call) {
  std::string text = fmt::format("outside {}", Word(call.target));
  for (const std::string& word : call.words)
    fmt::format_to(std::back_inserter(text), " {}", Word(word));
  return text;
}

// Empty when the call is one this game performs again; else what is wrong with it.
std::string CheckCall(const OutsideCall& call) {
  // The two readers are called for their error alone; what they return is dropped.
  std::string error;
  if (call.target == kAdCallTarget)
    ReadAdCall(call, error);
  else if (call.target == kPauseCallTarget)
    ReadPauseCall(call, error);
  else
    error = fmt::format("unknown outside call '{}'", call.target);
  return error;
}

// The type comes first and holds no space, because FormatReplayHeader cuts the text at its first
// space to put the key between type and value.
std::string FormatValue(const Store::Value& value) {
  if (const int* number = std::get_if<int>(&value)) return fmt::format("int {}", *number);
  // fmt writes the fewest digits that read back as the same float, so nothing is lost in the file.
  if (const float* number = std::get_if<float>(&value)) return fmt::format("float {}", *number);
  return "string " + Quote(std::get<std::string>(value));
}

std::string_view EventWord(InputEventKind kind) {
  switch (kind) {
    case InputEventKind::PointerDown:
      return "down";
    case InputEventKind::PointerUp:
      return "up";
    case InputEventKind::PointerMove:
      return "move";
    case InputEventKind::KeyDown:
      return "key-down";
    case InputEventKind::KeyUp:
      return "key-up";
    case InputEventKind::Wheel:
      return "wheel";
  }
  // Reached only by a value outside the cases above.
  return "";
}

// A wheel event carries its amount in position.x, so that is the one number written for it.
std::string FormatEvent(const InputEvent& event) {
  switch (event.kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
      return fmt::format("{} {}", EventWord(event.kind), kKeyNames[static_cast<size_t>(event.key)]);
    case InputEventKind::Wheel:
      return fmt::format("wheel {}", event.position.x);
    default:
      return fmt::format("{} {} {}", EventWord(event.kind), event.position.x, event.position.y);
  }
}

// The whole text has to be used up: "12x" stops from_chars at the x and gives nothing, as do an
// empty text, a leading '+' or space, and a number out of T's range. Base is there for whole
// numbers only, such as 16 for the hash.
template <class T, class... Base>
std::optional<T> Number(std::string_view text, Base... base) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// from_chars accepts "inf" and "nan". They are refused here, because a NaN would pass a later
// check such as `*number < 0`.
std::optional<float> Finite(std::string_view text) {
  const auto value = Number<float>(text);
  return value && std::isfinite(*value) ? value : std::nullopt;
}

// Gives -1 for any other character, so SplitWords can test both digits of an escape before it
// combines them.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The words of a line; a quoted word may hold spaces and escapes. False with the reason.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    // A word that does not start with a quote runs to the next space; a quote or backslash further
    // inside is an ordinary character.
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ')
        word += line[i++];
      words.push_back(std::move(word));
      continue;
    }
    // Starts past the opening quote and leaves i on the closing one, which the ++i after the loop
    // steps over. An empty pair of quotes gives an empty word, not none.
    for (++i;; ++i) {
      if (i >= line.size()) {
        error = "a quoted text has no closing quote";
        return false;
      }
      if (line[i] == '"') break;
      if (line[i] != '\\') {
        word += line[i];
        continue;
      }
      // Both escapes test the length first, so a line that ends in a backslash is an error and not
      // a read past the end. In \x41 the digits give 4 * 16 + 1 = 65; the step of 3 and the loop's
      // own ++i pass its four characters.
      if (i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else if (i + 3 < line.size() && line[i + 1] == 'x' && HexDigit(line[i + 2]) >= 0 &&
                 HexDigit(line[i + 3]) >= 0) {
        word += static_cast<char>(HexDigit(line[i + 2]) * 16 + HexDigit(line[i + 3]));
        i += 3;
      } else {
        error = "a quoted text has an escape other than \\\", \\\\ or \\xHH";
        return false;
      }
    }
    ++i;
    // Only a space or the line's end may follow a closing quote: `"ab"cd` is an error, not two
    // words.
    if (i < line.size() && line[i] != ' ') {
      error = "a quoted text runs into the next word";
      return false;
    }
    words.push_back(std::move(word));
  }
  return true;
}

// Keeps a reference to the replay it fills, so that replay must outlive it. Line is to be called
// for the lines in file order, then Finish once, which reports what never came.
class Reader {
 public:
  explicit Reader(Replay& replay) : replay_(replay) {}

  void Line(int number, std::string_view line) {
    line_ = number;
    // Lines are cut at '\n', so a file with Windows line ends leaves a '\r' that would stick to
    // the last word and spoil it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return;
    std::vector<std::string> words;
    std::string error;
    if (!SplitWords(line, words, error)) return Problem(error);
    // A line of spaces passes the empty check above but has no words, and the code below reads
    // words[0].
    if (words.empty()) return;
    // The ending is checked first, so a frame or header line after it gets this one message,
    // whatever else is wrong with it.
    if (ended_) return Problem("nothing may follow the level's result or stop");
    if (words[0] == "frame") return FrameLine(words);
    if (sawFrame_) return Problem(fmt::format("'{}' belongs before the first frame", words[0]));
    HeaderLine(words);
  }

  void Finish() {
    line_ = 0;
    // developer-keys is not asked for: without it the header keeps its default of false. Store
    // lines may be missing too.
    for (const std::string_view name : {"level", "level-hash", "seed", "area"})
      if (!seen_.contains(std::string(name))) Problem(fmt::format("there is no '{}' line", name));
  }

 private:
  // Problems past the limit are dropped, but the ones kept still make HasProblems true.
  void Problem(std::string message) {
    if (replay_.problems.size() < kMostProblems) replay_.problems.push_back({line_, message});
  }

  // The name is noted before its value is checked, so a seed line with a bad number is reported
  // once and not again by Finish as missing.
  bool Once(const std::string& name) {
    if (seen_.insert(name).second) return true;
    Problem(fmt::format("a second '{}' line", name));
    return false;
  }

  // `count` takes in the line's name, so `seed N` needs 2 and `area WIDTH HEIGHT` needs 3.
  bool Count(const std::vector<std::string>& words, size_t count, std::string_view form) {
    if (words.size() == count) return true;
    Problem(fmt::format("'{}' needs the form: {}", words[0], form));
    return false;
  }

  void HeaderLine(const std::vector<std::string>& words) {
    ReplayHeader& header = replay_.header;
    const std::string& name = words[0];
    if (name == "level") {
      if (!Count(words, 2, "level N") || !Once(name)) return;
      const auto level = Number<int>(words[1]);
      if (!level || *level < 1) return Problem("the level is a number from 1");
      header.level = *level;
    } else if (name == "level-hash") {
      if (!Count(words, 2, "level-hash HEX") || !Once(name)) return;
      // The length is tested apart because from_chars would accept fewer digits;
      // FormatReplayHeader pads the hash with zeros to 16.
      const auto hash = words[1].size() == 16 ? Number<uint64_t>(words[1], 16) : std::nullopt;
      if (!hash) return Problem("the level file's hash is 16 hex digits");
      header.levelHash = *hash;
    } else if (name == "seed") {
      if (!Count(words, 2, "seed N") || !Once(name)) return;
      const auto seed = Number<uint64_t>(words[1]);
      if (!seed) return Problem("the seed is a whole number");
      header.seed = *seed;
    } else if (name == "area") {
      if (!Count(words, 3, "area WIDTH HEIGHT") || !Once(name)) return;
      const auto width = Number<int>(words[1]);
      const auto height = Number<int>(words[2]);
      if (!width || !height || *width < 1 || *height < 1)
        return Problem("the game area's sides are whole numbers from 1");
      header.areaWidth = *width;
      header.areaHeight = *height;
    } else if (name == "developer-keys") {
      if (!Count(words, 2, "developer-keys 0|1") || !Once(name)) return;
      if (words[1] != "0" && words[1] != "1") return Problem("developer-keys is 0 or 1");
      header.developerKeys = words[1] == "1";
    } else if (name == "store") {
      StoreLine(words);
    } else {
      Problem(fmt::format("unknown line '{}'", name));
    }
  }

  void StoreLine(const std::vector<std::string>& words) {
    // SplitWords has already taken the quotes off, so a key or a string value with spaces in it
    // still counts as one word.
    if (!Count(words, 4, "store int|float|string \"KEY\" VALUE")) return;
    const std::string& type = words[1];
    const std::string& key = words[2];
    std::optional<Store::Value> value;
    // `value` stays empty when the text does not read as its type, and the check after the chain
    // reports that for int and float alike. A string takes any text.
    if (type == "int") {
      if (const auto number = Number<int>(words[3])) value = *number;
    } else if (type == "float") {
      if (const auto number = Finite(words[3])) value = *number;
    } else if (type == "string") {
      value = words[3];
    } else {
      return Problem(fmt::format("a stored value is int, float or string, not '{}'", type));
    }
    if (!value) return Problem(fmt::format("'{}' is not a stored {}", words[3], type));
    // emplace leaves an existing key alone: on a repeat the first value stands and the line is
    // reported.
    if (!replay_.header.store.emplace(key, std::move(*value)).second)
      Problem(fmt::format("the key {} is stored twice", Quote(key)));
  }

  // An ending goes straight into the replay. Any other kind makes an entry holding just that one
  // thing, which Merge joins to the other lines of the same frame.
  void FrameLine(const std::vector<std::string>& words) {
    sawFrame_ = true;
    if (words.size() < 3) return Problem("'frame' needs the form: frame N WHAT ...");
    const auto frame = Number<int64_t>(words[1]);
    if (!frame || *frame < 0) return Problem("a frame is a whole number from 0");
    // An equal number passes, since a frame may take several lines. Refusing a step back keeps the
    // frames ascending, which Merge and ReplayPlayer::NextFrame rely on.
    if (*frame < lastFrame_)
      return Problem(fmt::format("frame {} comes after frame {}", *frame, lastFrame_));
    lastFrame_ = *frame;
    const std::string& what = words[2];
    if (what == "result") return ResultLine(words, *frame);
    if (what == "stop") {
      if (words.size() != 4 || (words[3] != "quit" && words[3] != "left"))
        return Problem("'stop' needs the form: frame N stop quit|left");
      replay_.stop = ReplayStop{words[3], *frame};
      ended_ = true;
      return;
    }
    ReplayFrame entry;
    entry.frame = *frame;
    const bool pointer = what == "down" || what == "up" || what == "move";
    if (pointer) {
      // The count takes in `frame`, the number and the kind: `frame 12 down 30.5 40` has 5 words,
      // with X at index 3.
      if (words.size() != 5) return Problem(fmt::format("'{}' needs the form: {} X Y", what, what));
      const auto x = Finite(words[3]);
      const auto y = Finite(words[4]);
      if (!x || !y) return Problem("a pointer's place is two numbers");
      const auto kind = what == "down" ? InputEventKind::PointerDown
                        : what == "up" ? InputEventKind::PointerUp
                                       : InputEventKind::PointerMove;
      entry.input.push_back({kind, {*x, *y}, Key::Count});
    } else if (what == "key-down" || what == "key-up") {
      if (words.size() != 4) return Problem(fmt::format("'{}' needs the form: {} KEY", what, what));
      const auto key = std::find(kKeyNames.begin(), kKeyNames.end(), words[3]);
      if (key == kKeyNames.end()) return Problem(fmt::format("unknown key '{}'", words[3]));
      // The position in kKeyNames is the key's value: "W" is found at index 2 and becomes the Key
      // of value 2.
      entry.input.push_back({what == "key-down" ? InputEventKind::KeyDown : InputEventKind::KeyUp,
                             {},
                             static_cast<Key>(key - kKeyNames.begin())});
    } else if (what == "wheel" || what == "delta" || what == "inset") {
      if (words.size() != 4) return Problem(fmt::format("'{}' needs one number", what));
      const auto number = Finite(words[3]);
      // A wheel can turn both ways, so only a delta and an inset are refused below 0.
      if (!number || (what != "wheel" && *number < 0))
        return Problem(fmt::format("'{}' is not a {}", words[3],
                                   what == "wheel" ? "number" : "number from 0"));
      if (what == "wheel") entry.input.push_back({InputEventKind::Wheel, {*number, 0}, Key::Count});
      if (what == "inset") entry.bottomInset = *number;
      // A delta keeps its double's digits.
      if (what == "delta") entry.delta = Number<double>(words[3]);
    } else if (what == "pause") {
      if (words.size() != 4 || (words[3] != "0" && words[3] != "1"))
        return Problem("'pause' needs the form: frame N pause 0|1");
      entry.pauses.push_back(words[3] == "1");
    } else if (what == "outside") {
      if (words.size() < 4) return Problem("'outside' needs the form: outside TARGET WORD ...");
      OutsideCall call{words[3], {words.begin() + 4, words.end()}};
      // Checked while reading, so a call that cannot be read is reported with its line and not in
      // the middle of a replay.
      if (const std::string error = CheckCall(call); !error.empty()) return Problem(error);
      entry.calls.push_back(std::move(call));
    } else if (what == "tick") {
      if (words.size() != 3) return Problem("'tick' takes nothing more");
      entry.tick = true;
    } else {
      return Problem(fmt::format("unknown frame entry '{}'", what));
    }
    Merge(std::move(entry));
  }

  void ResultLine(const std::vector<std::string>& words, int64_t frame) {
    // In `frame 310 result Win score 1234 stars 2` the score is word 5 and the stars word 7,
    // counted from 0. With any number of words but 8 both stay empty, and the test below stops at
    // `!score` before it touches words that may not exist.
    const auto score = words.size() == 8 ? Number<int>(words[5]) : std::nullopt;
    const auto stars = words.size() == 8 ? Number<int>(words[7]) : std::nullopt;
    if (!score || !stars || words[4] != "score" || words[6] != "stars" ||
        (words[3] != "Win" && words[3] != "GameOver") || *stars < 0 || *stars > 3)
      return Problem("'result' needs the form: frame N result Win|GameOver score S stars 0-3");
    replay_.result = ReplayResult{words[3], *score, *stars, frame};
    ended_ = true;
  }

  // Only the last frame can match, as the numbers never step back. A second delta or inset
  // replaces the first, while pauses, input and calls are appended, each kind in file order. The
  // order between the kinds is not kept.
  void Merge(ReplayFrame entry) {
    auto& frames = replay_.frames;
    if (frames.empty() || frames.back().frame != entry.frame) {
      frames.push_back(std::move(entry));
      return;
    }
    ReplayFrame& into = frames.back();
    if (entry.delta) into.delta = entry.delta;
    if (entry.bottomInset) into.bottomInset = entry.bottomInset;
    into.pauses.insert(into.pauses.end(), entry.pauses.begin(), entry.pauses.end());
    into.input.insert(into.input.end(), entry.input.begin(), entry.input.end());
    into.calls.insert(into.calls.end(), entry.calls.begin(), entry.calls.end());
    into.tick = into.tick || entry.tick;
  }

  Replay& replay_;
  int line_ = 0;
  // The single header lines met so far; store lines may repeat and are not noted here.
  std::set<std::string> seen_;
  // Set by the first line that starts with `frame`, even a faulty one; header lines are refused
  // from then on.
  bool sawFrame_ = false;
  bool ended_ = false;
  // Starting at 0 lets the first frame line name any frame from 0.
  int64_t lastFrame_ = 0;
};

}  // namespace

std::string FormatReplayProblem(std::string_view where, const ReplayProblem& problem) {
  if (problem.line == 0) return fmt::format("{}: {}", where, problem.message);
  return fmt::format("{}:{}: {}", where, problem.line, problem.message);
}

// An ending comes before the frames here because it can lie past the last frame that took
// something in. With neither an ending nor frames the answer is 0.
int64_t Replay::lastFrame() const {
  if (result) return result->frame;
  if (stop) return stop->frame;
  return frames.empty() ? 0 : frames.back().frame;
}

uint64_t LevelFileHash(std::string_view bytes) {
  // Unsigned, so that the multiplication wraps modulo 2^64 as the hash needs. No bytes at all give
  // this starting value.
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    // Without the cast a signed char above 0x7F would be sign-extended and change the upper 56
    // bits as well.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string FormatReplayHeader(const ReplayHeader& header) {
  std::string text =
      fmt::format("{}\nlevel {}\nlevel-hash {:016x}\nseed {}\narea {} {}\ndeveloper-keys {}\n",
                  kReplayFirstLine, header.level, header.levelHash, header.seed, header.areaWidth,
                  header.areaHeight, header.developerKeys ? 1 : 0);
  for (const auto& [key, value] : header.store) {
    const std::string typed = FormatValue(value);
    // Takes "int 5" apart into "int" and "5" to write `store int "KEY" 5`. Spaces inside a string
    // value come after the first one and stay with the value.
    const size_t space = typed.find(' ');
    text += fmt::format("store {} {} {}\n", typed.substr(0, space), Quote(key),
                        typed.substr(space + 1));
  }
  return text;
}

// Writes one line for each thing the frame took in, so an entry with nothing set gives no text. On
// reading, the shared number brings the lines together again.
std::string FormatReplayFrame(const ReplayFrame& frame) {
  std::string text;
  const auto line = [&](const std::string& what) {
    text += fmt::format("frame {} {}\n", frame.frame, what);
  };
  // As many digits as it takes to read back the same double, so the replay can run on exactly the
  // recorded delta.
  if (frame.delta) line(fmt::format("delta {}", *frame.delta));
  if (frame.bottomInset) line(fmt::format("inset {}", *frame.bottomInset));
  for (const bool paused : frame.pauses)
    line(fmt::format("pause {}", paused ? 1 : 0));
  for (const InputEvent& event : frame.input)
    line(FormatEvent(event));
  for (const OutsideCall& call : frame.calls)
    line(FormatCall(call));
  if (frame.tick) line("tick");
  return text;
}

std::string FormatReplayResult(const ReplayResult& result) {
  return fmt::format("frame {} result {} score {} stars {}\n", result.frame, result.result,
                     result.score, result.stars);
}

std::string FormatReplayStop(const ReplayStop& stop) {
  return fmt::format("frame {} stop {}\n", stop.frame, stop.reason);
}

// The ending is written last because Reader accepts no line after it. The replay's problems are
// not written.
std::string FormatReplay(const Replay& replay) {
  std::string text = FormatReplayHeader(replay.header);
  for (const ReplayFrame& frame : replay.frames)
    text += FormatReplayFrame(frame);
  if (replay.result) text += FormatReplayResult(*replay.result);
  if (replay.stop) text += FormatReplayStop(*replay.stop);
  return text;
}

Replay ReadReplay(std::string_view text) {
  Replay replay;
  const size_t firstEnd = text.find('\n');
  // Without a newline firstEnd is npos, and substr then takes the whole text.
  std::string_view first = text.substr(0, firstEnd);
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  // The lines after a wrong first line are not read, so this is the only problem such a text gets.
  if (first != kReplayFirstLine) {
    replay.problems.push_back(
        {1, first.starts_with("match3 replay ")
                ? fmt::format("a replay of another version ('{}'); this game reads '{}'", first,
                              kReplayFirstLine)
                : fmt::format("not a replay: the first line is not '{}'", kReplayFirstLine)});
    return replay;
  }
  Reader reader(replay);
  // The first line is already dealt with, so the first one given to the reader is number 2.
  int number = 1;
  size_t start = firstEnd == std::string_view::npos ? text.size() : firstEnd + 1;
  while (start < text.size()) {
    // On a last line without a newline find gives npos, which min turns into the text's end. A
    // text that ends in a newline gets no extra empty line.
    const size_t end = std::min(text.find('\n', start), text.size());
    reader.Line(++number, text.substr(start, end - start));
    start = end + 1;
  }
  reader.Finish();
  return replay;
}

// A failure to read comes back as a problem in an otherwise empty replay, so the caller can test
// HasProblems for both kinds of fault.
Replay ReadReplayFile(const std::filesystem::path& file) {
  const FileRead read = ReadFileUpTo(file, kLargestReplay);
  if (read.outcome == FileRead::Outcome::Read) return ReadReplay(read.bytes);
  Replay replay;
  replay.problems.push_back({0, read.outcome == FileRead::Outcome::TooLarge
                                    ? fmt::format("{} bytes: too large for a replay", read.size)
                                    : "cannot be read"});
  return replay;
}

}  // namespace m3
