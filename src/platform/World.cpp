/*
 * Owns the game objects of one world and drives their components' hooks through creation, showing,
 * hiding, destruction and scene changes. Objects live in reusable slots and are named by world
 * serial, slot index and generation, so code that runs hooks keeps ids and resolves them again
 * afterwards. Components sit in one list addressed by index, and the update passes hold those
 * indices; destruction leaves null entries there until a compaction renumbers the rest.
 * Construction can nest, and creation hooks wait until the outermost one ends.
 */
#include "platform/World.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/Liveness.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/render/Camera.h"

namespace m3 {

namespace {

std::vector<World*>& Registry() {
  // Entries are nulled but not removed, so a serial is not handed out twice and ids of a finished
  // world resolve to nothing.
  static std::vector<World*> worlds{nullptr};  // serial 0 names no world
  return worlds;
}

// Turns a service the world was built without into a logic_error at its first use, instead of a
// null reference.
template <class T>
T& Required(T* service, const char* what) {
  if (!service) throw std::logic_error(fmt::format("the world has no {}", what));
  return *service;
}

}  // namespace

bool IsAlive(const ObjectId& id) {
  const World* world = World::BySerial(id.world);
  return world && world->IsAlive(id);
}

LivenessTag LivenessOf(const GameObject& object) {
  return {object.livenessCell(), object.id().generation};
}

LivenessTag LivenessOf(const Component& component) {
  return LivenessOf(component.gameObject());
}

World* World::BySerial(uint32_t serial) {
  auto& worlds = Registry();
  return serial < worlds.size() ? worlds[serial] : nullptr;
}

// The serial is the registry's size before the push, so it is also this world's index there; the
// first world gets 1.
World::World(uint64_t randomSeed, Services services)
    : serial_(static_cast<uint32_t>(Registry().size())), services_(services), random_(randomSeed) {
  Registry().push_back(this);
}

World::~World() {
  // The end of the app: every object goes, with its hooks. Hooks that build more are bounded.
  inFrame_ = true;
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    // A copy, because DestroyNow takes each root out of roots_.
    const std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots)
      DestroyNow(*root);
  }
  for (Slot& slot : slots_)
    liveness::ReleaseCell(slot.liveness);
  // Done last, so ids of this world can still be looked up while the hooks above run.
  Registry()[serial_] = nullptr;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  uint32_t index;
  if (freeSlots_.empty()) {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back().liveness = liveness::AllocateCell();
  } else {
    // The slot freed last is reused first. Its new generation keeps old ids from matching: an id
    // for slot 3 with generation 7 finds nothing once the slot holds another generation.
    index = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Slot& slot = slots_[index];
  slot.generation = liveness::NextGeneration();
  *slot.liveness = slot.generation;
  slot.object.reset(new GameObject(*this, ObjectId{serial_, index, slot.generation}, slot.liveness,
                                   std::move(name)));
  GameObject& object = *slot.object;
  ++hierarchyChanges_;
  object.parent_ = parent;
  // A new object starts out as visible as its parent, so one built under a hidden parent is hidden
  // too.
  object.shown_ = !parent || parent->shown_;
  if (parent) {
    parent->children_.push_back(&object);
  } else {
    roots_.push_back(&object);
  }
  ++liveObjects_;
  return object;
}

