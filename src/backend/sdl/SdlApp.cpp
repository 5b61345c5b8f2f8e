/*
 * Opens a window with a renderer and runs a world in it until the player quits or the frame limit
 * is reached. Each round of Run handles the waiting events, advances the world by the time passed
 * or by a played-back step, presents if something was drawn and then waits for the next frame. The
 * event handlers leave their results in the geometry, the pause state and the screenshot request,
 * which the rest of the loop reads. Open brings up SDL, the text library, the window and the
 * renderer in that order, and the destructor takes them down in reverse.
 */
#include "backend/sdl/SdlApp.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string_view>

#include "platform/Log.h"
#include "platform/Store.h"
#include "platform/render/Png.h"

namespace m3 {

namespace {

// Presents that come back faster than this are not waiting for the display.
constexpr double kShortestVsyncSeconds = 0.005;
// The smoothed interval starts at 16.7 ms and needs time to settle: at a steady 1 ms a frame it
// falls below the 5 ms limit after 13 frames.
constexpr int kFramesToJudgeVsync = 30;

// Tries acceleration with vsync (if wanted), acceleration without it, then software, and gives
// null only when all are refused.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync) {
  const Uint32 accelerated = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  for (const Uint32 flags :
       {accelerated, Uint32{SDL_RENDERER_ACCELERATED}, Uint32{SDL_RENDERER_SOFTWARE}}) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<SdlApp> SdlApp::Open(const WindowOptions& options, std::string& error) {
  // Hints are read when SDL sets up video and windows, so they come first. This one makes
  // Android's back button arrive as a key instead of leaving the game.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The game takes no typed text, so X11's input method, opened with the video, needs no compose
  // table: parsing the system's took some 15 ms of the start. A table the player chose is left
  // alone, and the setting goes once the video is up, so that no program the game starts
  // inherits it.
  const bool skipCompose = !SDL_getenv("XCOMPOSEFILE");
  if (skipCompose) SDL_setenv("XCOMPOSEFILE", "/dev/null", 1);
  const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (skipCompose) unsetenv("XCOMPOSEFILE");
  if (!videoUp) {
    error = fmt::format("no video: {}", SDL_GetError());
    return nullptr;
  }
  // Without a display SDL falls back to drawing into memory; that is no window for a player, so
  // it counts only when asked for by name.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (!SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = "no display; SDL_VIDEODRIVER=offscreen or dummy draws into memory";
    return nullptr;
  }
  // Builds the message before shutting down, since the shutdown calls may change SDL's error. It
  // does not know the window, so a caller that has one destroys it first.
  auto fail = [&error](std::string what) {
    error = fmt::format("{}: {}", what, SDL_GetError());
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  };
  if (TTF_Init() != 0) return fail("no text");
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow("Match 3", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) return fail("no window");
  SDL_Renderer* renderer = CreateRenderer(window, options.vsync);
  if (!renderer) {
    SDL_DestroyWindow(window);
    return fail("no renderer");
  }
  // From here the SdlApp owns the window and renderer, and its destructor does the shutting down.
  return std::unique_ptr<SdlApp>(new SdlApp(window, renderer, options.fontFile));
}

SdlApp::SdlApp(SDL_Window* window, SDL_Renderer* renderer, const std::filesystem::path& fontFile)
    : window_(window),
      renderer_(renderer),
      frameRenderer_(std::make_unique<SdlFrameRenderer>(renderer, fontFile)) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // The software renderer claims vsync but only copies to the window, which waits for nothing.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
  Log::Write(fmt::format("Video: {}, renderer: {}{}", SDL_GetCurrentVideoDriver(), info.name,
                         vsync_ ? " with vsync" : ""));
  UpdateGeometry();
}

SdlApp::~SdlApp() {
  frameRenderer_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // SDL_WasInit(0) gives the subsystems still running, so SDL as a whole is shut down only when no
  // other part, such as sound, uses it.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

std::string SdlApp::rendererName() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  return info.name ? info.name : "";
}

