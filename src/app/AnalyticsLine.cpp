#include "app/AnalyticsLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>

namespace m3 {

namespace {

// A small reader for the JSON the analytics sink writes: objects of texts, numbers, booleans,
// null and objects (the keys). Errors name the character they were found at, from 1.
class JsonLineReader {
 public:
  explicit JsonLineReader(std::string_view text) : text_(text) {}

  bool Read(AnalyticsLine& line) {
    if (!Expect('{')) return false;
    bool haveEvent = false;
    if (Peek('}')) return Fail("no \"event\"");
    do {
      std::string name;
      if (!String(name) || !Expect(':')) return false;
      if (name == "event") {
        if (!String(line.event.name)) return false;
        haveEvent = true;
      } else if (name == "keys") {
        if (!Keys(line.event.keys)) return false;
      } else if (name == "session") {
        if (!String(line.session)) return false;
      } else if (name == "level") {
        std::optional<AnalyticsValue> value;
        if (!Value(value)) return false;
        const auto* number = value ? std::get_if<int64_t>(&*value) : nullptr;
        if (!number) return Fail("\"level\" is not a whole number");
        line.event.level = static_cast<int>(*number);
      } else if (name == "time") {
        std::optional<AnalyticsValue> value;
        if (!Value(value)) return false;
        if (const auto* real = value ? std::get_if<double>(&*value) : nullptr)
          line.event.time = *real;
        else if (const auto* whole = value ? std::get_if<int64_t>(&*value) : nullptr)
          line.event.time = static_cast<double>(*whole);
      } else {
        std::optional<AnalyticsValue> ignored;
        AnalyticsKeys ignoredKeys;
        SkipSpace();
        if (Peek('{') ? !Keys(ignoredKeys) : !Value(ignored)) return false;
      }
    } while (Accept(','));
    if (!Expect('}')) return false;
    SkipSpace();
    if (at_ != text_.size()) return Fail("text after the object");
    if (!haveEvent) return Fail("no \"event\"");
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string_view what) {
    if (error_.empty()) error_ = fmt::format("{} at character {}", what, at_ + 1);
    return false;
  }
  void SkipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n'))
      ++at_;
  }
  bool Peek(char c) {
    SkipSpace();
    return at_ < text_.size() && text_[at_] == c;
  }
  bool Accept(char c) {
    if (!Peek(c)) return false;
    ++at_;
    return true;
  }
  bool Expect(char c) { return Accept(c) || Fail(fmt::format("expected '{}'", c)); }

  bool Keys(AnalyticsKeys& keys) {
    if (!Expect('{')) return false;
    if (Accept('}')) return true;
    do {
      std::string name;
      std::optional<AnalyticsValue> value;
      if (!String(name) || !Expect(':') || !Value(value)) return false;
      if (value) keys.emplace_back(std::move(name), std::move(*value));
    } while (Accept(','));
    return Expect('}');
  }

  // A text, number, boolean or null (none).
  bool Value(std::optional<AnalyticsValue>& value) {
    SkipSpace();
    if (Peek('"')) {
      std::string text;
      if (!String(text)) return false;
      value = std::move(text);
      return true;
    }
    for (const auto& [word, meaning] : {std::pair{"true", 1}, {"false", 0}, {"null", -1}}) {
      if (text_.substr(at_).starts_with(word)) {
        at_ += std::string_view(word).size();
        if (meaning >= 0) value = meaning == 1;
        return true;
      }
    }
    return Number(value);
  }

  bool Number(std::optional<AnalyticsValue>& value) {
    const size_t start = at_;
    while (at_ < text_.size() &&
           std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos)
      ++at_;
    const std::string_view digits = text_.substr(start, at_ - start);
    if (digits.empty()) return Fail("expected a value");
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (digits.find_first_of(".eE") == std::string_view::npos) {
      int64_t whole = 0;
      if (std::from_chars(first, last, whole).ptr == last) {
        value = whole;
        return true;
      }
    } else {
      double real = 0;
      if (std::from_chars(first, last, real).ptr == last && std::isfinite(real)) {
        value = real;
        return true;
      }
    }
    at_ = start;
    return Fail("a malformed number");
  }

  bool String(std::string& out) {
    if (!Expect('"')) return false;
    out.clear();
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a text");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) break;
      const char escaped = text_[at_++];
      switch (escaped) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u': {
          unsigned code = 0;
          if (at_ + 4 > text_.size() ||
              std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16).ptr !=
                  text_.data() + at_ + 4)
            return Fail("a malformed \\u escape");
          at_ += 4;
          AppendUtf8(out, code);
          break;
        }
        default:
          --at_;
          return Fail("an unknown escape");
      }
    }
    return Fail("an unterminated text");
  }

  // Surrogates come out as U+FFFD: the sink never writes them.
  static void AppendUtf8(std::string& out, unsigned code) {
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string error_;
};

}  // namespace

bool ReadAnalyticsLine(std::string_view text, AnalyticsLine& line, std::string& error) {
  JsonLineReader reader(text);
  line = {};
  if (reader.Read(line)) return true;
  error = reader.error();
  return false;
}

}  // namespace m3