GameObject* World::Resolve(const ObjectId& id) const {
  if (id.world != serial_ || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.object && slot.generation == id.generation ? slot.object.get() : nullptr;
}

// Only queues the request, by id. At time 10 a delay of 0.5 makes it due at 10.5, and a delay of 0
// waits for the next CarryOutDestructions. Asking twice is harmless, as the second id no longer
// resolves.
void World::Destroy(GameObject* object, double delay) {
  if (!object) return;
  pendingDestroys_.push_back({object->id(), time_.time + delay});
}

namespace {

// Depth first, a parent before its children and siblings in order. An inactive object is skipped
// with its whole subtree, so checking activeSelf at each level is enough.
template <class Visit>
GameObject* FindShown(const std::vector<GameObject*>& objects, const Visit& matches) {
  for (GameObject* object : objects) {
    if (!object->activeSelf()) continue;
    if (matches(*object)) return object;
    if (GameObject* found = FindShown(object->children(), matches)) return found;
  }
  return nullptr;
}

void CollectShownWithTag(const std::vector<GameObject*>& objects, std::string_view tag,
                         std::vector<GameObject*>& out) {
  for (GameObject* object : objects) {
    if (!object->activeSelf()) continue;
    if (object->CompareTag(tag)) out.push_back(object);
    CollectShownWithTag(object->children(), tag, out);
  }
}

}  // namespace

GameObject* World::Find(std::string_view name) const {
  return FindShown(roots_, [name](const GameObject& object) { return object.name() == name; });
}

GameObject* World::FindWithTag(std::string_view tag) const {
  // A search that found nothing is remembered as well. The answer holds only while
  // hierarchyChanges_ stands still, so whatever could alter it has to raise that counter.
  if (lastTagFound_.hierarchyChanges == hierarchyChanges_ && lastTagFound_.tag == tag)
    return lastTagFound_.object;
  GameObject* found =
      FindShown(roots_, [tag](const GameObject& object) { return object.CompareTag(tag); });
  lastTagFound_ = {hierarchyChanges_, std::string(tag), found};
  return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  CollectShownWithTag(roots_, tag, found);
  return found;
}

GameObject* World::Instantiate(std::string_view path, Vector3 position, float rotation,
                               GameObject* parent) {
  const TemplateFactory* factory = templates_.Find(path);
  if (!factory) {
    Log::Write(fmt::format("Template not found: {}", path));
    return nullptr;
  }
  const size_t slash = path.rfind('/');
  // "Prefabs/Effects/bomb" gives "bomb", and the copy is named "bomb(Clone)"; a path without a
  // slash is used whole.
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  BeginConstruction();
  GameObject& root = CreateObject(fmt::format("{}(Clone)", name), parent);
  // Position and rotation are world values even under a parent, and are set before the factory
  // runs so that it sees the root in place.
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  (*factory)(root);
  EndConstruction();
  return &root;
}

void World::EndConstruction() {
  if (--constructionDepth_ > 0) return;
  // Taken out of the member first, because an Awake may instantiate something and fill
  // pendingCreated_ again during the loop.
  const std::vector<Component*> created = std::move(pendingCreated_);
  pendingCreated_.clear();
  for (Component* component : created)
    RunCreated(*component);
}

void World::RegisterComponent(Component& component) {
  component.worldIndex_ = components_.size();
  components_.push_back({&component, component.gameObject_->activeInHierarchy()});
  // A new component joins every pass, even if hidden or without an update of its own;
  // CompactComponents leaves such entries out when it rebuilds the lists.
  for (std::vector<size_t>* pass : {&unstarted_, &updaters_, &fixedUpdaters_})
    pass->push_back(component.worldIndex_);
  if (constructionDepth_ > 0) {
    pendingCreated_.push_back(&component);
  } else {
    RunCreated(component);
  }
}

// Awake runs once, even on a hidden object, while OnEnable needs the object shown. The flag is set
// before the call, so if Awake itself changes visibility, NotifyShownChanged may already have sent
// OnEnable; enabledNotified_ then prevents a second one.
void World::RunCreated(Component& component) {
  if (component.awoken_) return;
  component.awoken_ = true;
  component.Awake();
  if (component.shown() && !component.enabledNotified_) {
    component.enabledNotified_ = true;
    component.OnEnable();
  }
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (GameObject* child : object.children_)
    CollectSubtree(*child, out);
}

void World::NotifyShownChanged(GameObject& root) {
  ++hierarchyChanges_;
  ++shownChanges_;
  // Hooks may change the hierarchy: walk a snapshot, by id.
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  std::vector<ObjectId> ids;
  ids.reserve(subtree.size());
  for (GameObject* object : subtree)
    ids.push_back(object->id());
  for (const ObjectId& id : ids) {
    GameObject* object = Resolve(id);
    if (!object) continue;
    // The size is read anew each time, since a hook may add components to this object.
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      // Components still waiting for Awake are passed over; RunCreated sends their OnEnable later
      // if they are shown by then.
      if (!component.awoken_) continue;
      // Asked again for each component, because an earlier hook may have switched the object back.
      const bool shown = object->activeInHierarchy();
      if (shown && !component.enabledNotified_) {
        component.enabledNotified_ = true;
        component.OnEnable();
      } else if (!shown && component.enabledNotified_) {
        component.enabledNotified_ = false;
        // Hiding stops what StopAllOwnedBy covers but leaves invokes pending; only destruction
        // cancels those.
        scheduler_.StopAllOwnedBy(component);
        component.OnDisable();
      }
    }
  }
}

