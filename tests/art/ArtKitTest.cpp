#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "art/ArtParts.h"

namespace m3 {
namespace {

using Rgb = std::array<double, 3>;

// The kit is painted once for the suite: painting is the slow part.
class ArtKitTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    library_ = new SpriteLibrary;
    PaintArtKit(*library_);
  }
  static void TearDownTestSuite() { delete library_; }

  static const Sprite& SpriteOf(const std::string& name) { return *library_->Find(name); }
  static const Image& ImageOf(const std::string& name) { return *SpriteOf(name).Pixels(); }

  static std::vector<bool> Mask(const Image& image) {
    std::vector<bool> mask;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
      mask.push_back(image.rgba[i] >= 128);
    return mask;
  }

  // The mean of the opaque, strongly coloured pixels: stripes, ribbons and highlights left out.
  static Rgb MeanColour(const Image& image) {
    Rgb sum{};
    int count = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
      const auto [low, high] = std::minmax({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
      if (image.rgba[i + 3] < 255 || high - low < 80) continue;
      for (int c = 0; c < 3; ++c)
        sum[c] += image.rgba[i + c];
      ++count;
    }
    for (double& channel : sum)
      channel /= std::max(count, 1);
    return sum;
  }

  static double Distance(const Rgb& a, const Rgb& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
  }

  static inline SpriteLibrary* library_ = nullptr;
};

TEST_F(ArtKitTest, EveryNamedSpriteIsPaintedAtASensibleSize) {
  const std::vector<std::string> names = art::AllSprites();
  // No name twice, no sprite without a name.
  EXPECT_EQ(library_->size(), static_cast<int>(names.size()));
  for (const std::string& name : names) {
    ASSERT_TRUE(library_->Has(name)) << name;
    const Sprite& sprite = SpriteOf(name);
    ASSERT_NE(sprite.image, nullptr) << name;
    // A sprite painted on use is painted here, at the size it was given.
    const Image& image = *sprite.Pixels();
    EXPECT_EQ(image.width, sprite.image->width) << name;
    EXPECT_EQ(image.height, sprite.image->height) << name;
    EXPECT_GE(std::min(image.width, image.height), 8) << name;
    // The menu's logo spans most of the screen's width, no more; its backdrop the whole screen at
    // half its pixels.
    const int largest = name == art::kTitle          ? art::ShownPixels(128, 1080)
                        : name == art::kMenuBackdrop ? art::ShownPixels(128, 1920) / 2 + 1
                                                     : 512;
    EXPECT_LE(std::max(image.width, image.height), largest) << name;
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.height * 4) << name;
    uint8_t strongest = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
      strongest = std::max(strongest, image.rgba[i]);
    EXPECT_GE(strongest, 128) << name << " is barely visible";
  }
  // A piece spans one cell pitch at the scale pieces are made with; cell sprites span a cell.
  for (int colour = 0; colour < art::kPieceColours; ++colour) {
    for (const std::string& name :
         {art::PieceSprite(colour), art::StripedSprite(colour, true),
          art::StripedSprite(colour, false), art::PackageSprite(colour)}) {
      EXPECT_FLOAT_EQ(SpriteOf(name).worldSize().x * art::kPieceScale, art::kCellPitch) << name;
    }
  }
  for (const char* name : {art::kCellLight, art::kCellDark, art::kBlockLayer, art::kSolidBlock}) {
    EXPECT_FLOAT_EQ(SpriteOf(name).worldSize().x * art::kCellScale, art::kCellPitch) << name;
  }
}

TEST_F(ArtKitTest, PieceSizeSetsThePixelsButNotTheWorldSize) {
  SpriteLibrary small;
  PaintArtKit(small, 64);
  EXPECT_EQ(small.size(), library_->size());
  for (const std::string& name : {art::PieceSprite(0), std::string(art::kCellLight)}) {
    EXPECT_EQ(small.Find(name)->image->width, 64) << name;
    EXPECT_FLOAT_EQ(small.Find(name)->worldSize().x, SpriteOf(name).worldSize().x) << name;
  }
}

// Players who cannot tell the colours apart go by shape.
TEST_F(ArtKitTest, PieceSilhouettesDifferPairwise) {
  std::vector<std::vector<bool>> masks;
  for (int colour = 0; colour < art::kPieceColours; ++colour) {
    masks.push_back(Mask(ImageOf(art::PieceSprite(colour))));
  }
  for (int a = 0; a < art::kPieceColours; ++a) {
    for (int b = a + 1; b < art::kPieceColours; ++b) {
      const std::vector<bool>& first = masks[a];
      const std::vector<bool>& second = masks[b];
      int differ = 0;
      int either = 0;
      for (size_t i = 0; i < first.size(); ++i) {
        differ += first[i] != second[i];
        either += first[i] || second[i];
      }
      EXPECT_GE(differ, either / 5) << art::PieceSprite(a) << " and " << art::PieceSprite(b);
    }
  }
}

