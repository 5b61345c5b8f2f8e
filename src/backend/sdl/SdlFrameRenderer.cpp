#include "backend/sdl/SdlFrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
constexpr int kFillSteps = 1024;

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both{};
  return SDL_IntersectRect(&a, &b, &both) ? both : SDL_Rect{0, 0, 0, 0};
}

bool IsEmpty(const SDL_Rect& rect) {
  return rect.w <= 0 || rect.h <= 0;
}

int Round(float value) {
  return static_cast<int>(std::lround(value));
}

uint32_t Bytes(SDL_Color color) {
  return static_cast<uint32_t>(color.r) << 24 | static_cast<uint32_t>(color.g) << 16 |
         static_cast<uint32_t>(color.b) << 8 | color.a;
}

// The angle in whole steps small enough that the sprite's rim moves under a pixel a step: a
// degree for a piece, more for a spark, so small turning things need few looks.
int LookDegrees(float rotation, float radius) {
  const int step = std::clamp(Round(40 / std::max(radius, 1.0f)), 1, 30);
  const float turned = std::fmod(rotation, 360.0f) + 360;
  return Round(turned / static_cast<float>(step)) * step % 360;
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Where a sprite lands, rounded as it is drawn.
PixelDraw PlaceSprite(const SpriteDraw& draw, Vector2 anchor, Vector2 pixels) {
  PixelDraw placed;
  placed.sprite = draw.sprite;
  placed.anchor = anchor;
  placed.pixelsPerUnit = pixels;
  placed.color = Bytes(ToSdlColor(draw.color));
  if (draw.fill) {
    placed.fill = static_cast<int>(*draw.fill);
    placed.fillSteps = Round(std::clamp(draw.fillAmount, 0.0f, 1.0f) * kFillSteps);
  }
  SpriteLook& look = placed.look;
  look.mirrorX = draw.flipX != (draw.size.x < 0);
  look.mirrorY = draw.flipY != (draw.size.y < 0);
  // The prepared texture is centred on the sprite's middle, which the pivot may be away from.
  const float radians = draw.rotation * std::numbers::pi_v<float> / 180;
  const float offsetX = (0.5f - draw.pivot.x) * draw.size.x;
  const float offsetY = (0.5f - draw.pivot.y) * draw.size.y;
  placed.center = {
      anchor.x + (offsetX * std::cos(radians) - offsetY * std::sin(radians)) * pixels.x,
      anchor.y - (offsetX * std::sin(radians) + offsetY * std::cos(radians)) * pixels.y};
  const float halfWidth = std::abs(draw.size.x) * pixels.x / 2;
  const float halfHeight = std::abs(draw.size.y) * pixels.y / 2;
  look.degrees = LookDegrees(draw.rotation, std::max(halfWidth, halfHeight));
  // Upright, each edge is rounded on its own, so tiles that share an edge neither overlap nor
  // leave a seam; turned, the size is rounded. Whole pixels keep the copy unscaled: the fast one.
  if (look.degrees == 0) {
    placed.x = Round(placed.center.x - halfWidth);
    placed.y = Round(placed.center.y - halfHeight);
    look.width = Round(placed.center.x + halfWidth) - placed.x;
    look.height = Round(placed.center.y + halfHeight) - placed.y;
    // A pixel of margin for the outline's own rounding.
    placed.bounds = {placed.x - 1, placed.y - 1, look.width + 2, look.height + 2};
  } else {
    // Even sizes halve the looks of a breathing, turning sprite; no one sees the half pixel.
    look.width = 2 * Round(halfWidth);
    look.height = 2 * Round(halfHeight);
    placed.x = Round(2 * placed.center.x);
    placed.y = Round(2 * placed.center.y);
    const int reach = static_cast<int>(std::ceil(std::hypot(halfWidth, halfHeight))) + 1;
    placed.bounds = {Round(placed.center.x) - reach, Round(placed.center.y) - reach, 2 * reach,
                     2 * reach};
  }
  return placed;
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
  const SDL_Rect area{area_.x, area_.y, area_.width, area_.height};
  Backdrop backdrop;
  if (list_.camera) {
    view_ = ViewOf(*list_.camera);
    backdrop = {true, view_.view, Bytes(ToSdlColor(list_.camera->background, 1))};
  }
  PlaceAll();
  changed_.assign(1, area);
  if (!mustDraw_ && backdrop == previousBackdrop_) {
    ChangedAreas(
        pixels_, previousPixels_, [this](PixelDraw& text) { MeasureText(text); }, changed_);
    for (SDL_Rect& part : changed_)
      part = Intersect(part, area);
    std::erase_if(changed_, IsEmpty);
    // The window still shows this very picture: drawing it again would cost all for nothing.
    if (changed_.empty()) return;
    // Only the software renderer draws into the window's own pixels, which keep the last frame;
    // other renderers' back buffers hold nothing once presented.
    if (!software_) changed_.assign(1, area);
  }
  mustDraw_ = false;
  drawn_ = true;
  wholeDrawn_ = changed_.size() == 1 && SDL_RectEquals(&changed_.front(), &area);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (wholeDrawn_ && barsShown_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  const size_t fromBase = list_.camera && software_ ? PrepareBase() : 0;
  for (const SDL_Rect& part : changed_) {
    const SDL_Rect* only = wholeDrawn_ ? nullptr : &part;
    if (list_.camera) {
      DrawWorld(part, fromBase, only);
    } else {
      // Without a camera only the canvases show, on the default background.
      Fill(part, CameraView{}.background);
    }
    Clip(part);
    DrawPlaced(worldCount_, pixels_.size(), only, {0, 0});
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::swap(previous_, list_);
  std::swap(previousPixels_, pixels_);
  previousBackdrop_ = backdrop;
  previousWorldCount_ = worldCount_;
  text_.EndFrame();
  prepared_.EndFrame();
  if (++frames_ % kSweepFrames == 0) textures_.DropUnused();
}

SdlFrameRenderer::WorldView SdlFrameRenderer::ViewOf(const CameraView& camera) const {
  const float areaWidth = static_cast<float>(area_.width);
  const float areaHeight = static_cast<float>(area_.height);
  WorldView world;
  // The camera's viewport counts from the lower left of the game area.
  world.left = area_.x + camera.viewport.x * areaWidth;
  world.top = area_.y + (1 - camera.viewport.y - camera.viewport.height) * areaHeight;
  world.width = camera.viewport.width * areaWidth;
  world.height = camera.viewport.height * areaHeight;
  world.view =
      Intersect({Round(world.left), Round(world.top), Round(world.width), Round(world.height)},
                {area_.x, area_.y, area_.width, area_.height});
  world.camera = camera;
  if (camera.orthographicSize > 0 && camera.aspect > 0) {
    const float worldHeight = 2 * camera.orthographicSize;
    world.pixelsPerUnit = {world.width / (worldHeight * camera.aspect), world.height / worldHeight};
  }
  return world;
}

void SdlFrameRenderer::PlaceAll() {
  pixels_.clear();
  const SDL_Rect area{area_.x, area_.y, area_.width, area_.height};
  auto place = [this](const DrawItem& item, Vector2 anchor, Vector2 pixels, const SDL_Rect& clip) {
    PixelDraw placed;
    if (const auto* sprite = std::get_if<SpriteDraw>(&item.shape)) {
      placed = PlaceSprite(*sprite, anchor, pixels);
      placed.bounds = Intersect(placed.bounds, clip);
    } else {
      placed.text = &std::get<TextDraw>(item.shape);
    }
    placed.item = &item;
    pixels_.push_back(placed);
  };
  // Nothing of the world shows through a camera that sees no units.
  const bool worldShown = list_.camera && view_.pixelsPerUnit.x > 0 && view_.pixelsPerUnit.y > 0;
  if (worldShown) {
    for (const DrawItem& item : list_.world) {
      Vector2 anchor;
      if (const auto* sprite = std::get_if<SpriteDraw>(&item.shape)) {
        const Vector2 offset = sprite->position.xy() - view_.camera.center;
        anchor = {view_.left + view_.width / 2 + offset.x * view_.pixelsPerUnit.x,
                  view_.top + view_.height / 2 - offset.y * view_.pixelsPerUnit.y};
      }
      place(item, anchor, view_.pixelsPerUnit, view_.view);
    }
  }
  worldCount_ = pixels_.size();
  const Vector2 origin{static_cast<float>(area_.x), static_cast<float>(area_.y)};
  for (const CanvasDraws& canvas : list_.canvases) {
    for (const DrawItem& item : canvas.items) {
      const auto* sprite = std::get_if<SpriteDraw>(&item.shape);
      place(item, sprite ? origin + sprite->position.xy() : origin, {1, 1}, area);
    }
  }
}

void SdlFrameRenderer::DrawWorld(const SDL_Rect& part, size_t fromBase, const SDL_Rect* only) {
  const SDL_Rect target = Intersect(view_.view, part);
  // What the camera leaves of the game area (the strip kept for a banner) is black, as the bars
  // are, rather than whatever was drawn there before.
  if (!SDL_RectEquals(&target, &part)) Fill(part, Color{0, 0, 0, 1});
  if (IsEmpty(target)) return;
  Clip(target);
  if (fromBase > 0) {
    SDL_RenderCopy(renderer_, base_.texture, nullptr, &view_.view);
  } else {
    Fill(target, view_.camera.background);
  }
  DrawPlaced(fromBase, worldCount_, only, {0, 0});
}

void SdlFrameRenderer::Fill(const SDL_Rect& rect, const Color& color) {
  const SDL_Color bytes = ToSdlColor(color, 1);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bytes.r, bytes.g, bytes.b, 255);
  SDL_RenderFillRect(renderer_, &rect);
}

void SdlFrameRenderer::DrawPlaced(size_t from, size_t to, const SDL_Rect* only, Vector2 shift) {
  for (size_t i = from; i < to; ++i) {
    PixelDraw& placed = pixels_[i];
    if (only && !SDL_HasIntersection(&placed.bounds, only)) continue;
    if (placed.text) {
      DrawText(placed);
    } else {
      DrawSprite(placed, shift);
    }
  }
}

size_t SdlFrameRenderer::PrepareBase() {
  // Text is drawn in the game area's pixels, which the base's own are not: the base ends there.
  size_t unchanged = 0;
  while (unchanged < worldCount_ && unchanged < previousWorldCount_ && !pixels_[unchanged].text &&
         SamePixels(pixels_[unchanged], previousPixels_[unchanged])) {
    ++unchanged;
  }
  stableFrames_ = unchanged >= kSmallestBase ? stableFrames_ + 1 : 0;
  const uint32_t background = Bytes(ToSdlColor(view_.camera.background, 1));
  const bool sameView =
      base_.texture && SDL_RectEquals(&base_.view, &view_.view) && base_.background == background;
  // Every draw in the base is still drawn the same way: it still shows this frame's bottom.
  if (sameView && base_.count > 0 && base_.count <= unchanged) return base_.count;
  base_.count = 0;
  if (stableFrames_ < kStableFramesForBase || IsEmpty(view_.view)) return 0;

  if (!sameView) {
    if (base_.texture) SDL_DestroyTexture(base_.texture);
    // In the window's own format and opaque, so laying it down is a plain copy of rows.
    const Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_));
    base_.texture =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, view_.view.w, view_.view.h);
    if (!base_.texture) return 0;
    SDL_SetTextureBlendMode(base_.texture, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(renderer_, base_.texture) != 0) return 0;
  const SDL_Rect whole{0, 0, view_.view.w, view_.view.h};
  SDL_RenderSetClipRect(renderer_, &whole);
  Fill(whole, view_.camera.background);
  provisionalDraws_ = 0;
  DrawPlaced(0, unchanged, nullptr,
             {-static_cast<float>(view_.view.x), -static_cast<float>(view_.view.y)});
  SDL_SetRenderTarget(renderer_, nullptr);
  base_.view = view_.view;
  base_.background = background;
  // A base holding a stand-in is used this once, then made again.
  base_.count = provisionalDraws_ == 0 ? unchanged : 0;
  return unchanged;
}

