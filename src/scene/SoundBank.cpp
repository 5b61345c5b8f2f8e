#include "scene/SoundBank.h"

#include <memory>

#include "art/SoundKit.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "sound/MusicBase.h"
#include "sound/SoundBase.h"

namespace m3 {

namespace {

void FillSoundBase(SoundBase& bank, const SoundKit& kit) {
  bank.click = kit.Find("click");
  bank.swish = kit.List("swish");
  bank.drop = kit.List("drop");
  bank.alert = kit.Find("alert");
  bank.timeOut = kit.Find("timeOut");
  bank.star = kit.List("star");
  bank.gameOver = kit.List("gameOver");
  bank.cash = kit.Find("cash");
  bank.destroy = kit.List("destroy");
  bank.boostBomb = kit.Find("boostBomb");
  bank.boostColorReplace = kit.Find("boostColorReplace");
  bank.explosion = kit.Find("explosion");
  bank.getStarIngr = kit.Find("getStarIngr");
  bank.strippedExplosion = kit.Find("strippedExplosion");
  bank.complete = kit.List("complete");
  bank.block_destroy = kit.Find("block_destroy");
  bank.wrongMatch = kit.Find("wrongMatch");
  bank.noMatch = kit.Find("noMatch");
  bank.appearStipedColorBomb = kit.Find("appearStipedColorBomb");
  bank.appearPackage = kit.Find("appearPackage");
  bank.destroyPackage = kit.Find("destroyPackage");
  bank.colorBombExpl = kit.Find("colorBombExpl");
  bank.FireThrow = kit.Find("FireThrow");
  bank.GlassBreak = kit.Find("GlassBreak");
}

std::vector<AudioClipRef> MusicEntries(SoundKit& kit) {
  return {kit.Music(MusicPiece::Map), nullptr, kit.Music(MusicPiece::Level),
          kit.Music(MusicPiece::Boss)};
}

// Rides on the sound bank and hands the kit over to it and to the music player once it is made.
class SoundKitHandover : public Component {
 public:
  SoundKitHandover(PendingSoundKit& pending, MusicBase& player)
      : pending_(pending), player_(&player) {}

 protected:
  void Awake() override { TryHandOver(); }
  void Update() override {
    if (!handedOver_) TryHandOver();
  }

 private:
  void TryHandOver() {
    const std::shared_ptr<SoundKit> kit = pending_.Ready();
    if (!kit) return;
    handedOver_ = true;
    if (auto* bank = gameObject().GetComponent<SoundBase>()) FillSoundBase(*bank, *kit);
    if (player_) player_->SetMusic(MusicEntries(*kit));
  }

  PendingSoundKit& pending_;
  Ref<MusicBase> player_;
  bool handedOver_ = false;
};

}  // namespace

SoundBase& CreateSoundBase(World& world, const SoundKit& kit) {
  auto& bank = world.CreateObject("SoundBase").AddComponent<SoundBase>();
  FillSoundBase(bank, kit);
  return bank;
}

void CreateSoundBank(World& world, PendingSoundKit& kit) {
  GameObject& bank = world.CreateObject("SoundBase");
  bank.AddComponent<SoundBase>();
  // The music switch finds the player by this name.
  auto& player = world.CreateObject(kMusicPlayer).AddComponent<MusicBase>();
  bank.AddComponent<SoundKitHandover>(kit, player);
}

}  // namespace m3
