#include "scene/SoundBank.h"

#include "art/SoundKit.h"
#include "names/SceneNames.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "sound/MusicBase.h"
#include "sound/SoundBase.h"

namespace m3 {

SoundBase& CreateSoundBase(World& world, const SoundKit& kit) {
  auto& bank = world.CreateObject("SoundBase").AddComponent<SoundBase>();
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
  return bank;
}

MusicBase& CreateMusicBase(World& world, SoundKit& kit) {
  // The music switch finds the player by this name.
  auto& player = world.CreateObject(kMusicPlayer).AddComponent<MusicBase>();
  player.music = {kit.Music(MusicPiece::Map), nullptr, kit.Music(MusicPiece::Level),
                  kit.Music(MusicPiece::Boss)};
  return player;
}

}  // namespace m3