// The object ends up in no list at all, neither a parent's nor roots_, so the caller must attach
// or destroy it next.
void World::Detach(GameObject& object) {
  ++hierarchyChanges_;
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  std::erase(siblings, &object);
  object.parent_ = nullptr;
}

// Runs hooks in rounds over the objects not yet marked, until a round finds none, and only then
// frees the tree. Within a round every OnDisable comes before the first OnDestroy, so a component
// being destroyed can still reach its neighbours.
void World::DestroyNow(GameObject& root) {
  const ObjectId rootId = root.id();
  // Hooks may add children to the dying tree; they go too, with their hooks.
  for (;;) {
    GameObject* current = Resolve(rootId);
    if (!current) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(*current, subtree);
    std::vector<ObjectId> fresh;
    for (GameObject* object : subtree) {
      if (!object->destroying_) {
        object->destroying_ = true;
        fresh.push_back(object->id());
      }
    }
    if (fresh.empty()) break;
    for (const ObjectId& id : fresh) {
      GameObject* object = Resolve(id);
      if (!object) continue;
      for (size_t i = 0; i < object->components_.size(); ++i) {
        Component& component = *object->components_[i];
        scheduler_.StopAllOwnedBy(component);
        if (component.enabledNotified_) {
          component.enabledNotified_ = false;
          component.OnDisable();
        }
      }
    }
    for (const ObjectId& id : fresh) {
      GameObject* object = Resolve(id);
      if (!object) continue;
      for (size_t i = 0; i < object->components_.size(); ++i) {
        Component& component = *object->components_[i];
        // Stopped a second time, as the OnDisable hooks may have started something new.
        scheduler_.StopAllOwnedBy(component);
        scheduler_.CancelAllInvokesOwnedBy(component);
        // A component that never had its Awake gets no OnDestroy either.
        if (component.awoken_) component.OnDestroy();
      }
    }
  }
  GameObject* dying = Resolve(rootId);
  if (!dying) return;
  // Comes after the hooks, which therefore still see the tree under its parent.
  Detach(*dying);
  std::vector<GameObject*> subtree;
  CollectSubtree(*dying, subtree);
  for (GameObject* object : subtree) {
    for (const auto& component : object->components_) {
      // Nulled rather than erased, so the indices held by the passes and by running loops stay
      // valid.
      components_[component->worldIndex_].component = nullptr;
      ++destroyedComponents_;
      MarkPassesStale();
    }
    // Otherwise EndConstruction would call Awake on a freed component.
    std::erase_if(pendingCreated_, [object](const Component* component) {
      return &component->gameObject() == object;
    });
    const uint32_t index = object->id().index;
    // The cell is zeroed before the object is freed, so tags carrying its generation stop
    // matching.
    Slot& slot = slots_[index];
    *slot.liveness = 0;
    slot.object.reset();
    freeSlots_.push_back(index);
    --liveObjects_;
  }
}

void World::CarryOutDestructions() {
  // Hooks of the destroyed may destroy more; those due go in this frame too.
  for (;;) {
    std::vector<ObjectId> due;
    // Due entries leave the queue before any hook runs, so hooks can call Destroy freely. At time
    // 12 an entry due at 12 goes and one due at 12.5 stays.
    std::erase_if(pendingDestroys_, [&](const PendingDestroy& pending) {
      if (pending.dueTime > time_.time) return false;
      due.push_back(pending.id);
      return true;
    });
    if (due.empty()) break;
    for (const ObjectId& id : due) {
      // An object that already went with its parent no longer resolves and is skipped.
      if (GameObject* object = Resolve(id)) DestroyNow(*object);
    }
  }
}