// Only frames begun after measureAfterSeconds count towards result.frames, and so towards the
// limit; a limit of 0 runs until the player quits.
RunResult SdlApp::Run(World& world, const RunOptions& options) {
  RunResult result;
  // The constructor had no world to tell, so the world learns its screen size here, before the
  // first frame.
  world.SetScreenSize(gameAreaSize());
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t previous = SDL_GetPerformanceCounter();
  double averageInterval = 1.0 / FramePacer::kFramesPerSecond;
  int shots = 0;
  // Set before the first events are handled, so that live input is kept out from the first
  // played-back frame on.
  playingBack_ = static_cast<bool>(options.playback);
  for (int frame = 0; options.frameLimit == 0 || result.frames < options.frameLimit; ++frame) {
    const uint64_t start = SDL_GetPerformanceCounter();
    const double delta = static_cast<double>(start - previous) / frequency;
    previous = start;
    bool running = true;
    SDL_Event event;
    // The queue is emptied even after a quit, as HandleEvent stands on the left of the &&.
    while (SDL_PollEvent(&event))
      running = HandleEvent(event, world) && running;
    if (!running) break;

    // Unscaled, so a paused game still gets there.
    const bool measured = world.time().unscaledTime >= options.measureAfterSeconds;
    const bool last = measured && result.frames + 1 == options.frameLimit;
    // Without a folder the request is dropped, not kept for later, because the flag is cleared
    // either way.
    const bool shotAsked = screenshotAsked_ && options.screenshotFolder;
    screenshotAsked_ = false;
    // A frame whose picture has not changed may be skipped, so a full draw has to be asked for
    // before world.Frame.
    if ((last && options.screenshot) || shotAsked || options.drawEveryFrame)
      frameRenderer_->DrawNextFrame();
    // An empty answer ends the playback for good: this frame already takes the clock's delta, and
    // live input counts from the next round.
    const std::optional<double> played = playingBack_ ? options.playback() : std::nullopt;
    playingBack_ = played.has_value();
    // The first frame advances by 0, as no frame came before it to measure from.
    world.Frame(played ? *played : frame == 0 ? 0 : delta);
    // Read before Present, after which SDL no longer vouches for the back buffer's contents.
    if (last && options.screenshot) result.screenshotWritten = WriteScreenshot(*options.screenshot);
    if (shotAsked) {
      // Written aside and renamed, so whoever watches the folder only ever sees whole files.
      const auto file = *options.screenshotFolder / fmt::format("shot-{:03}.png", ++shots);
      auto part = file;
      part += ".part";
      std::error_code error;
      if (WriteScreenshot(part)) std::filesystem::rename(part, file, error);
      if (error || !std::filesystem::exists(file))
        Log::Write(fmt::format("Could not write {}", file.string()));
    }
    if (frameRenderer_->drawn()) Present();
    if (options.afterFrame) options.afterFrame(frameRenderer_->drawn());
    // The time covers events, the frame and Present but not the wait below. Drawn and skipped
    // frames are kept apart because their costs differ.
    if (measured) {
      auto& times = frameRenderer_->drawn() ? result.drawnMilliseconds : result.skippedMilliseconds;
      times.push_back(1000 * static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency);
      ++result.frames;
    }

    // Playback keeps its own pace whatever options.paced says: a step of 16 ms that took 5 ms to
    // run sleeps for 11.
    if (played) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
      if (*played > spent) SDL_Delay(static_cast<Uint32>((*played - spent) * 1000));
      continue;
    }
    if (!options.paced || last) continue;
    averageInterval = 0.9 * averageInterval + 0.1 * delta;
    if (vsync_ && frame > kFramesToJudgeVsync && averageInterval < kShortestVsyncSeconds) {
      Log::Write("The display does not wait for vsync: pacing frames instead");
      vsync_ = false;
    }
    if (!vsync_) Pace(frameRenderer_->drawn());
  }
  return result;
}

void SdlApp::Present() {
  // A frame drawn in part is in the window's own pixels (the software renderer's way): only the
  // parts drawn need sending to the display.
  const std::vector<SDL_Rect>& parts = frameRenderer_->changedAreas();
  // SDL gathers draw commands, so the flush has to put them into the window's pixels before those
  // are sent. If either call fails, the whole picture is presented instead.
  if (!frameRenderer_->wholeDrawn() && SDL_RenderFlush(renderer_) == 0 &&
      SDL_UpdateWindowSurfaceRects(window_, parts.data(), static_cast<int>(parts.size())) == 0) {
    return;
  }
  SDL_RenderPresent(renderer_);
}

