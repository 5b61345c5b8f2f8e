/*
 * Parses a JSON text into a tree of JsonValue by recursive descent. ReadJson runs a JsonReader,
 * whose Value looks at the next character and passes on to the method for that kind; Object and
 * Array call Value again for their contents. All of them share one position that moves forward
 * through the text, and a false result unwinds the whole descent with the first error kept.
 */
#include "platform/Json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <system_error>

namespace m3 {

namespace {

// Deeper nesting is refused rather than read on the stack: no file of ours comes near it.
constexpr int kMaxDepth = 64;

// A reader serves one text: neither the position nor the error is ever reset.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  bool Read(JsonValue& value) {
    if (!Value(value, 0)) return false;
    SkipSpace();
    // Only white space may follow the value, so "1 2" fails at character 3.
    return at_ == text_.size() || Fail("text after the value");
  }

  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string_view what) {
    // The first failure is the innermost one, so callers that fail in turn do not replace it.
    // Positions count bytes from 1: "[1 2]" gives "expected ']' at character 4".
    if (error_.empty()) error_ = fmt::format("{} at character {}", what, at_ + 1);
    return false;
  }
  void SkipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n'))
      ++at_;
  }
  // Skips white space even when the answer is false, so at_ may move; Accept and Expect inherit
  // this.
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

  bool Value(JsonValue& value, int depth) {
    SkipSpace();
    // Clears what the caller's value held, so a failed read does not keep the old contents.
    value = {};
    value.at = at_ + 1;
    if (Peek('{') || Peek('[')) {
      // The outermost value has depth 0, so 64 nested containers are read and the 65th is refused.
      if (depth >= kMaxDepth) return Fail("values nested too deeply");
      return Peek('{') ? Object(value, depth + 1) : Array(value, depth + 1);
    }
    if (Peek('"')) {
      value.kind = JsonValue::Kind::Text;
      return String(value.text);
    }
    // Only the start is compared: for "trueX" the word is taken and the X then fails in the
    // caller. null leaves the kind as the reset above set it.
    for (const auto& [word, meaning] : {std::pair{"true", 1}, {"false", 0}, {"null", -1}}) {
      if (text_.substr(at_).starts_with(word)) {
        at_ += std::string_view(word).size();
        if (meaning >= 0) {
          value.kind = JsonValue::Kind::Boolean;
          value.boolean = meaning == 1;
        }
        return true;
      }
    }
    return Number(value);
  }

  bool Object(JsonValue& value, int depth) {
    value.kind = JsonValue::Kind::Object;
    ++at_;  // the '{' Value saw
    if (Accept('}')) return true;
    do {
      JsonMember member;
      // After a comma another name is required, so a trailing comma as in {"a":1,} is an error.
      // Repeated names are all stored.
      if (!String(member.name) || !Expect(':') || !Value(member.value, depth)) return false;
      value.members.push_back(std::move(member));
    } while (Accept(','));
    return Expect('}');
  }

  bool Array(JsonValue& value, int depth) {
    value.kind = JsonValue::Kind::Array;
    ++at_;  // the '[' Value saw
    if (Accept(']')) return true;
    do {
      // The element is filled in place; nested arrays grow their own items, so this reference
      // stays valid during the call.
      if (!Value(value.items.emplace_back(), depth)) return false;
    } while (Accept(','));
    return Expect(']');
  }

  bool Number(JsonValue& value) {
    const size_t start = at_;
    // Takes the whole run of number characters first, so that "1-2" is judged as one piece and
    // refused because from_chars stops after the 1.
    while (at_ < text_.size() &&
           std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos)
      ++at_;
    const std::string_view digits = text_.substr(start, at_ - start);
    if (digits.empty()) return Fail("expected a value");
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    // A number out of range is malformed too, not read as whatever from_chars left behind.
    const auto whole = [&](std::from_chars_result read) {
      return read.ptr == last && read.ec == std::errc{};
    };
    // The spelling decides the kind: 3 is an Integer, while 3.0 and 3e0 are Real. An integer too
    // big for its field is not retried as a real.
    if (digits.find_first_of(".eE") == std::string_view::npos) {
      if (whole(std::from_chars(first, last, value.integer))) {
        value.kind = JsonValue::Kind::Integer;
        return true;
      }
    } else if (whole(std::from_chars(first, last, value.real)) && std::isfinite(value.real)) {
      value.kind = JsonValue::Kind::Real;
      return true;
    }
    // Back to the start, so the error points at the number and not behind it.
    at_ = start;
    return Fail("a malformed number");
  }

  bool String(std::string& out) {
    if (!Expect('"')) return false;
    out.clear();
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      // The cast keeps UTF-8 bytes from 0x80 up from looking negative, and thus like control
      // characters, where char is signed.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a text");
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the very last character leaves the loop and is reported as an unterminated
      // text.
      if (at_ >= text_.size()) break;
      const char escaped = text_[at_++];
      switch (escaped) {
        case '"':
        case '\\':
        case '/':
          out += escaped;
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
          if (!Hex4(code)) return Fail("a malformed \\u escape");
          // A pair of surrogates is one character beyond the first plane.
          unsigned low = 0;
          if (code >= 0xD800 && code <= 0xDBFF && text_.substr(at_).starts_with("\\u")) {
            const size_t before = at_;
            at_ += 2;
            if (Hex4(low) && low >= 0xDC00 && low <= 0xDFFF)
              code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            else
              at_ = before;
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          // Steps back so that the error names the character after the backslash.
          --at_;
          return Fail("an unknown escape");
      }
    }
    return Fail("an unterminated text");
  }

  bool Hex4(unsigned& code) {
    const char* first = text_.data() + at_;
    // The length is checked before from_chars may touch four characters. at_ moves only on
    // success.
    if (at_ + 4 > text_.size() || std::from_chars(first, first + 4, code, 16).ptr != first + 4)
      return false;
    at_ += 4;
    return true;
  }

  // A lone surrogate comes out as U+FFFD.
  static void AppendUtf8(std::string& out, unsigned code) {
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
    // The lead byte tells the length and each further byte carries 6 bits: U+00E9 becomes C3 A9,
    // U+20AC becomes E2 82 AC.
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // A view, so the caller's text must outlive the reader.
  std::string_view text_;
  // The next unread character; never beyond text_.size(), which keeps the substr calls valid.
  size_t at_ = 0;
  std::string error_;
};

}  // namespace

// The first of several equal names wins, and a value without members gives null. The pointer leads
// into this value, so it lasts only as long as members stays unchanged.
const JsonValue* JsonValue::Find(std::string_view name) const {
  for (const JsonMember& member : members)
    if (member.name == name) return &member.value;
  return nullptr;
}

// On failure value may hold the part read so far; error is written only then.
bool ReadJson(std::string_view text, JsonValue& value, std::string& error) {
  JsonReader reader(text);
  if (reader.Read(value)) return true;
  error = reader.error();
  return false;
}

}  // namespace m3
