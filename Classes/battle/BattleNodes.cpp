/*
 * Places widgets in their parent and turns frame-name patterns into animations for the battle's
 * sprites. Frame names are built one by one, looked up in the shared cache and gathered into an
 * animation, which then runs once or for ever.
 */
#include "battle/BattleNodes.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "mi/MI.h"
#include "mi/util/Utils.h"

namespace battle {

void placeInBox(engine::Node* node, const engine::Rect& bounds, const engine::Node* parent)
{
    // Without a parent there is nothing to measure fractions against, so the node keeps its size
    // and position.
    if (!node || !parent) return;
    const engine::Rect box = Utils::Bounds2Rect(bounds, parent);
    node->setContentSize(box.size);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(box.origin);
}

std::string frameNameAt(const std::string& pattern, int index)
{
    std::string out;
    out.reserve(pattern.size() + 4);
    bool expanded = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A '%' at the very end has no conversion to read and is copied as it is.
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        if (pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Only a plain "%d" counts: with index 3, "a_%d_%d" gives "a_3_%d", and "%02d" is copied
        // unchanged.
        if (!expanded && pattern[i + 1] == 'd') {
            out += std::to_string(index);
            expanded = true;
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

namespace {

engine::Animate* frames(const std::string& pattern, int count, float delay)
{
    engine::Animation* animation = engine::Animation::create();
    for (int i = 0; i < count; ++i) {
        // A frame that isn't loaded is skipped, which shortens the run: 4 of 5 frames at 0.2 s
        // last 0.8 s.
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(frameNameAt(pattern, i)))
            animation->addSpriteFrame(frame);
    }
    if (animation->getFrames().empty()) return nullptr;
    animation->setDelayPerUnit(delay);
    return engine::Animate::create(animation);
}

}  // namespace

engine::Action* framesOnce(const std::string& pattern, int count, float delay)
{
    return frames(pattern, count, delay);
}

engine::Action* framesForever(const std::string& pattern, int count, float delay)
{
    engine::Animate* animate = frames(pattern, count, delay);
    // Tested first, so that a pattern without loaded frames yields null and not a loop around
    // nothing.
    return animate ? engine::RepeatForever::create(animate) : nullptr;
}

void playEffect(const std::string& file)
{
    if (MI* mi = MI::sharedMI()) mi->playSound(file, false);
}

}  // namespace battle
