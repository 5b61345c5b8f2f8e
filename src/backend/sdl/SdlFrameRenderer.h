#pragma once

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "backend/sdl/DrawListCompare.h"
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
  // False when no pixel of the frame would change, so there is nothing new to present.
  bool drawn() const { return drawn_; }
  // The areas the last drawn frame drew, which overlap little: the whole game area, or for the
  // software renderer, whose window keeps its pixels, only where the picture changed.
  const std::vector<SDL_Rect>& changedAreas() const { return changed_; }
  bool wholeDrawn() const { return wholeDrawn_; }
  size_t spriteTextureBytes() const { return textures_.bytes() + prepared_.bytes(); }

 private:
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
  // What lies under every draw: when it changes, the whole frame is drawn.
  struct Backdrop {
    bool camera = false;
    SDL_Rect view{};
    uint32_t background = 0;
    friend bool operator==(const Backdrop& a, const Backdrop& b) {
      return a.camera == b.camera && SDL_RectEquals(&a.view, &b.view) &&
             a.background == b.background;
    }
  };
  // For the software renderer: the bottom of the world's picture that has not changed for a few
  // frames (the background and, say, the board's cells), drawn once into a texture.
  struct Base {
    SDL_Texture* texture = nullptr;
    SDL_Rect view{};
    uint32_t background = 0;
    size_t count = 0;  // the world's draws it holds
  };
  enum class Copy { Done, NotPlain, NotReady };

  WorldView ViewOf(const CameraView& camera) const;
  // Places this frame's draws on pixels: the world's, then the canvases'.
  void PlaceAll();
  // The world within `part` of the screen, the base's draws copied from it.
  void DrawWorld(const SDL_Rect& part, size_t fromBase, const SDL_Rect* only);
  void Fill(const SDL_Rect& rect, const Color& color);
  // The placed draws [from, to) that touch `only` (all without it), moved by `shift` pixels.
  void DrawPlaced(size_t from, size_t to, const SDL_Rect* only, Vector2 shift);
  // How many of the world's draws the base holds this frame; it is remade when it no longer fits.
  size_t PrepareBase();
  void DrawSprite(PixelDraw& placed, Vector2 shift);
  // The software renderer's way, a copy of the sprite's look made once.
  Copy DrawPrepared(const PixelDraw& placed, Vector2 shift);
  SDL_Rect PlaceText(const TextDraw& draw, const RenderedText& text) const;
  void MeasureText(PixelDraw& placed);
  void DrawText(PixelDraw& placed);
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
  int provisionalDraws_ = 0;
  bool mustDraw_ = true;
  bool drawn_ = false;
  std::vector<SDL_Rect> changed_;
  bool wholeDrawn_ = false;
  WorldView view_;
  // This frame's picture and the last one drawn, as listed and as placed on pixels (the placed
  // text points into its list); kept, so a frame allocates nothing once warm.
  DrawList list_;
  DrawList previous_;
  std::vector<PixelDraw> pixels_;
  std::vector<PixelDraw> previousPixels_;
  size_t worldCount_ = 0;  // the placed draws of the world, before the canvases'
  size_t previousWorldCount_ = 0;
  Backdrop previousBackdrop_;
  SpriteOutline outline_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace m3
