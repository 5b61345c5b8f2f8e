/*
 * Plays skeleton clips one after another and turns the current pose into sprite draws. Update
 * splits the frame's time at each hand-over, Step moves the current entry and Begin replaces it;
 * these only record notices through Notify. Deliver calls the listeners last, when no reference
 * into the track is in use, so they may change it. Entries point into data_, so they are dropped
 * before the data is replaced.
 */
#include "platform/animation/SkeletonAnimation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/animation/AnimationFrame.h"
#include "platform/animation/SkeletonPose.h"

namespace m3 {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)) {}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  current_.reset();
  queue_.clear();
  data_ = std::move(data);
}

void SkeletonAnimation::SetSortingLayerName(std::string name) {
  sortingLayer_ = SortingLayerIndex(name);
  sortingLayerName_ = std::move(name);
}

const SkeletonClip* SkeletonAnimation::Find(std::string_view name) const {
  const SkeletonClip* clip = data_ ? data_->FindAnimation(name) : nullptr;
  if (!clip)
    Log::Write(fmt::format("Skeleton on '{}' has no animation '{}'", gameObject().name(), name));
  return clip;
}

// The playhead of a clip without duration does not loop even when info.loop is true, so Step also
// asks info.loop before ending an entry.
SkeletonAnimation::Entry SkeletonAnimation::MakeEntry(const SkeletonClip& clip, bool loop,
                                                      double delay) const {
  Entry entry;
  entry.info = {clip.name, loop, clip.duration, delay, 0};
  entry.clip = &clip;
  entry.playhead = Playhead(clip.duration, loop);
  return entry;
}

// The flag keeps a finished entry that stays current from reporting its end again when it is
// replaced.
void SkeletonAnimation::EndCurrent() {
  if (!current_ || current_->ended) return;
  current_->ended = true;
  Notify(NoticeKind::End, *current_);
}

void SkeletonAnimation::Begin(Entry entry) {
  EndCurrent();
  current_ = std::move(entry);
  Notify(NoticeKind::Start, *current_);
}

bool SkeletonAnimation::SetAnimation(std::string_view name, bool loop) {
  const SkeletonClip* clip = Find(name);
  if (!clip) return false;
  queue_.clear();
  Begin(MakeEntry(*clip, loop, 0));
  startFrame_ = AnimationStartFrame(world());
  Deliver();
  return true;
}

bool SkeletonAnimation::AddAnimation(std::string_view name, bool loop, float delay) {
  const SkeletonClip* clip = Find(name);
  if (!clip) return false;
  if (!current_) return SetAnimation(name, loop);
  const Entry& last = queue_.empty() ? *current_ : queue_.back();
  double start = delay;
  // The start counts from the last entry's own start. A loop of 2 seconds that has played 5 ends
  // its current pass at 2 * (2 + 1) = 6, so a delay of -0.5 gives 5.5. A queued entry has not
  // moved, so its first pass is the one that counts.
  if (delay <= 0) {
    const double duration = last.info.duration;
    const double end = last.info.loop && duration > 0
                           ? duration * (std::floor(last.playhead.elapsed() / duration) + 1)
                           : duration;
    start = std::max(end + delay, 0.0);
  }
  queue_.push_back(MakeEntry(*clip, loop, start));
  return true;
}

const std::string& SkeletonAnimation::currentAnimationName() const {
  static const std::string kNone;
  return current_ ? current_->info.animationName : kNone;
}

std::optional<TrackEntry> SkeletonAnimation::current() const {
  if (!current_) return std::nullopt;
  return current_->info;
}

void SkeletonAnimation::Step(double delta, bool handingOver) {
  Entry& entry = *current_;
  entry.playhead.Advance(delta);
  entry.info.trackTime = entry.playhead.elapsed();
  // The end of the clip is treated as one more event, so the playhead finds loop ends as it does
  // the clip's events. At equal times the stable sort keeps those events before Complete.
  const AnimationEvent loopEnd{entry.clip->duration, {}};
  std::vector<PassedEvent> passed;
  entry.playhead.CollectPassed(entry.clip->events, passed);
  entry.playhead.CollectPassed({&loopEnd, 1}, passed);
  std::stable_sort(passed.begin(), passed.end(),
                   [](const PassedEvent& a, const PassedEvent& b) { return a.at < b.at; });
  // When a loop of 2 seconds hands over at 2, an event at time 0 comes up again at 2 and is
  // skipped, while one at time 2 is sent.
  for (const PassedEvent& pass : passed) {
    if (pass.event == &loopEnd) {
      Notify(NoticeKind::Complete, entry);
    } else if (!(handingOver && pass.event->time == 0 && pass.at > 0 &&
                 pass.at >= entry.playhead.elapsed())) {
      // The start of a loop that the next entry cuts off is not reported.
      Notify(NoticeKind::Event, entry, *pass.event);
    }
  }
  // With an entry queued, the end is reported by Begin at the hand-over instead.
  if (!entry.info.loop && entry.playhead.ended() && queue_.empty()) EndCurrent();
}