TEST_F(ArtKitTest, PieceColoursAreDistinctAndTheirFormsKeepThem) {
  std::vector<Rgb> plain;
  for (int colour = 0; colour < art::kPieceColours; ++colour) {
    plain.push_back(MeanColour(ImageOf(art::PieceSprite(colour))));
  }
  for (int a = 0; a < art::kPieceColours; ++a) {
    for (int b = a + 1; b < art::kPieceColours; ++b) {
      EXPECT_GE(Distance(plain[a], plain[b]), 40)
          << art::PieceSprite(a) << " " << art::PieceSprite(b);
    }
  }
  for (int colour = 0; colour < art::kPieceColours; ++colour) {
    for (const std::string& name :
         {art::StripedSprite(colour, true), art::StripedSprite(colour, false),
          art::PackageSprite(colour)}) {
      const Rgb mean = MeanColour(ImageOf(name));
      const auto nearest = std::min_element(
          plain.begin(), plain.end(),
          [&](const Rgb& x, const Rgb& y) { return Distance(mean, x) < Distance(mean, y); });
      EXPECT_EQ(nearest - plain.begin(), colour) << name;
    }
  }
}

// Just outside an opaque edge an anti-aliased shape is partly covered; a jagged one drops straight
// to the faint shadow.
TEST_F(ArtKitTest, EdgesAreAntiAliased) {
  for (const std::string& name : art::AllSprites()) {
    const Image& image = ImageOf(name);
    int rim = 0;
    int partial = 0;
    for (int y = 1; y + 1 < image.height; ++y) {
      for (int x = 1; x + 1 < image.width; ++x) {
        const uint8_t alpha = image.At(x, y)[3];
        if (alpha == 255) continue;
        if (image.At(x - 1, y)[3] < 255 && image.At(x + 1, y)[3] < 255 &&
            image.At(x, y - 1)[3] < 255 && image.At(x, y + 1)[3] < 255) {
          continue;
        }
        ++rim;
        partial += alpha >= 128;
      }
    }
    if (rim > 0) {
      EXPECT_GE(partial, rim / 7) << name;
    }
  }
}

TEST_F(ArtKitTest, PaintingIsDeterministic) {
  SpriteLibrary again;
  PaintArtKit(again);
  for (const auto& [name, sprite] : library_->all()) {
    ASSERT_TRUE(again.Has(name)) << name;
    EXPECT_EQ(again.Find(name)->Pixels()->rgba, sprite->Pixels()->rgba) << name;
  }
}

// The picture book's pages and the cracked glass are big and shown on few screens: they take
// memory only once drawn, painted then at the size the kit gave them.
TEST_F(ArtKitTest, BigPicturesFewScreensShowArePaintedWhenFirstDrawn) {
  SpriteLibrary kit;
  PaintArtKit(kit, 32);
  std::vector<std::string> names;
  for (int page = 0; page < art::kTutorialPages; ++page)
    names.push_back(art::TutorialSprite(page));
  for (int index = 0; index < art::kCrackSprites; ++index)
    names.push_back(art::CrackSprite(index));
  for (const std::string& name : names) {
    const Sprite& sprite = *kit.Find(name);
    EXPECT_TRUE(sprite.image->rgba.empty()) << name;
    ASSERT_TRUE(sprite.paintOnUse) << name;
    const std::shared_ptr<const Image> pixels = sprite.Pixels();
    EXPECT_EQ(pixels->width, sprite.image->width) << name;
    EXPECT_EQ(pixels->rgba.size(), static_cast<size_t>(pixels->width) * pixels->height * 4) << name;
    EXPECT_EQ(sprite.Pixels(), pixels) << name << " is painted once";
  }
  EXPECT_FALSE(kit.Find(art::kPanel)->paintOnUse);
}

// Runs that draw nothing size the kit instead: every sprite is there with the painted one's size
// and scale, so layout and colliders come out the same, and not one pixel is painted or kept.
TEST_F(ArtKitTest, ASizedKitHasEveryPaintedSizeAndNoPixels) {
  SpriteLibrary sized;
  SizeArtKit(sized);
  ASSERT_EQ(sized.size(), library_->size());
  for (const auto& [name, sprite] : library_->all()) {
    ASSERT_TRUE(sized.Has(name)) << name;
    const Sprite& measured = *sized.Find(name);
    EXPECT_EQ(measured.pixelSize(), sprite->pixelSize()) << name;
    EXPECT_EQ(measured.pixelsPerUnit, sprite->pixelsPerUnit) << name;
    EXPECT_EQ(measured.pivot, sprite->pivot) << name;
    EXPECT_TRUE(measured.image->rgba.empty()) << name;
    EXPECT_FALSE(measured.paintOnUse) << name;
  }
  // Painting after sizing on the same thread paints again.
  SpriteLibrary painted;
  PaintArtKit(painted, 32);
  EXPECT_FALSE(painted.Find(art::kPanel)->image->rgba.empty());
}

}  // namespace
}  // namespace m3