// The wait at rest passes no event to fill, so SDL leaves the one that ended it in the queue and
// the next round of Run handles it.
void SdlApp::Pace(bool drawn) {
  const uint64_t now = SDL_GetPerformanceCounter();
  const uint64_t due = pacer_.NextFrameDue(now, drawn);
  if (due <= now) return;
  // Rounded down, so 16.7 ms sleeps for 16. The loss does not add up, since the pacer counts on
  // from the last due tick.
  const uint64_t milliseconds = (due - now) * 1000 / SDL_GetPerformanceFrequency();
  if (milliseconds == 0) return;
  if (!pacer_.resting()) {
    SDL_Delay(static_cast<Uint32>(milliseconds));
    return;
  }
  // At rest the wait is long: whatever comes in ends it, so a tap is answered at once.
  if (SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds)) == 1) pacer_.Wake();
}

// False only for a quit. Window events, F11 and F12 presses stop here; the rest goes to the game's
// input unless a playback is running.
bool SdlApp::HandleEvent(const SDL_Event& event, World& world) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateGeometry();
          world.SetScreenSize(gameAreaSize());
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          frameRenderer_->DrawNextFrame();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          minimized_ = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
          break;
        default:
          break;
      }
      UpdatePause(world);
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      minimized_ = event.type == SDL_APP_WILLENTERBACKGROUND;
      UpdatePause(world);
      return true;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11) {
        // A held key repeats, and without this check it would flip the window back and forth; the
        // repeats are still kept from the game.
        if (!event.key.repeat) ToggleFullscreen(world);
        return true;
      }
      if (event.key.keysym.sym == SDLK_F12) {
        if (!event.key.repeat) screenshotAsked_ = true;
        return true;
      }
      break;
    default:
      break;
  }
  if (!playingBack_) input_.Handle(event, geometry_, world.input());
  return true;
}

// Points and pixels are both read because they differ on high-DPI screens. Callers with a world
// must pass it the new size afterwards.
void SdlApp::UpdateGeometry() {
  int pixelsWide = 0;
  int pixelsHigh = 0;
  SDL_GetRendererOutputSize(renderer_, &pixelsWide, &pixelsHigh);
  int pointsWide = 0;
  int pointsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  geometry_ = {{static_cast<float>(pointsWide), static_cast<float>(pointsHigh)},
               {static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)},
               FitGameArea(pixelsWide, pixelsHigh)};
  frameRenderer_->SetGameArea(geometry_.area, pixelsWide, pixelsHigh);
}

// The renderer is told before the early return, since minimizing a window that has already lost
// focus changes what is shown but not the pause. The world hears of changes only, so losing focus
// and being minimized together pause it once.
void SdlApp::UpdatePause(World& world) {
  frameRenderer_->SetShown(!minimized_);
  const bool paused = !playingBack_ && (minimized_ || !focused_);
  if (paused == paused_) return;
  paused_ = paused;
  world.SendApplicationPause(paused);
}

void SdlApp::ToggleFullscreen(World& world) {
  // SDL's desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test recognises
  // both kinds.
  const bool fullscreen = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Write(fmt::format("Cannot switch fullscreen: {}", SDL_GetError()));
    return;
  }
  // The choice is stored only after the switch succeeded, and a world without a store still
  // switches.
  if (Store* store = world.services().store) {
    store->SetInt(kFullscreenKey, fullscreen ? 1 : 0);
    store->Save();
  }
  // Done at once, so the next frame fits the new size without waiting for SDL's size event.
  UpdateGeometry();
  world.SetScreenSize(gameAreaSize());
}

bool SdlApp::WriteScreenshot(const std::filesystem::path& file) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  Image image(width, height);
  // RGBA32 puts the bytes in r, g, b, a order on any machine, so a row takes width * 4 bytes and
  // alpha is every fourth byte, starting at index 3.
  if (width <= 0 || height <= 0 ||
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                           width * 4) != 0) {
    Log::Write(fmt::format("Cannot read the window's pixels: {}", SDL_GetError()));
    return false;
  }
  // The window is opaque whatever its pixel format says.
  for (size_t i = 3; i < image.rgba.size(); i += 4)
    image.rgba[i] = 255;
  return WritePng(file, image);
}

}  // namespace m3
