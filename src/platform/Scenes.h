#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace m3 {

class World;

// Builds every object of a scene.
using SceneBuilder = std::function<void(World&)>;

// A scene load in progress, polled once a frame.
class SceneLoad {
 public:
  const std::string& sceneName() const { return sceneName_; }
  // 0 to 1.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

 private:
  friend class Scenes;
  std::string sceneName_;
  double duration_ = 0;
  double elapsed_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

// The registered scenes and the loads asked for.
class Scenes {
 public:
  void Register(std::string name, SceneBuilder builder, double loadSeconds);
  const SceneBuilder* Builder(std::string_view name) const;
  const std::string& activeName() const { return activeName_; }
  void SetActive(std::string name) { activeName_ = std::move(name); }

  void RequestNow(std::string name) { immediate_ = std::move(name); }
  std::shared_ptr<SceneLoad> RequestInBackground(std::string name);
  // Advances the background load by the frame's real time; returns the scene to switch to at the
  // end of this frame, if any.
  std::optional<std::string> TakeDue(double unscaledDelta);
  void MarkDone();

 private:
  struct Entry {
    SceneBuilder builder;
    double loadSeconds;
  };
  std::map<std::string, Entry, std::less<>> entries_;
  std::string activeName_;
  std::optional<std::string> immediate_;
  std::shared_ptr<SceneLoad> background_;
  std::shared_ptr<SceneLoad> switching_;
};

}  // namespace m3
