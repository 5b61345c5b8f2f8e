/*
 * Sets up two simulated ad networks on one seed and puts them into a world. Settings come from
 * Game or NeverFill and may then be changed by a spec, before the constructor reads them.
 */
#include "app/SimulatedAds.h"

#include "platform/World.h"
#include "platform/ads/SimulatedAdSpec.h"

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

std::string SimulatedAdsSettings::Apply(std::string_view spec) {
  return ApplyAdSpec(spec, admob, fb);
}

SimulatedAds::SimulatedAds(World& world, const SimulatedAdsSettings& settings)
    : admob_(world, settings.admob), fb_(world, settings.fb) {}

void SimulatedAds::Attach(World& world) {
  // Starting from the world's current services keeps its other entries; only the ads pointer
  // changes, and it points into this object.
  Services services = world.services();
  services.ads = &networks_;
  world.SetServices(services);
}

}  // namespace m3
