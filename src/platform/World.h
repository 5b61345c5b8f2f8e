#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/MainThreadQueue.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Scenes.h"
#include "platform/Scheduler.h"
#include "platform/Templates.h"
#include "platform/Time.h"

namespace m3 {

struct AdNetworks;
class AnalyticsService;
class AudioOutput;
class WebViews;
class Device;
class FrameRenderer;
class Resources;
class Store;

// Sees the pointer first in every frame, before any hook: the interface layer, which may take a
// press for itself (Input::TakePointer).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void HandlePointer(Input& input) = 0;
};

// Sees what reaches each frame from outside the world: its delta and input, the calls other
// threads posted that it ran, and the application's pauses. A recording of these is enough to play
// the frames again.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  // Before the frame takes in anything: `frame` is the world's frame count the frame will have.
  virtual void FrameStarts(int64_t frame, double realDelta,
                           const std::vector<InputEvent>& input) = 0;
  // After the input step, just before each call from other threads that says what it does, in
  // the order they run; the others change nothing the game can see.
  virtual void OutsideCallRuns(const OutsideCall& call) = 0;
  // Once the frame is done.
  virtual void FrameEnds() = 0;
  // Between frames: the application was paused or resumed.
  virtual void ApplicationPaused(bool paused) = 0;
};

// What the app plugs into a world; a missing service is a configuration error when it is used.
struct Services {
  Store* store = nullptr;
  Resources* resources = nullptr;
  Device* device = nullptr;
  AudioOutput* audio = nullptr;
  FrameRenderer* renderer = nullptr;
  AdNetworks* ads = nullptr;
  AnalyticsService* analytics = nullptr;
  WebViews* webViews = nullptr;
};

// The scene graph, the frame loop and the engine services of one running game.
class World {
 public:
  explicit World(uint64_t randomSeed, Services services = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Carried out at the end of the frame in which the delay (scaled seconds) has passed; children
  // go with their parent. Null is ignored.
  void Destroy(GameObject* object, double delay = 0);
  GameObject* Resolve(const ObjectId& id) const;
  bool IsAlive(const ObjectId& id) const { return Resolve(id) != nullptr; }
  // Shown objects only.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  int objectCount() const { return liveObjects_; }

  // --- templates
  Templates& templates() { return templates_; }
  // Builds a copy of the template named by path ("Prefabs/Effects/bomb"), named after the
  // template's last path part with "(Clone)", at a world position and rotation under a parent.
  // Its components are created (and shown) once the whole copy is built. Null when unknown.
  GameObject* Instantiate(std::string_view path, Vector3 position = {}, float rotation = 0,
                          GameObject* parent = nullptr);

  // --- scenes
  void RegisterScene(std::string name, SceneBuilder builder, double loadSeconds = 0.5);
  // Replaces the scene: inside a frame at its end, outside at once.
  void LoadScene(std::string_view name);
  std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view name);
  const std::string& sceneName() const { return scenes_.activeName(); }
  // Keeps the object's root alive across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // --- the frame
  void Frame(double realDelta);
  const Time& time() const { return time_; }
  void SetTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  void SendApplicationPause(bool paused);
  // One observer at a time; null for none.
  void SetFrameObserver(FrameObserver* observer) { frameObserver_ = observer; }
  FrameObserver* frameObserver() const { return frameObserver_; }

  // --- engine services
  Scheduler& scheduler() { return scheduler_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  void SetPointerHandler(PointerHandler* handler) { pointerHandler_ = handler; }
  PointerHandler* pointerHandler() const { return pointerHandler_; }
  Physics2D& physics() { return physics_; }
  Random& random() { return random_; }
  Store& store() const;
  Resources& resources() const;
  Device& device() const;
  AudioOutput& audio() const;
  // Where other threads' results are posted; drained once per frame, after input. A replay
  // posts the recorded calls there, to run where the frame ran them.
  MainThreadQueue& mainThread() { return mainThread_; }
  const Services& services() const { return services_; }
  void SetServices(const Services& services) { services_ = services; }

  // The game's drawing area in pixels; screen points have their origin at its top left, y down.
  Vector2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }
  // Pixels at the bottom of the game area that a banner holds: the cameras and canvases that keep
  // clear of it lay themselves out in the screen above it.
  float bottomInset() const { return bottomInset_; }
  void SetBottomInset(float pixels) { bottomInset_ = pixels < 0 ? 0 : pixels; }

