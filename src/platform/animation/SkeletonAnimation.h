#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Sorting.h"
#include "platform/animation/Playhead.h"
#include "platform/animation/SkeletonData.h"
#include "platform/render/Drawable.h"

namespace m3 {

// What listeners learn about an animation on the track.
struct TrackEntry {
  std::string animationName;
  bool loop = false;
  float duration = 0;
  double delay = 0;      // when it starts, in seconds after the previous entry started
  double trackTime = 0;  // seconds it has played, loops included
};

// A character's animation state (track 0 only) and its drawn pose. One entry plays at a time;
// entries queued behind it follow at their delay. Notifications: start when an entry becomes the
// current one; event for each event passed (once per loop); complete at the end of each loop, or
// when a play that does not loop reaches its end; end once per entry, when it is replaced, or
// when a play that does not loop reaches its end with nothing queued. A finished entry stays
// current, holding its last pose, until something replaces it. Time is the world's scaled time
// times timeScale; an entry set in a frame moves from the next frame on. Listeners are called
// after the track has changed, so one may set or queue animations.
class SkeletonAnimation : public Component, public Sortable, public WorldDrawable {
 public:
  using EntryListener = std::function<void(const TrackEntry&)>;
  using EventListener = std::function<void(const TrackEntry&, const AnimationEvent&)>;

  SkeletonAnimation() = default;
  explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

  // Empties the track without notifications.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* skeletonData() const { return data_.get(); }

  float timeScale = 1;
  int sortingOrder = 0;
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);

  // Replaces what plays and drops what is queued. False, logged, for an unknown name.
  bool SetAnimation(std::string_view name, bool loop);
  // Queues behind the last entry. A delay of 0 or less starts it when the last entry ends (the end
  // of its current loop, when it loops) plus the delay, never before the last entry starts; a
  // positive delay that many seconds after the last entry starts. On an empty track it plays at
  // once and the delay is not used. False, logged, for an unknown name.
  bool AddAnimation(std::string_view name, bool loop, float delay);

  // Empty when nothing plays.
  const std::string& currentAnimationName() const;
  std::optional<TrackEntry> current() const;
  int queuedCount() const { return static_cast<int>(queue_.size()); }

  // Each returns an id for Unsubscribe.
  int SubscribeStart(EntryListener listener);
  int SubscribeEnd(EntryListener listener);
  int SubscribeComplete(EntryListener listener);
  int SubscribeEvent(EventListener listener);
  void Unsubscribe(int id);

  // Poses are drawn in steps of this many a second, so between steps a frame draws what the last
  // one did and the renderer need not draw it again: characters idle through whole levels.
  static constexpr double kPosesPerSecond = 30;
  // The time within the clip that is drawn for a play position.
  static double PoseTime(double position);

  SortingPosition sortingPosition() const override { return {sortingLayer_, sortingOrder}; }
  const WorldDrawable* worldDrawable() const override { return this; }
  void CollectWorldDraws(std::vector<WorldDraw>& out) const override;

 protected:
  void Update() override;

 private:
  struct Entry {
    TrackEntry info;
    const SkeletonClip* clip = nullptr;
    Playhead playhead;
    bool ended = false;  // its end was reported
  };
  enum class NoticeKind { Start, Event, Complete, End };
  struct Notice {
    NoticeKind kind;
    TrackEntry entry;
    AnimationEvent event;
  };
  struct Listener {
    int id;
    NoticeKind kind;
    EntryListener onEntry;
    EventListener onEvent;
  };

  const SkeletonClip* Find(std::string_view name) const;
  Entry MakeEntry(const SkeletonClip& clip, bool loop, double delay) const;
  void Begin(Entry entry);
  void EndCurrent();
  // Moves the current entry; a step that hands over to the next entry ends at the hand-over.
  void Step(double delta, bool handingOver);
  void Notify(NoticeKind kind, const Entry& entry, AnimationEvent event = {});
  void Deliver();
  int Subscribe(Listener listener);

  std::shared_ptr<const SkeletonData> data_;
  std::optional<Entry> current_;
  std::deque<Entry> queue_;
  int64_t startFrame_ = 0;
  std::string sortingLayerName_ = "Default";
  int sortingLayer_ = 0;
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
  std::vector<Notice> notices_;
  bool delivering_ = false;
};

}  // namespace m3