void SkeletonAnimation::Update() {
  if (!current_) return;
  double delta = AnimationDelta(world(), startFrame_) * std::max(timeScale, 0.0f);
  if (delta <= 0) return;
  // One pass per entry reached this frame. With 0.9 seconds played, a next entry due at 1 and a
  // delta of 0.25, the first takes 0.1 and the next the remaining 0.15. An overdue entry gives a
  // negative wait and takes over after a step of 0.
  for (;;) {
    double step = delta;
    bool handingOver = false;
    if (!queue_.empty()) {
      const double wait = queue_.front().info.delay - current_->playhead.elapsed();
      if (wait <= step) {
        step = std::max(wait, 0.0);
        handingOver = true;
      }
    }
    Step(step, handingOver);
    if (!handingOver) break;
    delta -= step;
    Entry next = std::move(queue_.front());
    queue_.pop_front();
    Begin(std::move(next));
  }
  Deliver();
}

void SkeletonAnimation::Notify(NoticeKind kind, const Entry& entry, AnimationEvent event) {
  notices_.push_back({kind, entry.info, std::move(event)});
}

void SkeletonAnimation::Deliver() {
  // A listener that changes the track adds notices; this loop delivers them in turn.
  if (delivering_) return;
  delivering_ = true;
  // The index and the copied notice are needed because a listener may append to notices_ and move
  // its storage. Listeners are copied too: one removed during a notice may still get that notice,
  // and one added starts with the next.
  for (size_t i = 0; i < notices_.size(); ++i) {
    const Notice notice = notices_[i];
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
      if (listener.kind != notice.kind) continue;
      if (notice.kind == NoticeKind::Event) {
        listener.onEvent(notice.entry, notice.event);
      } else {
        listener.onEntry(notice.entry);
      }
    }
  }
  notices_.clear();
  delivering_ = false;
}

int SkeletonAnimation::Subscribe(Listener listener) {
  listener.id = nextListenerId_++;
  listeners_.push_back(std::move(listener));
  return listeners_.back().id;
}

int SkeletonAnimation::SubscribeStart(EntryListener listener) {
  return Subscribe({0, NoticeKind::Start, std::move(listener), {}});
}

int SkeletonAnimation::SubscribeEnd(EntryListener listener) {
  return Subscribe({0, NoticeKind::End, std::move(listener), {}});
}

int SkeletonAnimation::SubscribeComplete(EntryListener listener) {
  return Subscribe({0, NoticeKind::Complete, std::move(listener), {}});
}

int SkeletonAnimation::SubscribeEvent(EventListener listener) {
  return Subscribe({0, NoticeKind::Event, {}, std::move(listener)});
}

void SkeletonAnimation::Unsubscribe(int id) {
  std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

// A position of 0.05 falls in step 1 and gives 1/30, about 0.033.
double SkeletonAnimation::PoseTime(double position) {
  // A hair over the step, so a time that is a whole number of steps is not rounded down by the
  // arithmetic that produced it.
  constexpr double kSlack = 1e-6;
  return std::floor(position * kPosesPerSecond + kSlack) / kPosesPerSecond;
}

void SkeletonAnimation::CollectWorldDraws(std::vector<WorldDraw>& out) const {
  if (!data_) return;
  std::vector<PartPose> poses;
  const SkeletonClip* clip = current_ ? current_->clip : nullptr;
  const auto time = current_ ? static_cast<float>(PoseTime(current_->playhead.position())) : 0.0f;
  PoseSkeleton(*data_, clip, time, poses);
  const Transform& where = transform();
  const Vector3 scale = where.lossyScale();
  // A mirrored object turns its parts the other way.
  const float turn = scale.x * scale.y < 0 ? -1.0f : 1.0f;
  const SortingPosition sorting = sortingPosition();
  // Poses and parts are matched by index, so a part without a sprite still takes up a pose and is
  // only skipped here.
  for (size_t i = 0; i < poses.size(); ++i) {
    const SkeletonPart& part = data_->parts()[i].part;
    if (!part.sprite) continue;
    const PartPose& pose = poses[i];
    const Vector2 size = part.sprite->worldSize();
    SpriteDraw draw;
    draw.sprite = part.sprite.get();
    draw.position = where.TransformPoint(pose.position);
    // At scale (-1, 1) a pose rotation of 30 is subtracted; at (-1, -1) the product is positive
    // and it is added, since two mirrorings make a half turn.
    draw.rotation = where.rotation() + turn * pose.rotation;
    draw.size = {size.x * pose.scale.x * scale.x, size.y * pose.scale.y * scale.y};
    draw.pivot = part.sprite->pivot;
    out.push_back({sorting, draw.position.z, DrawItem{draw}});
  }
}

}  // namespace m3
