#include "app/DesktopGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <iostream>

#include "ads/SimulatedAds.h"
#include "app/FrameStats.h"
#include "app/HeadlessDemo.h"
#include "app/MemoryReport.h"
#include "art/ArtKit.h"
#include "art/SoundKit.h"
#include "backend/sdl/GameArea.h"
#include "backend/sdl/SdlApp.h"
#include "backend/sdl/SdlAudio.h"
#include "board/LevelRanges.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ScratchFolder.h"
#include "platform/Store.h"
#include "platform/audio/SilentAudio.h"
#include "replay/AutoPlayer.h"
#include "replay/HeadlessReplay.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "scene/GameScene.h"
#include "scene/MainMenuScene.h"
#include "sound/MusicBase.h"
#include "webview/DesktopWebView.h"
#include "webview/PageFonts.h"

namespace m3 {

namespace {

// A level's camera shows this many world units above and below the centre.
constexpr float kLevelOrthographicSize = 7;

// Sprites painted for the pixels a cell covers on this screen stay sharp without wasting paint.
int PieceSizeFor(Vector2 area) {
  const float pixelsPerUnit = area.y / (2 * kLevelOrthographicSize);
  const int pitch = static_cast<int>(std::ceil(pixelsPerUnit * art::kCellPitch / 8)) * 8;
  return std::clamp(pitch, 48, 256);
}

// The art kit being painted for the window asked for, on threads of its own, so that the painting
// and the opening of the window overlap. A fullscreen window's size is not known before it opens.
struct ArtKitAhead {
  int pieceSize = 0;
  std::future<SpriteLibrary> sprites;
};

ArtKitAhead PaintArtKitAhead(const WindowOptions& window) {
  if (window.fullscreen) return {};
  const int pieceSize = PieceSizeFor(FitGameArea(window.width, window.height).size());
  return {pieceSize, std::async(std::launch::async, [pieceSize] {
            SpriteLibrary sprites;
            PaintArtKit(sprites, pieceSize);
            return sprites;
          })};
}

// Logs, once each, when the first frame reached the screen and when the first press was answered
// (the frame that took it in is done and, if it changed a pixel, shown): the start as a player
// sees it.
class StartupLog {
 public:
  explicit StartupLog(std::chrono::steady_clock::time_point started) : started_(started) {}

  void AfterFrame(const World& world, bool presented) {
    if (presented && !framePresented_) {
      framePresented_ = true;
      Log::Write(fmt::format("First frame presented {} ms after start", Elapsed()));
    }
    if (!pressAnswered_ && world.input().rawPointer().pressed) {
      pressAnswered_ = true;
      Log::Write(fmt::format("First press answered {} ms after start", Elapsed()));
    }
  }

 private:
  long Elapsed() const {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - started_)
                                 .count());
  }

  std::chrono::steady_clock::time_point started_;
  bool framePresented_ = false;
  bool pressAnswered_ = false;
};

// replays: a recorded level to play in the window, and the store of its own that it plays on
struct WindowReplay {
  Replay replay;
  ScratchFolder scratch;
  std::optional<Store> store;
};

// The replay of --replay read and its level checked; none, said on standard error, when it
// cannot be played.
std::unique_ptr<WindowReplay> OpenReplay(const std::filesystem::path& file,
                                         const Resources& resources) {
  auto opened = std::make_unique<WindowReplay>();
  opened->replay = ReadReplayFile(file);
  for (const ReplayProblem& problem : opened->replay.problems)
    std::cerr << "match3: " << FormatReplayProblem(file.string(), problem) << '\n';
  if (opened->replay.HasProblems()) return nullptr;
  if (const std::string error = CheckReplayLevel(opened->replay, resources); !error.empty()) {
    std::cerr << "match3: " << file.string() << ": " << error << '\n';
    return nullptr;
  }
  opened->store.emplace(opened->scratch.path() / ProgramSetup::kStoreFile);
  return opened;
}

}  // namespace

