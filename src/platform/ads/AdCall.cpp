/*
 * Turns an ad's answer into a list of plain words and back, so that it can be recorded and
 * replayed. Five words come first in a fixed order: kind, ordinal, unit, ticket and event; a
 * failed load adds its message, a reward its type and amount. Both directions share the same word
 * tables, and reading checks the words before it uses them, returning either a complete call or an
 * error text.
 */
#include "platform/ads/AdCall.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

namespace m3 {

namespace {

// These words are the written form: changing one makes calls already written with it unreadable. A
// kind left out of its table would be written as an empty word, which KindOf does not find.
constexpr std::array<std::pair<AdKind, std::string_view>, 4> kKindWords = {{
    {AdKind::Interstitial, "interstitial"},
    {AdKind::RewardedVideo, "rewarded-video"},
    {AdKind::Banner, "banner"},
    {AdKind::NativeExpress, "native-express"},
}};

constexpr std::array<std::pair<AdEventKind, std::string_view>, 9> kEventWords = {{
    {AdEventKind::Loaded, "loaded"},
    {AdEventKind::FailedToLoad, "failed-to-load"},
    {AdEventKind::Opening, "opening"},
    {AdEventKind::Started, "started"},
    {AdEventKind::Rewarded, "rewarded"},
    {AdEventKind::Closed, "closed"},
    {AdEventKind::LeftApplication, "left-application"},
    {AdEventKind::Impression, "impression"},
    {AdEventKind::Clicked, "clicked"},
}};

template <class Kind, size_t N>
std::string_view WordOf(const std::array<std::pair<Kind, std::string_view>, N>& words, Kind kind) {
  const auto found = std::find_if(words.begin(), words.end(),
                                  [kind](const auto& entry) { return entry.first == kind; });
  return found == words.end() ? std::string_view() : found->second;
}

template <class Kind, size_t N>
std::optional<Kind> KindOf(const std::array<std::pair<Kind, std::string_view>, N>& words,
                           std::string_view word) {
  const auto found = std::find_if(words.begin(), words.end(),
                                  [word](const auto& entry) { return entry.second == word; });
  return found == words.end() ? std::nullopt : std::optional<Kind>(found->first);
}

// The whole text must be the number: "12x", an empty text and a value too large for T all give
// nullopt. An unsigned T also refuses "-1".
template <class T>
std::optional<T> Number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The words an event of each kind carries after its own.
size_t FieldCount(AdEventKind kind) {
  if (kind == AdEventKind::FailedToLoad) return 1;
  return kind == AdEventKind::Rewarded ? 2 : 0;
}

}  // namespace

// A reward of 2.5 coins from the first rewarded video, unit "u", ticket 3, becomes:
// rewarded-video, 1, u, 3, rewarded, coins, 2.5. The words added after the fifth must agree with
// FieldCount, or ReadAdCall refuses the call.
OutsideCall ToOutsideCall(const AdCall& call) {
  OutsideCall out{
      kAdCallTarget,
      {std::string(WordOf(kKindWords, call.kind)), std::to_string(call.ordinal), call.unitId,
       std::to_string(call.ticket), std::string(WordOf(kEventWords, call.event.kind))}};
  if (call.event.kind == AdEventKind::FailedToLoad) out.words.push_back(call.event.message);
  if (call.event.kind == AdEventKind::Rewarded) {
    out.words.push_back(call.event.rewardType);
    // The shortest digits that read back as the same value, so a replay pays the recorded amount.
    out.words.push_back(fmt::format("{}", call.event.rewardAmount));
  }
  return out;
}

// Sets `error` only when it returns nullopt; on success the caller's text is left as it was.
std::optional<AdCall> ReadAdCall(const OutsideCall& call, std::string& error) {
  const std::vector<std::string>& words = call.words;
  if (call.target != kAdCallTarget || words.size() < 5) {
    error = "an ad call needs the form: ad KIND ORDINAL UNIT TICKET EVENT ...";
    return std::nullopt;
  }
  AdCall read;
  const auto kind = KindOf(kKindWords, words[0]);
  if (!kind) {
    error = fmt::format("unknown ad kind '{}'", words[0]);
    return std::nullopt;
  }
  read.kind = *kind;
  const auto ordinal = Number<uint64_t>(words[1]);
  if (!ordinal || *ordinal == 0) {
    error = "an ad's ordinal is a whole number from 1";
    return std::nullopt;
  }
  // Signed, and with no lower limit here, unlike the ordinal.
  const auto ticket = Number<int64_t>(words[3]);
  if (!ticket) {
    error = "an ad's ticket is a whole number";
    return std::nullopt;
  }
  read.ordinal = *ordinal;
  read.unitId = words[2];
  read.ticket = *ticket;
  const auto event = KindOf(kEventWords, words[4]);
  if (!event) {
    error = fmt::format("unknown ad event '{}'", words[4]);
    return std::nullopt;
  }
  read.event.kind = *event;
  // An exact count, so extra words are refused as well as missing ones: "loaded" needs 5 words in
  // all, "rewarded" 7. The reads of words[5] and words[6] below rely on it.
  if (words.size() != 5 + FieldCount(*event)) {
    error = fmt::format("'{}' takes {}", words[4],
                        *event == AdEventKind::FailedToLoad ? "the network's message"
                        : *event == AdEventKind::Rewarded   ? "the reward's type and amount"
                                                            : "nothing more");
    return std::nullopt;
  }
  if (*event == AdEventKind::FailedToLoad) read.event.message = words[5];
  if (*event == AdEventKind::Rewarded) {
    const auto amount = Number<double>(words[6]);
    // from_chars accepts "inf" and "nan" for a double, so finiteness is tested separately.
    if (!amount || !std::isfinite(*amount)) {
      error = fmt::format("the reward's amount '{}' is not a number", words[6]);
      return std::nullopt;
    }
    read.event.rewardType = words[5];
    read.event.rewardAmount = *amount;
  }
  return read;
}

std::string DescribeAd(AdKind kind, uint64_t ordinal, const std::string& unitId) {
  return fmt::format("{} {} \"{}\"", WordOf(kKindWords, kind), ordinal, unitId);
}

}  // namespace m3
