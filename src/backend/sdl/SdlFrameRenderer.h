#pragma once

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "backend/sdl/GameArea.h"
#include "backend/sdl/SdlPreparedSprites.h"
#include "backend/sdl/SdlSpriteTextures.h"
#include "backend/sdl/SdlText.h"
#include "backend/sdl/SpriteOutline.h"
#include "platform/FrameRenderer.h"
#include "platform/render/DrawList.h"

namespace m3 {

// Draws a world's frame into the game area of the window: the bars, the camera's background and
// the world through the camera, then the canvases in screen pixels. Presenting is the app's part.
class SdlFrameRenderer : public FrameRenderer {
 public:
  SdlFrameRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile);
  ~SdlFrameRenderer() override;
  SdlFrameRenderer(const SdlFrameRenderer&) = delete;
  SdlFrameRenderer& operator=(const SdlFrameRenderer&) = delete;

  void SetGameArea(const GameArea& area, int drawableWidth, int drawableHeight);
  // A minimised window shows nothing, so nothing is drawn.
  void SetShown(bool shown) {
    mustDraw_ = mustDraw_ || (shown && !shown_);
    shown_ = shown;
  }
  // Draws the next frame even if it shows what the window shows (uncovered, or to be read back).
  void DrawNextFrame() { mustDraw_ = true; }
  void Render(World& world) override;
  // False when the frame showed what was already drawn, so there is nothing new to present.
  bool drawn() const { return drawn_; }
  size_t spriteTextureBytes() const { return textures_.bytes() + prepared_.bytes(); }

 private:
  struct Placement {
    Vector2 anchor;         // the draw's position in drawable pixels
    Vector2 pixelsPerUnit;  // the list's unit in pixels
  };

  // The camera's view on screen.
  struct WorldView {
    CameraView camera;
    float left = 0;  // the viewport, in drawable pixels
    float top = 0;
    float width = 0;
    float height = 0;
    SDL_Rect view{};  // the viewport's pixels within the game area
    Vector2 pixelsPerUnit;
  };
  // For the software renderer: the bottom of the world's picture that has not changed for a few
  // frames (the background and, say, the board's cells), drawn once into a texture.
  struct Base {
    SDL_Texture* texture = nullptr;
    SDL_Rect view{};
    CameraView camera;
    size_t count = 0;  // the world's draws it holds
  };

  void DrawWorld(const CameraView& camera);
  void Fill(const SDL_Rect& rect, const Color& color);
  // The world's draws [from, to), moved by `shift` pixels.
  void DrawWorldItems(const WorldView& world, size_t from, size_t to, Vector2 shift);
  // How many of the world's draws the base holds this frame; it is remade when it no longer fits.
  size_t PrepareBase(const WorldView& world);
  void DrawSprite(const SpriteDraw& draw, const Placement& placement);
  // The software renderer's way: false when the draw is not a plain one it can copy.
  bool DrawPrepared(const SpriteDraw& draw, const Placement& placement);
  void DrawText(const TextDraw& draw);
  void Clip(const SDL_Rect& rect);

  SDL_Renderer* renderer_;
  bool software_;
  SdlSpriteTextures textures_;
  SdlPreparedSprites prepared_;
  SdlText text_;
  GameArea area_;
  bool barsShown_ = false;
  bool shown_ = true;
  int64_t frames_ = 0;
  Base base_;
  int stableFrames_ = 0;
  bool mustDraw_ = true;
  bool drawn_ = false;
  // This frame's picture and the last one drawn; kept, so a frame allocates nothing once warm.
  DrawList list_;
  DrawList previous_;
  SpriteOutline outline_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace m3
