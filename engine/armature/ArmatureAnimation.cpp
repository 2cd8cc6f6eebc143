/*
 * Turns movement data into bone poses and events, one time step at a time. playByIndex() selects a
 * movement, snapshots the pose shown and applies frame 0; update() then converts seconds to
 * frames, runs through the blend and moves along the pass. applyPose() has evaluate() sample the
 * key frames of each bone and writes the result into it. Events leave through emit(), whose
 * handler may call play(), pause() or stop(); a false result tells the caller to give up the step,
 * since the movement and tracks it was using may have been replaced.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Float frame steps (1/60 s x 60) drift a little; a pass counts as ended within this margin.
constexpr float kFrameEpsilon = 1e-3f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Skews are blended as plain numbers, not along the shorter way round: from -3 to 3 radians the
// bone turns through 0.
BoneTransform lerp(const BoneTransform& a, const BoneTransform& b, float t)
{
    BoneTransform r;
    r.x = lerp(a.x, b.x, t);
    r.y = lerp(a.y, b.y, t);
    r.scaleX = lerp(a.scaleX, b.scaleX, t);
    r.scaleY = lerp(a.scaleY, b.scaleY, t);
    r.skewX = lerp(a.skewX, b.skewX, t);
    r.skewY = lerp(a.skewY, b.skewY, t);
    return r;
}

// Callers return or store a reference to this string, so it has to outlive the call; a temporary
// would dangle.
const std::string& emptyString()
{
    static const std::string empty;
    return empty;
}

}  // namespace

// Resolves bone names to movement tracks once, for each movement and bone, so that playByIndex()
// copies pointers instead of searching by name. Without data the tables stay empty and
// playByIndex() refuses any index.
ArmatureAnimation::ArmatureAnimation(Armature* armature, const AnimationData* data, std::vector<Bone*> bones)
    : armature_(armature), data_(data)
{
    tracks_.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        tracks_[i].bone = bones[i];
        tracks_[i].blendFrom = bones[i]->getAnimatedTransform();
    }
    if (!data_) return;
    movementBones_.resize(data_->movements.size());
    movementHasEvents_.resize(data_->movements.size(), false);
    for (std::size_t m = 0; m < data_->movements.size(); ++m) {
        const MovementData& movement = data_->movements[m];
        movementBones_[m].resize(bones.size(), nullptr);
        for (std::size_t b = 0; b < bones.size(); ++b) {
            movementBones_[m][b] = movement.boneData(bones[b]->getName());
        }
        // Lets update() skip the key frame scan for movements that carry no events.
        for (const auto& bone : movement.bones) {
            for (const auto& frame : bone.frames) {
                if (!frame.event.empty()) movementHasEvents_[m] = true;
            }
        }
    }
}

int ArmatureAnimation::getMovementCount() const
{
    return data_ ? static_cast<int>(data_->movements.size()) : 0;
}

const std::string& ArmatureAnimation::getCurrentMovementID() const
{
    return movement_ ? movement_->name : emptyString();
}

bool ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop)
{
    int index = data_ ? data_->movementIndex(movementName) : -1;
    if (index < 0) {
        log("armature movement not found: %s", movementName.c_str());
        return false;
    }
    return playByIndex(index, durationTo, loop);
}

// A bad index is rejected before anything changes, so the current movement carries on.
bool ArmatureAnimation::playByIndex(int index, int durationTo, int loop)
{
    if (!data_ || index < 0 || index >= getMovementCount()) {
        log("armature movement index out of range: %d (%d movements)", index, getMovementCount());
        return false;
    }
    const auto m = static_cast<std::size_t>(index);
    movement_ = &data_->movements[m];
    movementIndex_ = index;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        BoneTrack& track = tracks_[i];
        track.movementBone = movementBones_[m][i];
        track.cursor = 0;
        // The snapshot must be taken before applyPose() below overwrites the bones. If a blend is
        // interrupted, this is the half-blended pose on screen, so the new blend starts without a
        // jump.
        track.blendFrom = track.bone->getAnimatedTransform();
    }
    // Settled before applyPose(), because evaluate() reads loop_ to decide whether a delayed track
    // wraps.
    loop_ = loop < 0 ? movement_->loop : loop > 0;
    int to = durationTo < 0 ? movement_->durationTo : durationTo;
    // The first play() has no earlier movement to blend from and starts directly, whatever
    // durationTo says.
    blendFrames_ = hasPlayed_ ? static_cast<float>(to) : 0.f;
    blendElapsed_ = 0;
    currentFrame_ = 0;
    paused_ = false;
    startPending_ = true;
    passStart_ = true;
    hasPlayed_ = true;
    // Tells an emit() further up the stack that its handler switched movements.
    ++generation_;
    if (blendFrames_ > 0) {
        state_ = State::Blending;
        // Weight 0 keeps the transforms of the snapshot, but display, z and colour are not blended
        // and switch to the new movement at once.
        applyPose(0, 0);
    } else {
        state_ = State::Playing;
        applyPose(0, 1);
    }
    return true;
}

void ArmatureAnimation::pause()
{
    paused_ = true;
}

void ArmatureAnimation::resume()
{
    paused_ = false;
}

// Keeps the movement and its frame, so getCurrentMovementID() still answers. The new generation
// also ends an update() whose handler made this call.
void ArmatureAnimation::stop()
{
    if (state_ != State::Idle) state_ = State::Stopped;
    ++generation_;
}

void ArmatureAnimation::setEventHandler(ArmatureEventHandler handler)
{
    if (dispatching_ > 0) {  // the running handler is still on the stack
        pendingHandler_ = std::move(handler);
        handlerPending_ = true;
        return;
    }
    handler_ = std::move(handler);
}

// True means that the caller may go on: the handler neither played nor stopped anything, and the
// animation is not paused. Without a handler it is true.
bool ArmatureAnimation::emit(ArmatureEventType type, Bone* bone, const std::string& frameEvent, int frameIndex)
{
    if (!handler_) return true;
    const std::uint64_t generation = generation_;
    ArmatureEvent event{type, armature_, movement_->name, bone, frameEvent, frameIndex};
    // A counter rather than a flag, since a handler that drives update() itself can nest these
    // calls.
    ++dispatching_;
    handler_(event);
    --dispatching_;
    // A handler set during dispatch is installed once the outermost call has returned; replacing
    // the std::function earlier would destroy the callable while it runs. If several were set, the
    // last one wins.
    if (dispatching_ == 0 && handlerPending_) {
        handler_ = std::move(pendingHandler_);
        pendingHandler_ = nullptr;
        handlerPending_ = false;
    }
    return generation == generation_ && !paused_;
}

void ArmatureAnimation::update(float dt)
{
    if (paused_ || !movement_ || !(state_ == State::Playing || state_ == State::Blending)) return;
    if (startPending_) {
        // Cleared before the handler runs, so that a play() from inside it can mark its own Start
        // as pending.
        startPending_ = false;
        if (!emit(ArmatureEventType::Start, nullptr, emptyString(), 0)) return;
    }
    // Data frames are 1/60 s long: at dt 1/60 with speed scale 1 and a movement scale of 0.5, an
    // update advances half a frame.
    float advance = dt * 60.f * speedScale_ * movement_->scale;
    // At speed 0 the pose holds and nothing but the Start above is reported. The negated test also
    // rejects NaN.
    if (!(advance > 0)) return;

    if (state_ == State::Blending) {
        blendElapsed_ += advance;
        if (blendElapsed_ + kFrameEpsilon < blendFrames_) {
            applyPose(0, applyTweenEasing(movement_->easing == TweenEasing::None ? TweenEasing::Linear
                                                                                  : movement_->easing,
                                          blendElapsed_ / blendFrames_));
            return;
        }
        // Time beyond the blend carries over into the movement: 2 frames of advance with 0.5
        // frames of blend left start it at 1.5. The max() covers a blend that ended just short,
        // within the margin.
        advance = std::max(0.f, blendElapsed_ - blendFrames_);
        state_ = State::Playing;
        currentFrame_ = 0;
        passStart_ = true;
    }

    const bool events = movementHasEvents_[static_cast<std::size_t>(movementIndex_)];
    const auto duration = static_cast<float>(movement_->duration);
    const float next = currentFrame_ + advance;
    // The margin ends a pass at 9.9995 of 10 frames, instead of one update later.
    if (next + kFrameEpsilon < duration) {
        if (events && !fireFrameEvents(currentFrame_, next, passStart_)) return;
        passStart_ = false;
        currentFrame_ = next;
        applyPose(next, 1);
        return;
    }

    // The pass ends in this update: show its last frame while reporting.
    if (events && !fireFrameEvents(currentFrame_, duration, passStart_)) return;
    passStart_ = false;
    applyPose(duration, 1);
    if (!loop_) {
        currentFrame_ = duration;
        // Set before the event, so the handler sees isComplete() and can start the next movement
        // from there.
        state_ = State::Complete;
        emit(ArmatureEventType::Complete, nullptr, emptyString(), 0);
        return;
    }
    float leftover = next - duration;
    // Tiny leftovers are rounding and start the next pass at exactly 0. A zero duration takes this
    // branch too, which keeps it away from the fmod() below.
    if (leftover < kFrameEpsilon || duration <= 0) {
        leftover = 0;
    } else if (leftover >= duration) {
        // A step longer than whole passes is folded into one: 35 frames reached in a movement of
        // 10 leave 25, which becomes 5, with a single LoopComplete.
        leftover = std::fmod(leftover, duration);
    }
    currentFrame_ = leftover;
    passStart_ = true;
    if (!emit(ArmatureEventType::LoopComplete, nullptr, emptyString(), 0)) return;
    if (leftover > 0) {
        if (events && !fireFrameEvents(0, leftover, true)) return;
        passStart_ = false;
        applyPose(leftover, 1);
    }
}

// Walks bone by bone, then key by key, so events within one step are grouped by bone and not
// sorted by time: a key at frame 5 of the first bone is reported before one at frame 3 of the
// second.
bool ArmatureAnimation::fireFrameEvents(float from, float to, bool inclusive)
{
    const auto duration = static_cast<float>(movement_->duration);
    for (BoneTrack& track : tracks_) {
        if (!track.movementBone) continue;
        // A delay shifts the keys to later frames: with 0.25 of 40 frames, the key at 10 is
        // reached at frame 20. Moving the range back by the delay compares in key time.
        const float delay = track.movementBone->delay * duration;
        const float lo = from - delay;
        const float hi = to - delay;
        for (const FrameData& frame : track.movementBone->frames) {
            if (frame.event.empty()) continue;
            const auto fi = static_cast<float>(frame.frameIndex);
            bool after = inclusive ? fi >= lo : fi > lo;
            if (after && fi <= hi + kFrameEpsilon) {
                if (!emit(ArmatureEventType::Frame, track.bone, frame.event, frame.frameIndex)) return false;
            }
        }
    }
    return true;
}

// Samples one bone's track. The values set first stand when the movement has no keys for the bone:
// identity transform, the bone's own display and z, white.
void ArmatureAnimation::evaluate(BoneTrack& track, float frame, BoneTransform& transform, int& displayIndex,
                                 int& z, std::uint8_t (&color)[4])
{
    const BoneData& boneData = track.bone->getBoneData();
    transform = BoneTransform();
    displayIndex = boneData.displayIndex;
    z = boneData.z;
    color[0] = color[1] = color[2] = color[3] = 255;
    if (!track.movementBone || track.movementBone->frames.empty()) return;

    const auto& frames = track.movementBone->frames;
    const auto duration = static_cast<float>(movement_->duration);
    float t = frame - track.movementBone->delay * duration;
    // A looping track wraps its delay: at frame 5 of 40 with a delay of 10, t is -5 and becomes
    // 35. Exactly t == duration is not wrapped, so the end of a pass shows the last key and not
    // the first.
    if (loop_ && duration > 0 && (t < 0 || t > duration)) {
        t = std::fmod(t, duration);
        if (t < 0) t += duration;
    } else if (t < 0) {
        t = 0;
    }

    // The cursor moves forward in normal play and restarts when time went back, as after a loop.
    if (track.cursor >= frames.size() || static_cast<float>(frames[track.cursor].frameIndex) > t) track.cursor = 0;
    while (track.cursor + 1 < frames.size() && static_cast<float>(frames[track.cursor + 1].frameIndex) <= t) {
        ++track.cursor;
    }
    const FrameData& from = frames[track.cursor];
    transform = from.transform;
    const auto fromIndex = static_cast<float>(from.frameIndex);
    // Only the transform is tweened; display, z and colour hold from one key to the next. With
    // keys at 10 and 20 and t = 12, the progress is 0.2. Before the first key or past the last,
    // that key's values hold.
    if (track.cursor + 1 < frames.size() && from.tweenFrame && from.easing != TweenEasing::None && t > fromIndex) {
        const FrameData& to = frames[track.cursor + 1];
        float span = static_cast<float>(to.frameIndex) - fromIndex;
        if (span > 0) transform = lerp(from.transform, to.transform, applyTweenEasing(from.easing, (t - fromIndex) / span));
    }
    displayIndex = from.displayIndex;
    z = boneData.z + from.z;
    color[0] = from.color.r;
    color[1] = from.color.g;
    color[2] = from.color.b;
    color[3] = from.color.a;
}

void ArmatureAnimation::applyPose(float frame, float blend)
{
    bool orderChanged = false;
    for (BoneTrack& track : tracks_) {
        BoneTransform transform;
        int displayIndex = 0;
        int z = 0;
        std::uint8_t color[4];
        evaluate(track, frame, transform, displayIndex, z, color);
        if (blend < 1) transform = lerp(track.blendFrom, transform, blend);
        // Compared before setPose() replaces the old z; the draw order is sorted again only if
        // some bone's z really changed.
        if (track.bone->getZOrder() != z) orderChanged = true;
        track.bone->setPose(transform, displayIndex, z, Color4B(color[0], color[1], color[2], color[3]));
    }
    armature_->poseChanged(orderChanged);
}

}  // namespace engine