int RunDesktopGame(const GameOptions& options, ProgramSetup& setup, uint64_t seed,
                   std::chrono::steady_clock::time_point started) {
  Services services = setup.services();
  if (options.level) {
    // Refused as the map refuses it, before a window opens or a board is built from the last good
    // level.
    const std::string resource = fmt::format("Levels/{}", *options.level);
    const FileRead read = services.resources->LoadTextUpTo(resource, kLargestLevelFile);
    if (read.outcome == FileRead::Outcome::Unreadable) {
      std::cerr << "match3: there is no level " << *options.level << " (" << resource << ".txt in "
                << setup.assets().string() << ")\n";
      return 1;
    }
    const LevelFile file = ReadLevelFile(read);
    for (const std::string& line : FormatLevelProblems(resource, file.problems))
      std::cerr << "match3: " << line << '\n';
    if (file.HasProblems()) return 1;
  }
  // replays: played on a store of their own, in a window at the recorded size
  std::unique_ptr<WindowReplay> replay;
  if (options.replay) {
    replay = OpenReplay(*options.replay, *services.resources);
    if (!replay) return 1;
    services.store = &*replay->store;
  }
  const bool measuring = options.screenshot || options.frames || options.benchFrames;
  // Screenshots and frame benchmarks play no sound. A run of a number of frames does, as the game
  // starts so, and is how its start-up is measured.
  const bool silent = options.screenshot || options.benchFrames;
  // Made on a thread of its own from the start, so that nothing waits for it.
  auto sounds = silent ? nullptr : std::make_unique<PendingSoundKit>();
  if (sounds) sounds->SynthesiseOnThread();
  WindowOptions window;
  window.width = replay ? replay->replay.header.areaWidth : options.windowWidth;
  window.height = replay ? replay->replay.header.areaHeight : options.windowHeight;
  window.fullscreen =
      !replay && (options.fullscreen || services.store->GetInt(SdlApp::kFullscreenKey) == 1);
  window.vsync = !options.benchFrames && options.autoplay.empty();
  window.fontFile = SdlText::FindFont(setup.assets());
  ArtKitAhead painting = PaintArtKitAhead(window);
  std::string error;
  const auto app = SdlApp::Open(window, error);
  if (!app) {
    if (measuring || replay || !options.autoplay.empty()) {
      std::cerr << "match3: cannot open a window (" << error << ")\n";
      return 1;
    }
    std::cout << "match3: cannot open a window (" << error
              << "): running the headless demo instead.\n";
    return RunHeadlessDemo(services, seed, std::cout);
  }

  // Without a sound device the game plays silently.
  const std::unique_ptr<SdlAudio> audio = silent ? nullptr : SdlAudio::Open();
  SilentAudio silence;
  services.audio = audio ? static_cast<AudioOutput*>(audio.get()) : &silence;
  if (!audio) sounds.reset();  // stops the synthesis: nothing would play it

  const int pieceSize = PieceSizeFor(app->gameAreaSize());
  SpriteLibrary sprites;
  if (painting.sprites.valid()) sprites = painting.sprites.get();
  // A window that opened at another size than asked (fullscreen, a high-density screen) has the
  // kit painted for it.
  if (painting.pieceSize != pieceSize) {
    sprites = {};
    PaintArtKit(sprites, pieceSize);
  }
  // The sounds count once their thread has handed them over.
  MemoryUse memory{.sprites = SpriteBytes(sprites)};
  if (const auto kit = sounds ? sounds->Ready() : nullptr) CountSounds(*kit, memory);
  Log::Write(FormatMemoryUse("at start", memory));
  services.renderer = &app->renderer();
  // web views: pages drawn by litehtml over the game
  const PageFonts pageFonts(PageFonts::DefaultFolders(setup.assets()));
  DesktopWebViews webViews(*services.device, pageFonts);
  services.webViews = &webViews;
  if (replay) {
    const ReplayHeader& header = replay->replay.header;
    const Vector2 area = app->gameAreaSize();
    if (area.x != static_cast<float>(header.areaWidth) ||
        area.y != static_cast<float>(header.areaHeight)) {
      std::cerr << fmt::format(
          "match3: the replay was recorded on a game area of {}x{}, the window has {}x{}\n",
          header.areaWidth, header.areaHeight, area.x, area.y);
      return 1;
    }
  }
  World world(seed, services);
  world.SetScreenSize(app->gameAreaSize());
  // replays: every level played is recorded into the data folder, but those played back
  std::optional<ReplayRecorder> recorder;
  if (!replay) recorder.emplace(world, services.store->file().parent_path() / "replays", seed);
  // ad networks: two of our own, answering from their threads; a replay's answer nothing, as
  // their answers are in the recording
  SimulatedAdsSettings adSettings =
      replay ? SimulatedAdsSettings::Silent(seed) : SimulatedAdsSettings::Game(seed);
  if (!options.ads.empty() && !replay) adSettings.Apply(options.ads);
  SimulatedAds ads(world, adSettings);
  ads.Attach();
  if (options.level) {
    // As a level opened for testing: the controller's first frame goes straight into it.
    services.store->SetInt("OpenLevel", *options.level);
    services.store->SetInt("OpenLevelTest", 1);
  }
  // The game opens on the main menu, unless a level or the map was asked for.
  const GameSceneSettings scene{
      .developerKeys = replay ? replay->replay.header.developerKeys : options.developerKeys,
      .htmlAds = !options.noHtmlAds && !replay,
      .quit = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }};
  GameScene::Register(world, sprites, sounds.get(), scene);
  MainMenuScene::Register(world, sprites, sounds.get(), scene);
  world.LoadScene(options.level || options.map || replay ? GameScene::kName : MainMenuScene::kName);
  std::optional<ReplayPlayer> player;
  if (replay) player.emplace(world, *services.store, replay->replay);
  std::optional<AutoPlayer> autoplayer;
  if (!options.autoplay.empty())
    autoplayer.emplace(world, MakeBot(options.autoplay, seed), scene.quit);

  RunOptions run;
  run.frameLimit =
      options.benchFrames.value_or(options.frames.value_or(options.screenshot ? 1 : 0));
  run.paced = !options.benchFrames && options.autoplay.empty();
  run.measureAfterSeconds = options.benchAfterSeconds;
  run.drawEveryFrame = options.benchRedraw;
  run.screenshot = options.screenshot;
  run.screenshotFolder = options.screenshots;
  StartupLog startup(started);
  run.afterFrame = [&startup, &world, &autoplayer](bool presented) {
    startup.AfterFrame(world, presented);
    if (autoplayer) autoplayer->AfterFrame();
  };
  if (player) run.playback = [&player] { return player->NextFrame(); };
  if (options.screenshots) {
    std::error_code ignored;
    std::filesystem::create_directories(*options.screenshots, ignored);
  }
  const RunResult result = app->Run(world, run);
  if (player) {
    const ReplayOutcome& outcome = player->outcome();
    std::cout << "match3: replayed " << DescribeResult(outcome.result, outcome.frames);
    if (const auto& recorded = replay->replay.result)
      std::cout << "; recorded: "
                << DescribeResult(LevelResult{recorded->result, recorded->score, recorded->stars},
                                  recorded->frame);
    std::cout << '\n';
    if (!player->error().empty()) {
      std::cerr << "match3: the replay stopped: " << player->error() << '\n';
      return 1;
    }
  }
  // Whatever the game wrote since its last save reaches the disk when it quits.
  services.store->Save();
  memory = {.sprites = SpriteBytes(sprites), .textures = app->spriteTextureBytes()};
  if (const auto kit = sounds ? sounds->Ready() : nullptr) CountSounds(*kit, memory);
  if (MusicBase::Instance) CountMusic(MusicBase::Instance->music, memory);
  Log::Write(FormatMemoryUse("at exit", memory));

  if (options.benchFrames) {
    const Vector2 area = app->gameAreaSize();
    std::cout << fmt::format("{} frames after {} s of game time, game area {}x{}, renderer {}{}\n",
                             result.frames, options.benchAfterSeconds, area.x, area.y,
                             app->rendererName(), options.benchRedraw ? ", every frame drawn" : "")
              << "  " << DescribeFrameTimes("drawn", result.drawnMilliseconds) << "\n  "
              << DescribeFrameTimes("skipped", result.skippedMilliseconds) << '\n';
  }
  if (options.screenshot && !result.screenshotWritten) {
    std::cerr << "match3: could not write the screenshot " << *options.screenshot << '\n';
    return 1;
  }
  return 0;
}

}  // namespace m3
