#include "backend/sdl/SdlFrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "backend/sdl/DrawListCompare.h"
#include "backend/sdl/SdlColor.h"
#include "platform/World.h"
#include "platform/render/DrawListBuilder.h"

namespace m3 {

namespace {

// Textures of sprites not drawn for this long, or that nobody holds any more, are let go.
constexpr int64_t kSweepFrames = 600;
// A base of fewer unchanged draws, or one that changed lately, is not worth keeping.
constexpr size_t kSmallestBase = 16;
constexpr int kStableFramesForBase = 3;

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both{};
  return SDL_IntersectRect(&a, &b, &both) ? both : SDL_Rect{0, 0, 0, 0};
}

// The angle in whole steps small enough that the sprite's rim moves under a pixel a step: a
// degree for a piece, more for a spark, so small turning things need few looks.
int LookDegrees(float rotation, float radius) {
  const int step = std::clamp(static_cast<int>(std::lround(40 / std::max(radius, 1.0f))), 1, 30);
  const float turned = std::fmod(rotation, 360.0f) + 360;
  return static_cast<int>(std::lround(turned / static_cast<float>(step))) * step % 360;
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile)
    : renderer_(renderer),
      software_(IsSoftware(renderer)),
      textures_(renderer),
      prepared_(renderer),
      text_(renderer, fontFile) {}

SdlFrameRenderer::~SdlFrameRenderer() {
  if (base_.texture) SDL_DestroyTexture(base_.texture);
}

void SdlFrameRenderer::SetGameArea(const GameArea& area, int drawableWidth, int drawableHeight) {
  area_ = area;
  mustDraw_ = true;
  barsShown_ =
      area.x > 0 || area.y > 0 || area.width < drawableWidth || area.height < drawableHeight;
}

void SdlFrameRenderer::Render(World& world) {
  drawn_ = false;
  if (!shown_) return;
  BuildDrawList(world, list_);
  // The window still shows this very picture: drawing it again would cost all for nothing.
  if (!mustDraw_ && SameDrawList(list_, previous_)) return;
  mustDraw_ = false;
  drawn_ = true;
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (barsShown_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  const SDL_Rect area{area_.x, area_.y, area_.width, area_.height};
  if (list_.camera) {
    DrawWorld(*list_.camera);
  } else {
    // Without a camera only the canvases show, on the default background.
    Fill(area, CameraView{}.background);
  }
  Clip(area);
  const Vector2 origin{static_cast<float>(area_.x), static_cast<float>(area_.y)};
  for (const CanvasDraws& canvas : list_.canvases) {
    for (const DrawItem& item : canvas.items) {
      if (const auto* sprite = std::get_if<SpriteDraw>(&item.shape)) {
        DrawSprite(*sprite, {origin + sprite->position.xy(), {1, 1}});
      } else {
        DrawText(std::get<TextDraw>(item.shape));
      }
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::swap(previous_, list_);
  text_.EndFrame();
  prepared_.EndFrame();
  if (++frames_ % kSweepFrames == 0) textures_.DropUnused();
}

void SdlFrameRenderer::DrawWorld(const CameraView& camera) {
  const float areaWidth = static_cast<float>(area_.width);
  const float areaHeight = static_cast<float>(area_.height);
  WorldView world;
  // The camera's viewport counts from the lower left of the game area.
  world.left = area_.x + camera.viewport.x * areaWidth;
  world.top = area_.y + (1 - camera.viewport.y - camera.viewport.height) * areaHeight;
  world.width = camera.viewport.width * areaWidth;
  world.height = camera.viewport.height * areaHeight;
  world.view = Intersect(
      {static_cast<int>(std::lround(world.left)), static_cast<int>(std::lround(world.top)),
       static_cast<int>(std::lround(world.width)), static_cast<int>(std::lround(world.height))},
      {area_.x, area_.y, area_.width, area_.height});
  world.camera = camera;
  if (camera.orthographicSize > 0 && camera.aspect > 0) {
    const float worldHeight = 2 * camera.orthographicSize;
    world.pixelsPerUnit = {world.width / (worldHeight * camera.aspect), world.height / worldHeight};
  }

  const size_t fromBase = software_ ? PrepareBase(world) : 0;
  if (fromBase > 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, base_.texture, nullptr, &world.view);
  } else {
    Fill(world.view, camera.background);
  }
  Clip(world.view);
  DrawWorldItems(world, fromBase, list_.world.size(), {0, 0});
}

void SdlFrameRenderer::Fill(const SDL_Rect& rect, const Color& color) {
  const SDL_Color bytes = ToSdlColor(color, 1);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bytes.r, bytes.g, bytes.b, 255);
  SDL_RenderFillRect(renderer_, &rect);
}

void SdlFrameRenderer::DrawWorldItems(const WorldView& world, size_t from, size_t to,
                                      Vector2 shift) {
  if (world.pixelsPerUnit.x <= 0 || world.pixelsPerUnit.y <= 0) return;
  for (size_t i = from; i < to; ++i) {
    const DrawItem& item = list_.world[i];
    if (const auto* sprite = std::get_if<SpriteDraw>(&item.shape)) {
      const Vector2 offset = sprite->position.xy() - world.camera.center;
      const Vector2 anchor{world.left + world.width / 2 + offset.x * world.pixelsPerUnit.x,
                           world.top + world.height / 2 - offset.y * world.pixelsPerUnit.y};
      DrawSprite(*sprite, {anchor + shift, world.pixelsPerUnit});
    } else {
      DrawText(std::get<TextDraw>(item.shape));
    }
  }
}

size_t SdlFrameRenderer::PrepareBase(const WorldView& world) {
  const size_t unchanged = UnchangedSprites(list_.world, previous_.world);
  stableFrames_ = unchanged >= kSmallestBase ? stableFrames_ + 1 : 0;
  const bool sameView = base_.texture && SDL_RectEquals(&base_.view, &world.view) &&
                        SameCamera(base_.camera, world.camera);
  // Every draw in the base is still drawn the same way: it still shows this frame's bottom.
  if (sameView && base_.count > 0 && base_.count <= unchanged) return base_.count;
  base_.count = 0;
  if (stableFrames_ < kStableFramesForBase || world.view.w <= 0 || world.view.h <= 0) return 0;

  if (!sameView || !base_.texture) {
    if (base_.texture) SDL_DestroyTexture(base_.texture);
    // In the window's own format and opaque, so laying it down is a plain copy of rows.
    const Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_));
    base_.texture =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, world.view.w, world.view.h);
    if (!base_.texture) return 0;
    SDL_SetTextureBlendMode(base_.texture, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(renderer_, base_.texture) != 0) return 0;
  const SDL_Rect whole{0, 0, world.view.w, world.view.h};
  SDL_RenderSetClipRect(renderer_, &whole);
  Fill(whole, world.camera.background);
  DrawWorldItems(world, 0, unchanged,
                 {-static_cast<float>(world.view.x), -static_cast<float>(world.view.y)});
  SDL_SetRenderTarget(renderer_, nullptr);
  base_.view = world.view;
  base_.camera = world.camera;
  base_.count = unchanged;
  return unchanged;
}

