#pragma once

#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// A sequence of sprite frames, each shown for its delay units times the delay per unit.
class Animation : public Ref {
public:
    struct Frame {
        RefPtr<SpriteFrame> spriteFrame;
        float delayUnits = 1.f;
    };

    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.f);
    // The whole image as one more frame; a missing image adds nothing (the cache logged it).
    void addSpriteFrameWithFileName(const std::string& imageName);
    const std::vector<Frame>& getFrames() const { return frames_; }

    void setDelayPerUnit(float delay) { delayPerUnit_ = delay > 0 ? delay : 0; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    float getTotalDelayUnits() const { return totalUnits_; }
    // One pass, in seconds.
    float getDuration() const { return totalUnits_ * delayPerUnit_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    unsigned int getLoops() const { return loops_; }
    // Whether the sprite gets its frame from before the animation back when it ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

protected:
    Animation() = default;

private:
    std::vector<Frame> frames_;
    float delayPerUnit_ = 0.f;
    float totalUnits_ = 0.f;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Plays an animation on a sprite: the frame shown at progress t is the one whose share of the
// animation's time holds t (every loop in turn). Runs on sprites only; on another node it does
// nothing.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;

protected:
    explicit Animate(Animation* animation);

private:
    RefPtr<Animation> animation_;
    std::vector<float> splitTimes_;  // start of each frame, fractions of one pass
    RefPtr<SpriteFrame> originalFrame_;
    int shown_ = -1;
    unsigned int executedLoops_ = 0;
};

}  // namespace engine