  // Counts the objects shown, hidden or moved to another parent: any of them may bring an
  // interface object that its canvas has not laid out.
  uint64_t shownChanges() const { return shownChanges_; }

  // Screen pixels to world units through the main camera; without one, the world is the screen.
  Vector3 ScreenToWorld(Vector2 screen) const;
  Vector2 WorldToScreen(Vector3 world) const;

  static World* BySerial(uint32_t serial);

 private:
  friend class GameObject;

  struct Slot {
    uint32_t generation = 0;
    uint32_t* liveness = nullptr;  // what handles read; see Liveness.h
    std::unique_ptr<GameObject> object;
  };
  // A component in creation order, with what the frame's walks ask of it kept close: most
  // components have neither hook, and reading each one would cost a cache miss per frame.
  struct Registered {
    Component* component = nullptr;  // null once destroyed, until compacted
    bool shown = false;              // its object's, kept in step by GameObject::RefreshShown
    bool started = false;
    bool updateIsEmpty = false;
    bool fixedUpdateIsEmpty = false;
  };
  // Drops the entries of `indices` that are hidden or that `done` says no pass needs again, once
  // one may have left it (`stale`).
  template <class Done>
  void Prune(std::vector<size_t>& indices, bool& stale, Done done);
  void MarkPassesStale() { unstartedStale_ = updatersStale_ = fixedUpdatersStale_ = true; }
  // Keeps an entry's shown state; a shown entry joins the passes it may still need.
  void SetComponentShown(size_t index, bool shown);
  // Puts `index` in its place in `pass`; a pass running now keeps its position.
  static void JoinPass(std::vector<size_t>& pass, size_t& cursor, size_t index);
  struct PendingDestroy {
    ObjectId id;
    double dueTime;
  };

  void RegisterComponent(Component& component);
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();
  void RunCreated(Component& component);
  void NotifyShownChanged(GameObject& root);
  void RunFixedSteps();
  void RunUpdates();
  void CarryOutDestructions();
  void DestroyNow(GameObject& object);
  void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
  void ReplaceScene(const std::string& name);
  void CompactComponents();
  void Detach(GameObject& object);

  uint32_t serial_;
  Services services_;
  MainThreadQueue mainThread_;
  Vector2 screenSize_{540, 960};
  float bottomInset_ = 0;
  uint64_t shownChanges_ = 0;
  // Counts what can change which object a search of the hierarchy finds: an object created,
  // detached, shown, hidden or retagged.
  uint64_t hierarchyChanges_ = 0;
  // The main camera is looked up by its tag many times a frame: the last answer stands until the
  // hierarchy changes.
  struct TagFound {
    uint64_t hierarchyChanges = ~uint64_t{0};
    std::string tag;
    GameObject* object = nullptr;
  };
  mutable TagFound lastTagFound_;
  Time time_;
  double fixedTimeAccumulated_ = 0;
  int64_t fixedStepCount_ = 0;
  Scheduler scheduler_{time_};
  Input input_;
  PointerHandler* pointerHandler_ = nullptr;
  FrameObserver* frameObserver_ = nullptr;
  Physics2D physics_;
  Random random_;
  Templates templates_;
  Scenes scenes_;

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> roots_;
  int liveObjects_ = 0;
  std::vector<Registered> components_;
  // Indices into components_, ascending, of the shown entries a frame pass may still call: not
  // started yet, and not yet known to have an empty Update or FixedUpdate. Most components have
  // neither hook and hidden ones wait, so the passes skip them until they are shown.
  std::vector<size_t> unstarted_;
  std::vector<size_t> updaters_;
  std::vector<size_t> fixedUpdaters_;
  // Where each pass is while it runs, so an entry joining it in its own hooks is visited in
  // creation order: this frame when it comes later than the running one, else next frame.
  size_t startCursor_ = 0;
  size_t updateCursor_ = 0;
  size_t fixedUpdateCursor_ = 0;
  bool unstartedStale_ = false;
  bool updatersStale_ = false;
  bool fixedUpdatersStale_ = false;
  // Destroyed entries are dropped in a batch: each compaction touches every live component.
  size_t destroyedComponents_ = 0;
  int constructionDepth_ = 0;
  std::vector<Component*> pendingCreated_;
  std::vector<PendingDestroy> pendingDestroys_;
  bool inFrame_ = false;
};

}  // namespace m3
