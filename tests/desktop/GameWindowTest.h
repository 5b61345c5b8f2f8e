#pragma once

// The desktop game driven in its window under a virtual display, and the headless scene built at
// the window's size that tells the tests where the game draws things.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "art/ArtKit.h"
#include "desktop/GameProcess.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/render/Color.h"
#include "platform/render/Png.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace m3::test {

namespace fs = std::filesystem;

inline const fs::path kAssets = fs::path(__FILE__).parent_path() / "../../assets";
inline constexpr int kWidth = 540;
inline constexpr int kHeight = 960;
// The spots are found in a scene without ads: the games that click them show none either, so no
// banner moves the level up.
inline constexpr const char* kNoAds = "--ads 'admob:fill=0;fb:fill=0'";

inline Vector2 CentreOf(const GameObject* object) {
  const Rect rect = object->GetComponent<RectTransform>()->screenRect();
  return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// The game scene built headless at the window's size, to find where the game draws things.
struct HeadlessScene {
  HeadlessScene() {
    PaintArtKit(sprites, 32);
    test.world().SetScreenSize({kWidth, kHeight});
  }

  SpriteLibrary sprites;
  FreshStore store;
  Resources assets{kAssets};
  TestWorld test{1, Services{.store = &store.store(), .resources = &assets}};
};

inline std::optional<int> StoredInt(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<int> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &select, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int(select, 0);
    }
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return value;
}

class GameWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1"))
      GTEST_SKIP() << "xvfb-run or xdotool is missing (Debian packages xvfb, xdotool)";
  }

  // Runs `steps` against the game's window under a virtual display. A step may wait for the
  // file "move" the test writes (see Answer); false, with the shell's output, when a step fails.
  void Start(const std::string& gameFlags, const std::string& steps) {
    const fs::path script = folder_.path() / "drive.sh";
    std::ofstream(script) << fmt::format(R"(set -u
dir='{dir}'; shots="$dir/shots"; log="$dir/game.log"
"{game}" --window {w}x{h} --screenshots "$shots" --log {flags} 2>"$log" &
game=$!
trap 'kill $game 2>/dev/null; wait $game 2>/dev/null' EXIT
xdotool search --sync --onlyvisible --name 'Match 3' >/dev/null || exit 1
win=$(xdotool search --onlyvisible --name 'Match 3' | head -1)
# Each F12 writes one frame once the events before it are handled: the game's own clock.
shot=0
sync() {{ shot=$((shot + 1)); xdotool key --window "$win" F12
  f=$(printf '%s/shot-%03d.png' "$shots" $shot)
  for i in $(seq 600); do [ -s "$f" ] && return 0; sleep 0.05; done; echo "no $f"; exit 1; }}
frames() {{ for i in $(seq $1); do sync; done; }}
waitlog() {{ for i in $(seq 900); do grep -q "$1" "$log" && return 0; sleep 0.05; done
  echo "no '$1' in the log"; cat "$log"; exit 1; }}
waitmove() {{ for i in $(seq 1200); do [ -s "$dir/move" ] && return 0; sleep 0.05; done
  echo "no move given"; exit 1; }}
click() {{ xdotool mousemove --window "$win" $1 $2; sync; xdotool mousedown 1; sync
  xdotool mouseup 1; sync; }}
drag() {{ xdotool mousemove --window "$win" $1 $2; sync; xdotool mousedown 1; sync
  xdotool mousemove --window "$win" $3 $4; sync; xdotool mouseup 1; sync; }}
sync
{steps}
# Quit as closing the window quits (SDL makes the same event of the signal): the game's own
# exit, its leak check included, must be clean.
kill -TERM $game; wait $game; status=$?; trap - EXIT
[ $status -eq 0 ] || {{ echo "the game ended with status $status"; cat "$log"; exit 1; }}
)",
                                         fmt::arg("dir", folder_.path().string()),
                                         fmt::arg("game", MATCH3_GAME_PROGRAM),
                                         fmt::arg("w", kWidth), fmt::arg("h", kHeight),
                                         fmt::arg("flags", gameFlags), fmt::arg("steps", steps));
    const std::string command = fmt::format(
        "({} bash '{}' >'{}' 2>&1; echo $? >'{}') &", kGameUnderVirtualDisplay, script.string(),
        (folder_.path() / "output.txt").string(), (folder_.path() / "exit").string());
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // Waits for the file the script writes, or for the script's end; the file's text.
  std::optional<std::string> WaitFor(const std::string& name) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline) {
      if (auto text = ReadWholeFile(folder_.path() / name); text && !text->empty()) return text;
      if (name != "exit" && fs::exists(folder_.path() / "exit")) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }

  // The screenshot whose number the script wrote to the file.
  std::optional<Image> ShotOf(const std::string& name) {
    const auto number = WaitFor(name);
    if (!number) return std::nullopt;
    return ReadPng(Shot(std::stoi(*number)));
  }

  // A script still waiting for its move is given a harmless one and let finish, so nothing
  // outlives the test's folder.
  void TearDown() override {
    if (!fs::exists(folder_.path() / "drive.sh")) return;
    if (!fs::exists(folder_.path() / "move")) std::ofstream(folder_.path() / "move") << "0 0 0 0\n";
    WaitFor("exit");
  }

  bool Finished(std::string& printed) {
    const auto status = WaitFor("exit");
    printed = ReadWholeFile(folder_.path() / "output.txt").value_or("");
    return status && std::stoi(*status) == 0;
  }

  fs::path Shot(int n) const { return folder_.path() / "shots" / fmt::format("shot-{:03}.png", n); }

  TempFolder folder_;
};

inline std::string At(Vector2 point) {
  return fmt::format("{} {}", static_cast<int>(point.x), static_cast<int>(point.y));
}

inline Color PixelAt(const Image& image, Vector2 point) {
  const uint8_t* p = image.At(static_cast<int>(point.x), static_cast<int>(point.y));
  return Color::FromBytes(p[0], p[1], p[2]);
}

// Pixels inside `area` but beside `beside` (a column band) that pass `test`.
inline int CountPixels(const Image& image, const Rect& area, const Rect& beside,
                       const std::function<bool(Color)>& test) {
  int count = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
      if (x >= beside.x && x < beside.x + beside.width) continue;
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      count += test(PixelAt(image, {static_cast<float>(x), static_cast<float>(y)})) ? 1 : 0;
    }
  return count;
}

}  // namespace m3::test