void World::CompactComponents() {
  // Waits until at least a quarter of the entries are dead: with 100 entries, 24 give 96 and
  // return, 25 go on. Indices shift below, so no loop over components_ may be under way.
  if (destroyedComponents_ == 0 || destroyedComponents_ * 4 < components_.size()) return;
  std::erase_if(components_, [](const Registered& entry) { return !entry.component; });
  unstarted_.clear();
  updaters_.clear();
  fixedUpdaters_.clear();
  for (size_t i = 0; i < components_.size(); ++i) {
    const Registered& entry = components_[i];
    entry.component->worldIndex_ = i;
    if (!entry.shown) continue;
    if (!entry.started) unstarted_.push_back(i);
    if (!entry.updateIsEmpty) updaters_.push_back(i);
    if (!entry.fixedUpdateIsEmpty) fixedUpdaters_.push_back(i);
  }
  destroyedComponents_ = 0;
}

void World::RegisterScene(std::string name, SceneBuilder builder, double loadSeconds) {
  scenes_.Register(std::move(name), std::move(builder), loadSeconds);
}

void World::LoadScene(std::string_view name) {
  if (!scenes_.Builder(name)) {
    Log::Write(fmt::format("Scene not found: {}", name));
    return;
  }
  // Inside a frame the change is only requested, since replacing at once would destroy objects
  // whose hooks may be running.
  if (inFrame_) {
    scenes_.RequestNow(std::string(name));
  } else {
    ReplaceScene(std::string(name));
  }
}

std::shared_ptr<const SceneLoad> World::LoadSceneAsync(std::string_view name) {
  if (!scenes_.Builder(name)) {
    Log::Write(fmt::format("Scene not found: {}", name));
    return nullptr;
  }
  return scenes_.RequestInBackground(std::string(name));
}

// Marks the topmost ancestor, because ReplaceScene looks at roots only; the whole tree around the
// object therefore survives.
void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_)
    root = root->parent_;
  root->persistent_ = true;
}

void World::ReplaceScene(const std::string& name) {
  const std::vector<GameObject*> roots = roots_;
  std::vector<ObjectId> leaving;
  for (GameObject* root : roots) {
    if (!root->persistent_) leaving.push_back(root->id());
  }
  // Leaving objects finish their hooks before the new scene is made active and built.
  for (const ObjectId& id : leaving) {
    if (GameObject* object = Resolve(id)) DestroyNow(*object);
  }
  CompactComponents();
  scenes_.SetActive(name);
  // Like a template's copy, a scene's components are created once the whole scene is built.
  BeginConstruction();
  (*scenes_.Builder(name))(*this);
  EndConstruction();
  scenes_.MarkDone();
}

void World::SendApplicationPause(bool paused) {
  if (frameObserver_) frameObserver_->ApplicationPaused(paused);
  // The count is fixed at the start, so components added by a hook are not told in this round.
  // Entries are read by index because such additions can move the list's storage.
  for (size_t i = 0, count = components_.size(); i < count; ++i) {
    if (Component* component = components_[i].component; component && component->awoken_) {
      component->OnApplicationPause(paused);
    }
  }
}

Store& World::store() const {
  return Required(services_.store, "progress store");
}

Resources& World::resources() const {
  return Required(services_.resources, "resources");
}

Device& World::device() const {
  return Required(services_.device, "device services");
}

AudioOutput& World::audio() const {
  return Required(services_.audio, "audio output");
}

Vector3 World::ScreenToWorld(Vector2 screen) const {
  Vector3 world;
  m3::ScreenToWorld(Camera::Main(*this), {&screen, 1}, {&world, 1});
  return world;
}

Vector2 World::WorldToScreen(Vector3 world) const {
  const Camera* camera = Camera::Main(*this);
  // Without a camera the world x and y pass through unchanged, so (3, 4, 5) gives (3, 4).
  return camera ? camera->WorldToScreen(world) : world.xy();
}

}  // namespace m3
