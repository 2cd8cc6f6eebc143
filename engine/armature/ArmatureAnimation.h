#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

class Armature;
class Bone;

enum class ArmatureEventType {
    Start,         // a movement began (reported at the first frame it plays)
    Complete,      // a movement that does not loop reached its end; it stays on its last frame
    LoopComplete,  // a looping movement finished one pass
    Frame,         // a key frame carrying an event name was reached
};

struct ArmatureEvent {
    ArmatureEventType type;
    Armature* armature;
    const std::string& movementID;
    Bone* bone;                     // frame events: the bone whose key frame carries the event
    const std::string& frameEvent;  // frame events: the event's name; empty otherwise
    int frameIndex;                 // frame events: the key frame's index
};

using ArmatureEventHandler = std::function<void(const ArmatureEvent&)>;

// Plays the movements of an armature's animation data.
//
// Time: a movement of `dr` frames advances dt x 60 x (speed scale x the movement's `sc`) frames
// per update. The pose at frame 0 is applied by play(); each update then advances, so a looping
// movement reports LoopComplete after exactly dr / scale updates of 1/60 s. At the end of a pass
// the last frame's pose is shown while the event is reported, so a handler that pauses there
// keeps the last frame on screen.
//
// Blending: playing a movement while another has played blends from the pose shown over the
// new movement's `to` frames (eased by its `twE`; "none" blends linearly), then the movement
// starts at frame 0.
//
// Events go to one handler, from inside the armature's update. The handler may play, pause or
// stop the animation, or remove the armature; the rest of that update is then skipped.
class ArmatureAnimation {
public:
    // -1 for `durationTo` and `loop`: as the movement's data says; loop 0 = once, 1 = loops.
    bool play(const std::string& movementName, int durationTo = -1, int loop = -1);
    bool playByIndex(int index, int durationTo = -1, int loop = -1);
    // Holds the current pose; play() also resumes.
    void pause();
    void resume();
    // Stops where it is; nothing more is reported until the next play().
    void stop();

    bool isPaused() const { return paused_; }
    bool isPlaying() const { return state_ == State::Playing || state_ == State::Blending; }
    bool isComplete() const { return state_ == State::Complete; }
    bool isLooping() const { return loop_; }

    // May change while playing; takes effect at the next update. Negative values count as 0.
    void setSpeedScale(float scale) { speedScale_ = scale > 0 ? scale : 0; }
    float getSpeedScale() const { return speedScale_; }

    // Empty before the first play().
    const std::string& getCurrentMovementID() const;
    int getCurrentMovementIndex() const { return movementIndex_; }
    // Frames into the current pass (fractional).
    float getCurrentFrame() const { return currentFrame_; }
    int getMovementCount() const;
    const AnimationData* getAnimationData() const { return data_; }

    void setEventHandler(ArmatureEventHandler handler);

    // Advances by `dt` seconds (the armature calls this every frame).
    void update(float dt);

private:
    friend class Armature;

    enum class State { Idle, Blending, Playing, Complete, Stopped };

    struct BoneTrack {
        Bone* bone = nullptr;
        const MovementBoneData* movementBone = nullptr;
        std::size_t cursor = 0;  // key frame last used, so evaluation walks forward
        BoneTransform blendFrom;
    };

    ArmatureAnimation(Armature* armature, const AnimationData* data, std::vector<Bone*> bones);

    // Writes the pose at `frame` (blended with the snapshot by `blend` in [0, 1) while blending).
    void applyPose(float frame, float blend);
    void evaluate(BoneTrack& track, float frame, BoneTransform& transform, int& displayIndex, int& z,
                  std::uint8_t (&color)[4]);
    // Reports frame events of key frames in (from, to] ([from, to] when `inclusive`).
    bool fireFrameEvents(float from, float to, bool inclusive);
    // Returns false when the handler changed what plays (the caller stops its update).
    bool emit(ArmatureEventType type, Bone* bone, const std::string& frameEvent, int frameIndex);

    Armature* armature_;
    const AnimationData* data_;
    std::vector<BoneTrack> tracks_;
    // Per movement, per bone: the movement's track for that bone, or null.
    std::vector<std::vector<const MovementBoneData*>> movementBones_;
    std::vector<bool> movementHasEvents_;

    const MovementData* movement_ = nullptr;
    int movementIndex_ = -1;
    State state_ = State::Idle;
    bool paused_ = false;
    bool loop_ = false;
    bool startPending_ = false;
    bool passStart_ = false;  // frame events at frame 0 still due in this pass
    bool hasPlayed_ = false;
    float speedScale_ = 1.f;
    float currentFrame_ = 0.f;
    float blendFrames_ = 0.f;
    float blendElapsed_ = 0.f;
    std::uint64_t generation_ = 0;

    ArmatureEventHandler handler_;
    ArmatureEventHandler pendingHandler_;
    bool handlerPending_ = false;
    int dispatching_ = 0;
};

}  // namespace engine
