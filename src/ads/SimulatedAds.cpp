#include "ads/SimulatedAds.h"

#include "platform/World.h"
#include "platform/ads/SimulatedAdFlag.h"

namespace m3 {

SimulatedAdsSettings SimulatedAdsSettings::Game(uint64_t seed) {
  SimulatedAdsSettings settings;
  settings.admob.network = "admob";
  settings.fb.network = "fb";
  settings.admob.seed = settings.fb.seed = seed;
  return settings;
}

SimulatedAdsSettings SimulatedAdsSettings::NeverFill(uint64_t seed) {
  SimulatedAdsSettings settings = Game(seed);
  settings.admob.fillRate = settings.fb.fillRate = 0;
  return settings;
}

SimulatedAdsSettings SimulatedAdsSettings::Silent(uint64_t seed) {
  SimulatedAdsSettings settings = Game(seed);
  settings.admob.silent = settings.fb.silent = true;
  return settings;
}

std::string SimulatedAdsSettings::Apply(std::string_view networks) {
  return ApplyAdFlag(networks, admob, fb);
}

SimulatedAds::SimulatedAds(World& world, const SimulatedAdsSettings& settings)
    : world_(world), admob_(world, settings.admob), fb_(world, settings.fb) {}

SimulatedAds::~SimulatedAds() {
  Services services = world_.services();
  if (services.ads == &networks_) services.ads = nullptr;
  world_.SetServices(services);
}

void SimulatedAds::Attach() {
  Services services = world_.services();
  services.ads = &networks_;
  world_.SetServices(services);
}

}  // namespace m3
