#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/FramePacer.h"
#include "backend/sdl/GameArea.h"
#include "backend/sdl/SdlFrameRenderer.h"
#include "backend/sdl/SdlInput.h"
#include "platform/World.h"

namespace m3 {

struct WindowOptions {
  int width = 540;  // points
  int height = 960;
  bool fullscreen = false;
  bool vsync = true;  // off for benchmarks, which run as fast as they can
  std::filesystem::path fontFile;
};

struct RunOptions {
  int frameLimit = 0;              // measured frames; 0: until the window is closed
  bool paced = true;               // vsync or about 60 frames a second; else as fast as possible
  double measureAfterSeconds = 0;  // of game time: frames before it are run but not counted
  bool drawEveryFrame = false;     // even those that would show what the window shows
  std::function<void(bool presented)> afterFrame = nullptr;  // after each frame: was it shown?
  std::optional<std::filesystem::path> screenshot;           // written after the last frame
  // F12 writes the next frame there as shot-001.png, shot-002.png, ...
  std::optional<std::filesystem::path> screenshotFolder;
  // Playback: before each frame, queues the frame's input and gives its delta, which also paces
  // it; meanwhile the window's own input and pauses do not reach the game. Once it gives none,
  // the frames are the window's again.
  std::function<std::optional<double>()> playback = nullptr;
};

struct RunResult {
  int frames = 0;  // measured
  // Each measured frame's work (events, logic, drawing, present), the drawn frames apart from
  // those that showed what the window showed.
  std::vector<double> drawnMilliseconds;
  std::vector<double> skippedMilliseconds;
  bool screenshotWritten = false;
};

// The desktop front end: one window with its renderer, the game's input from SDL's events and the
// main loop that runs a world's frames.
class SdlApp {
 public:
  static constexpr const char* kFullscreenKey = "Fullscreen";  // int in the store: 1 when chosen

  // Null, with the reason, when no window can be opened.
  static std::unique_ptr<SdlApp> Open(const WindowOptions& options, std::string& error);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  FrameRenderer& renderer() { return *frameRenderer_; }
  size_t spriteTextureBytes() const { return frameRenderer_->spriteTextureBytes(); }
  // The game area's size in pixels, for World::SetScreenSize.
  Vector2 gameAreaSize() const { return geometry_.area.size(); }
  std::string rendererName() const;

  RunResult Run(World& world, const RunOptions& options);
  // The whole window as drawn so far this frame (before it is presented).
  bool WriteScreenshot(const std::filesystem::path& file);

 private:
  SdlApp(SDL_Window* window, SDL_Renderer* renderer, const std::filesystem::path& fontFile);

  // False when the app should quit.
  bool HandleEvent(const SDL_Event& event, World& world);
  void UpdateGeometry();
  void ToggleFullscreen(World& world);
  void UpdatePause(World& world);
  void Present();
  // Waits until the next frame is due.
  void Pace(bool drawn);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlFrameRenderer> frameRenderer_;
  SdlInput input_;
  WindowGeometry geometry_;
  bool vsync_ = false;
  bool focused_ = true;
  bool screenshotAsked_ = false;  // F12 was pressed
  bool minimized_ = false;
  bool paused_ = false;
  bool playingBack_ = false;  // the game takes no input from the window
  FramePacer pacer_{SDL_GetPerformanceFrequency()};
};

}  // namespace m3