void SdlFrameRenderer::DrawSprite(PixelDraw& placed, Vector2 shift) {
  if (software_) {
    const Copy copy = DrawPrepared(placed, shift);
    if (copy == Copy::Done) return;
    if (copy == Copy::NotReady) {
      placed.provisional = true;
      ++provisionalDraws_;
    }
  }
  const SpriteDraw& draw = std::get<SpriteDraw>(placed.item->shape);
  SDL_Texture* texture = nullptr;
  if (draw.sprite) {
    texture = textures_.Find(*draw.sprite);
    if (!texture) return;
  }
  BuildSpriteOutline(draw, placed.anchor + shift, placed.pixelsPerUnit, outline_);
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

SdlFrameRenderer::Copy SdlFrameRenderer::DrawPrepared(const PixelDraw& placed, Vector2 shift) {
  const SpriteDraw& draw = std::get<SpriteDraw>(placed.item->shape);
  const Vector2 pixels = placed.pixelsPerUnit;
  const bool squarePixels = std::abs(pixels.x - pixels.y) <= 1e-3f * std::abs(pixels.x);
  if (!draw.sprite || (draw.fill && draw.fillAmount < 1) || !squarePixels) return Copy::NotPlain;
  const SpriteLook& look = placed.look;
  if ((placed.color & 0xff) == 0 || look.width <= 0 || look.height <= 0) return Copy::Done;
  const SdlPreparedSprites::Prepared* found = prepared_.Find(*draw.sprite, look);
  if (!found) return Copy::NotReady;
  const SdlPreparedSprites::Prepared& prepared = *found;
  if (!prepared.texture) return Copy::Done;
  const Vector2 center = placed.center + shift;
  const int boxLeft = look.degrees == 0 ? placed.x + Round(shift.x)
                                        : Round(center.x - static_cast<float>(prepared.width) / 2);
  const int boxTop = look.degrees == 0 ? placed.y + Round(shift.y)
                                       : Round(center.y - static_cast<float>(prepared.height) / 2);
  const SDL_Rect place{boxLeft + prepared.part.x, boxTop + prepared.part.y, prepared.part.w,
                       prepared.part.h};
  SDL_SetTextureColorMod(prepared.texture, placed.color >> 24, (placed.color >> 16) & 0xff,
                         (placed.color >> 8) & 0xff);
  SDL_SetTextureAlphaMod(prepared.texture, placed.color & 0xff);
  SDL_RenderCopy(renderer_, prepared.texture, nullptr, &place);
  return Copy::Done;
}

SDL_Rect SdlFrameRenderer::PlaceText(const TextDraw& draw, const RenderedText& text) const {
  if (!text.texture) return {0, 0, 0, 0};
  const float spareWidth = draw.box.width - static_cast<float>(text.width);
  const float spareHeight = draw.box.height - static_cast<float>(text.height);
  const int column = static_cast<int>(draw.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(draw.alignment) / 3;     // upper, middle, lower
  // On whole pixels, so a filtering renderer keeps the letters sharp.
  return {area_.x + Round(draw.box.x + spareWidth * static_cast<float>(column) / 2),
          area_.y + Round(draw.box.y + spareHeight * static_cast<float>(row) / 2), text.width,
          text.height};
}

void SdlFrameRenderer::MeasureText(PixelDraw& placed) {
  placed.bounds = PlaceText(*placed.text, text_.Render(*placed.text));
}

void SdlFrameRenderer::DrawText(PixelDraw& placed) {
  const TextDraw& draw = *placed.text;
  const RenderedText& text = text_.Render(draw);
  placed.bounds = PlaceText(draw, text);
  if (!text.texture) return;
  SDL_SetTextureAlphaMod(text.texture, ColorByte(draw.color.a));
  SDL_RenderCopy(renderer_, text.texture, nullptr, &placed.bounds);
}

void SdlFrameRenderer::Clip(const SDL_Rect& rect) {
  SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace m3
