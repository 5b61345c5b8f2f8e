#include "scene/SoundBank.h"

#include <memory>
#include <optional>
#include <vector>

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

// The music player's entries: 0 the map, 2 a level, 3 a boss level.
std::optional<MusicPiece> PieceOfEntry(size_t entry) {
  switch (entry) {
    case 0:
      return MusicPiece::Map;
    case 2:
      return MusicPiece::Level;
    case 3:
      return MusicPiece::Boss;
    default:
      return std::nullopt;
  }
}

// Rides on the sound bank and hands the kit's effects over to it once they are made.
class SoundKitHandover : public Component {
 public:
  explicit SoundKitHandover(PendingSoundKit& pending) : pending_(pending) {}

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
  }

  PendingSoundKit& pending_;
  bool handedOver_ = false;
};

// Rides on the music player and has the loop it waits for composed, once the sound kit is there.
// The player holds that loop alone: a loop takes a megabyte or more, and composing one again when
// it comes back takes a few tens of milliseconds on a thread of its own.
class MusicComposer : public Component {
 public:
  explicit MusicComposer(PendingSoundKit& pending) : pending_(pending) {}

 protected:
  void Awake() override { player_ = gameObject().GetComponent<MusicBase>(); }
  void Update() override {
    if (!player_ || !pending_.Ready()) return;
    const std::optional<size_t> entry = player_->waitingFor();
    const std::optional<MusicPiece> piece = entry ? PieceOfEntry(*entry) : std::nullopt;
    if (!piece) return;
    if (asked_ != piece) {
      pending_.AskForMusic(*piece);
      asked_ = piece;
    }
    AudioClipRef clip = pending_.ReadyMusic();
    if (!clip) return;
    std::vector<AudioClipRef> entries(*entry + 1);
    entries[*entry] = std::move(clip);
    player_->SetMusic(std::move(entries));
  }

 private:
  PendingSoundKit& pending_;
  Ref<MusicBase> player_;
  std::optional<MusicPiece> asked_;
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
  GameObject& player = world.CreateObject(kMusicPlayer);
  player.AddComponent<MusicBase>();
  player.AddComponent<MusicComposer>(kit);
  bank.AddComponent<SoundKitHandover>(kit);
}

}  // namespace m3