void SdlFrameRenderer::DrawSprite(const SpriteDraw& draw, const Placement& placement) {
  if (software_ && DrawPrepared(draw, placement)) return;
  SDL_Texture* texture = nullptr;
  if (draw.sprite) {
    texture = textures_.Find(*draw.sprite);
    if (!texture) return;
  }
  BuildSpriteOutline(draw, placement.anchor, placement.pixelsPerUnit, outline_);
  if (outline_.indices.empty()) return;
  const SDL_Color color = ToSdlColor(draw.color);
  if (color.a == 0) return;
  vertices_.clear();
  for (const OutlineVertex& vertex : outline_.vertices) {
    vertices_.push_back(
        {{vertex.position.x, vertex.position.y}, color, {vertex.uv.x, vertex.uv.y}});
  }
  if (!texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     outline_.indices.data(), static_cast<int>(outline_.indices.size()));
}

bool SdlFrameRenderer::DrawPrepared(const SpriteDraw& draw, const Placement& placement) {
  const Vector2 pixels = placement.pixelsPerUnit;
  const bool squarePixels = std::abs(pixels.x - pixels.y) <= 1e-3f * std::abs(pixels.x);
  if (!draw.sprite || (draw.fill && draw.fillAmount < 1) || !squarePixels) return false;
  const SDL_Color color = ToSdlColor(draw.color);
  if (color.a == 0) return true;
  SpriteLook look;
  look.mirrorX = draw.flipX != (draw.size.x < 0);
  look.mirrorY = draw.flipY != (draw.size.y < 0);
  // The prepared texture is centred on the sprite's middle, which the pivot may be away from.
  const float radians = draw.rotation * std::numbers::pi_v<float> / 180;
  const float offsetX = (0.5f - draw.pivot.x) * draw.size.x;
  const float offsetY = (0.5f - draw.pivot.y) * draw.size.y;
  const float centerX =
      placement.anchor.x + (offsetX * std::cos(radians) - offsetY * std::sin(radians)) * pixels.x;
  const float centerY =
      placement.anchor.y - (offsetX * std::sin(radians) + offsetY * std::cos(radians)) * pixels.y;
  const float halfWidth = std::abs(draw.size.x) * pixels.x / 2;
  const float halfHeight = std::abs(draw.size.y) * pixels.y / 2;
  look.degrees = LookDegrees(draw.rotation, std::max(halfWidth, halfHeight));
  // Upright, each edge is rounded on its own, so tiles that share an edge neither overlap nor
  // leave a seam; turned, the size is rounded. Whole pixels keep the copy unscaled: the fast one.
  const int left = static_cast<int>(std::lround(centerX - halfWidth));
  const int top = static_cast<int>(std::lround(centerY - halfHeight));
  if (look.degrees == 0) {
    look.width = static_cast<int>(std::lround(centerX + halfWidth)) - left;
    look.height = static_cast<int>(std::lround(centerY + halfHeight)) - top;
  } else {
    // Even sizes halve the looks of a breathing, turning sprite; no one sees the half pixel.
    look.width = 2 * static_cast<int>(std::lround(halfWidth));
    look.height = 2 * static_cast<int>(std::lround(halfHeight));
  }
  if (look.width <= 0 || look.height <= 0) return true;
  const SdlPreparedSprites::Prepared* found = prepared_.Find(*draw.sprite, look);
  if (!found) return false;
  const SdlPreparedSprites::Prepared& prepared = *found;
  if (!prepared.texture) return true;
  const int boxLeft =
      look.degrees == 0 ? left : static_cast<int>(std::lround(centerX - prepared.width / 2.0f));
  const int boxTop =
      look.degrees == 0 ? top : static_cast<int>(std::lround(centerY - prepared.height / 2.0f));
  const SDL_Rect place{boxLeft + prepared.part.x, boxTop + prepared.part.y, prepared.part.w,
                       prepared.part.h};
  SDL_SetTextureColorMod(prepared.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(prepared.texture, color.a);
  SDL_RenderCopy(renderer_, prepared.texture, nullptr, &place);
  return true;
}

void SdlFrameRenderer::DrawText(const TextDraw& draw) {
  const RenderedText& text = text_.Render(draw);
  if (!text.texture) return;
  const float spareWidth = draw.box.width - static_cast<float>(text.width);
  const float spareHeight = draw.box.height - static_cast<float>(text.height);
  const int column = static_cast<int>(draw.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(draw.alignment) / 3;     // upper, middle, lower
  // On whole pixels, so a filtering renderer keeps the letters sharp.
  const SDL_Rect place{
      area_.x + static_cast<int>(std::lround(draw.box.x + spareWidth * column / 2)),
      area_.y + static_cast<int>(std::lround(draw.box.y + spareHeight * row / 2)), text.width,
      text.height};
  SDL_SetTextureAlphaMod(text.texture, ColorByte(draw.color.a));
  SDL_RenderCopy(renderer_, text.texture, nullptr, &place);
}

void SdlFrameRenderer::Clip(const SDL_Rect& rect) {
  SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace m3
