/*
 * Builds frame sequences and plays them on a sprite. Animation holds the frames with their delay
 * units and a running total, which Animate turns once, at construction, into start fractions of
 * one pass. update() maps the overall progress to a pass and a position within it, looks up the
 * frame and calls the sprite only when the frame changes or a new pass begins. startWithTarget()
 * resets that state, so an action can run again.
 */
#include "engine/actions/Animation.h"

#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animation* Animation::create()
{
    return autoreleased(new Animation());
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops)
{
    Animation* animation = create();
    // Null entries are skipped; each other frame gets one delay unit.
    for (SpriteFrame* frame : frames)
        if (frame) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits)
{
    if (!frame) return;
    float units = delayUnits > 0 ? delayUnits : 0;
    frames_.push_back(Frame{RefPtr<SpriteFrame>(frame), units});
    // getDuration() and the split times rely on this sum, so it has to follow each append.
    totalUnits_ += units;
}

void Animation::addSpriteFrameWithFileName(const std::string& imageName)
{
    Texture2D* texture = TextureCache::shared().addImage(imageName);
    if (texture) addSpriteFrame(SpriteFrame::createWithTexture(texture));
}

Animate* Animate::create(Animation* animation)
{
    // The constructor reads the animation in its initializer list, so null has to be caught here.
    if (!animation) return nullptr;
    return autoreleased(new Animate(animation));
}

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration() * animation->getLoops()),
                                         animation_(animation)
{
    float total = animation->getTotalDelayUnits();
    float accumulated = 0;
    splitTimes_.reserve(animation->getFrames().size());
    for (const Animation::Frame& frame : animation->getFrames()) {
        // Units 1, 2, 1 give the starts 0, 0.25 and 0.75. With a total of zero, all starts are 0
        // and update() lands on the last frame.
        splitTimes_.push_back(total > 0 ? accumulated / total : 0.f);
        accumulated += frame.delayUnits;
    }
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // -1 matches no index, so the first update sets a frame even if the last run ended on the same
    // one.
    shown_ = -1;
    executedLoops_ = 0;
    originalFrame_ = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && animation_->getRestoreOriginalFrame())
        originalFrame_.reset(sprite->displayFrame());
}

void Animate::stop()
{
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()); sprite && originalFrame_) sprite->setDisplayFrame(originalFrame_.get());
    // Cleared so that a second stop() does not put the old frame back again.
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    unsigned int loops = animation_->getLoops() > 0 ? animation_->getLoops() : 1;
    float progress = t;
    if (t < 1.f) {
        float scaled = t * static_cast<float>(loops);
        // With three loops, t = 0.5 scales to 1.5: the second pass at progress 0.5. Given starts
        // 0, 0.25 and 0.75, that selects index 1.
        unsigned int loop = static_cast<unsigned int>(scaled);
        if (loop > executedLoops_) {
            executedLoops_ = loop;
            shown_ = -1;  // a new pass starts from its first frame again
        }
        // At t = 1 this would wrap to 0 and pick the first frame, which is why that case stays
        // outside the branch.
        progress = std::fmod(scaled, 1.f);
    }
    // The last frame whose start is at or before the progress; at t = 1 the last frame.
    int index = static_cast<int>(frames.size()) - 1;
    if (t < 1.f) {
        for (std::size_t i = 0; i < splitTimes_.size(); ++i) {
            if (splitTimes_[i] > progress) break;
            index = static_cast<int>(i);
        }
    }
    if (index == shown_) return;
    shown_ = index;
    sprite->setDisplayFrame(frames[static_cast<std::size_t>(index)].spriteFrame.get());
}

Animate* Animate::clone() const
{
    // The clone shares this Animation but computes its own split times.
    return create(animation_.get());
}

Animate* Animate::reverse() const
{
    Animation* backwards = Animation::create();
    const auto& frames = animation_->getFrames();
    // Delay units travel with their frames, so units 1, 3 become 3, 1.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) backwards->addSpriteFrame(it->spriteFrame.get(), it->delayUnits);
    backwards->setDelayPerUnit(animation_->getDelayPerUnit());
    backwards->setLoops(animation_->getLoops());
    backwards->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(backwards);
}

}  // namespace engine
