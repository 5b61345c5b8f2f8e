/*
 * Builds the JSON text of an event by appending to a single string, with no JSON library.
 * AnalyticsJsonLine sets the order of the fields and passes names, text values and the session
 * through AppendJsonString, which copies valid UTF-8 whole and escapes or replaces the rest. Line
 * breaks inside texts are escaped too, which keeps each event on one line.
 */
#include "platform/analytics/AnalyticsJson.h"

#include <fmt/format.h>

#include <cmath>

namespace m3 {

namespace {

// The length of the valid UTF-8 sequence at the start of `text`, 0 when it is not one (overlong
// forms, surrogates and code points past U+10FFFF included).
size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  // The text must not be empty. The lead byte gives the length and narrows the range of the second
  // byte, which is where overlong forms and surrogates show: U+D800 would be ED A0 80, and after
  // ED the second byte may not pass 9F.
  const unsigned char lead = byte(0);
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid; this check also keeps the reads below in
  // bounds.
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

// `text` as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t length = Utf8SequenceLength(text.substr(i));
      if (length == 0) {
        // Only one byte is skipped, so reading picks up again at the next possible lead byte. A
        // three-byte sequence cut to E2 82 gives two replacement characters.
        out += "\\ufffd";
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20 || c == 0x7F)
          out += fmt::format("\\u{:04x}", c);
        else
          out += static_cast<char>(c);
    }
    ++i;
  }
  out += '"';
}

void AppendValue(std::string& out, const AnalyticsValue& value) {
  if (const auto* integer = std::get_if<int64_t>(&value)) {
    out += fmt::format("{}", *integer);
  } else if (const auto* real = std::get_if<double>(&value)) {
    // JSON has no infinities nor NaN.
    out += std::isfinite(*real) ? fmt::format("{}", *real) : "null";
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    AppendJsonString(out, *text);
  } else {
    out += std::get<bool>(value) ? "true" : "false";
  }
}

}  // namespace

// Keys keep their order and are not checked for duplicates, so a name added twice is written
// twice. A time of 12.3456 is written as 12.346, and one that is not finite as 0.000.
std::string AnalyticsJsonLine(const AnalyticsEvent& event, std::string_view session) {
  std::string line = "{\"event\":";
  AppendJsonString(line, event.name);
  line += ",\"keys\":{";
  for (size_t i = 0; i < event.keys.size(); ++i) {
    if (i > 0) line += ',';
    AppendJsonString(line, event.keys[i].first);
    line += ':';
    AppendValue(line, event.keys[i].second);
  }
  line += '}';
  if (event.level) line += fmt::format(",\"level\":{}", *event.level);
  line += ",\"session\":";
  AppendJsonString(line, session);
  // Milliseconds are as fine as a frame; more digits would only be noise.
  line += fmt::format(",\"time\":{:.3f}", std::isfinite(event.time) ? event.time : 0.0);
  line += '}';
  return line;
}

}  // namespace m3
