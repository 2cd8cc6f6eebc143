/*
 * Leads the player from the turret's present colour to the aim colour, one step at a time. Every
 * frame tutorialSchedule has guideFor reduce the two colours to a Guide and compares it with the
 * one last drawn. An equal guide only keeps the keys pulsing; a different one goes to drawGuide,
 * which resets the keys and places the hands and bars. Keys and turret are looked up by tag in the
 * parent at each use rather than stored, so the overlay has to be a child of the battle to find
 * them. Clearing hasGuide_ is how the other methods force a redraw.
 */
#include "ui/TutorialLayer.h"

#include <cmath>
#include <vector>

#include "battle/BarbetteSprite.h"
#include "battle/BattleNodes.h"
#include "battle/GameMainLayer.h"
#include "battle/VirtualKeySprite.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"

namespace {

constexpr const char* kRightHandFrame = "tutorial_hand_0.png";
constexpr const char* kLeftHandFrame = "tutorial_hand_left_0.png";
constexpr const char* kRightHandFrames = "tutorial_hand_%d.png";
constexpr const char* kLeftHandFrames = "tutorial_hand_left_%d.png";
constexpr const char* kTwoKeysBar = "guide_bar_2_keys.png";
constexpr const char* kThreeKeysBar = "guide_bar_3_keys.png";

// Bars lie under the hands.
constexpr int kZBar = 1;
constexpr int kZHand = 3;

constexpr float kPi = 3.14159265358979f;

// Null when no animation could be built, so callers test the result before running it.
engine::Action* framesForever(const char* pattern, float delay)
{
    engine::Animate* animate = Utils::createAnimate(pattern, 2, delay, 0);
    return animate ? engine::RepeatForever::create(animate) : nullptr;
}

float distance(const engine::Vec2& a, const engine::Vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

engine::Vec2 midpoint(const engine::Vec2& a, const engine::Vec2& b)
{
    return engine::Vec2((a.x + b.x) / 2.f, (a.y + b.y) / 2.f);
}

}  // namespace

// Pictures are compared by pointer, so a key that changes its texture makes the guide differ and
// be redrawn even when the keys to press are the same.
bool TutorialLayer::Guide::operator==(const Guide& o) const
{
    return kind == o.kind && firstKey == o.firstKey && modifier == o.modifier && keyCount == o.keyCount &&
           type == o.type && pictures == o.pictures;
}

TutorialLayer* TutorialLayer::create(const engine::Color3B& aim, const engine::Rect& bounds, engine::Node* parent,
                                     int zOrder)
{
    auto* overlay = new TutorialLayer(aim);
    overlay->init();
    overlay->setZOrder(zOrder);
    // The overlay gets its box before build runs, because the hands created there are sized
    // relative to it.
    battle::placeInBox(overlay, bounds, parent);
    overlay->build();
    engine::autoreleased(overlay);
    if (parent) parent->addChild(overlay, zOrder);
    return overlay;
}

int TutorialLayer::getTwoKeysTypeByColor(const engine::Color3B& color)
{
    if (color.r != 0 && color.b != 0) return kRedBlue;
    if (color.r != 0 && color.g != 0) return kRedGreen;
    if (color.g != 0 && color.b != 0) return kGreenBlue;
    return kOneKey;
}

engine::Sprite* TutorialLayer::createHand(const char* frame, const engine::Vec2& anchor)
{
    // The right-hand frame sets the height for left hands too, which gives all the hands the same
    // box.
    const float h = Utils::getRatioFrameHeight(kRightHandFrame, kHandWidth, this);
    engine::Sprite* hand =
        MISprite::createWithSpriteFrameName(frame, engine::Rect(0.f, 0.f, kHandWidth, h), this, kZHand, true);
    hand->setAnchorPoint(anchor);
    hand->setVisible(false);
    return hand;
}

void TutorialLayer::build()
{
    // The anchors mirror each other, 0.8 of the width for left hands and 0.2 for the right, so a
    // hand put at a key touches it with that point and not with its centre. leftHand_ gets no loop
    // here because its actions are exchanged later, between a press on one key and a sweep over
    // several.
    leftHand_ = createHand(kLeftHandFrame, engine::Vec2(0.8f, 0.8f));
    rightHand_ = createHand(kRightHandFrame, engine::Vec2(0.2f, 0.8f));
    if (engine::Action* loop = framesForever(kRightHandFrames, 0.5f)) rightHand_->runAction(loop);
    resetHand_ = createHand(kLeftHandFrame, engine::Vec2(0.8f, 0.8f));
    if (engine::Action* loop = framesForever(kLeftHandFrames, 0.5f)) resetHand_->runAction(loop);
    fireHand_ = createHand(kLeftHandFrame, engine::Vec2(0.8f, 0.8f));
    if (engine::Action* loop = framesForever(kLeftHandFrames, 0.5f)) fireHand_->runAction(loop);
    schedule(&TutorialLayer::tutorialSchedule);
}

// --- the battle's nodes ------------------------------------------------------------------------

VirtualKeySprite* TutorialLayer::key(int tag) const
{
    const engine::Node* parent = getParent();
    // The cast also turns a node of another kind under this tag into null.
    return parent ? dynamic_cast<VirtualKeySprite*>(parent->getChildByTag(tag)) : nullptr;
}

VirtualKeySprite* TutorialLayer::colorKey(int firstKey) const
{
    switch (firstKey) {
    case kKeyRed: return key(GameMainLayer::kTagRedKey);
    case kKeyGreen: return key(GameMainLayer::kTagGreenKey);
    case kKeyBlue: return key(GameMainLayer::kTagBlueKey);
    default: return nullptr;
    }
}

VirtualKeySprite* TutorialLayer::modifierKey(int modifier) const
{
    switch (modifier) {
    case kLight: return key(GameMainLayer::kTagLightKey);
    case kDark: return key(GameMainLayer::kTagDarkKey);
    default: return nullptr;
    }
}

engine::Vec2 TutorialLayer::positionOf(const engine::Node* node) const
{
    // The keys live in the battle's space and the hands in this overlay's, so the position goes
    // through world space. A missing node yields the origin, which is why showBar and
    // showThreeKeyBar test their keys first.
    if (!node || !node->getParent()) return engine::Vec2();
    return convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

void TutorialLayer::showHandAt(engine::Sprite* hand, const engine::Node* target)
{
    if (!hand) return;
    hand->setPosition(positionOf(target));
    hand->setVisible(true);
}

bool TutorialLayer::isTutorialLevel() const
{
    const auto* battle = dynamic_cast<const GameMainLayer*>(getParent());
    return battle && battle->getIsTutorialLevel();
}

bool TutorialLayer::hasNearMonster() const
{
    const auto* battle = dynamic_cast<const GameMainLayer*>(getParent());
    return battle && battle->getNearlyMonster();
}

engine::Color3B TutorialLayer::barbetteColor() const
{
    const engine::Node* parent = getParent();
    const auto* barbette =
        parent ? dynamic_cast<const BarbetteSprite*>(parent->getChildByTag(GameMainLayer::kTagBarbette)) : nullptr;
    // Without a turret the colour counts as black, meaning no channel is on.
    return barbette ? barbette->getColor() : engine::Color3B::black();
}

// --- the aim and the player's actions --------------------------------------------------------------

void TutorialLayer::restartTutorialSchedule()
{
    unschedule(&TutorialLayer::tutorialSchedule);
    schedule(&TutorialLayer::tutorialSchedule);
}

void TutorialLayer::setAimColor(const engine::Color3B& aim)
{
    aim_ = aim;
    // A new aim can lead to a Guide equal to the one shown, which would otherwise pass as
    // unchanged and not be redrawn.
    hasGuide_ = false;
    restartTutorialSchedule();
}

void TutorialLayer::fired()
{
    if (fireHand_) fireHand_->setVisible(false);
    hideHint(0, kHintCount);
    // Still matching at the next frame: the fire hand comes back.
    hasGuide_ = false;
}

void TutorialLayer::resetAllButton()
{
    // The reset key is not in this list; drawGuide resets it separately.
    for (int tag : {GameMainLayer::kTagRedKey, GameMainLayer::kTagGreenKey, GameMainLayer::kTagBlueKey,
                    GameMainLayer::kTagDarkKey, GameMainLayer::kTagLightKey})
        if (VirtualKeySprite* k = key(tag)) k->reset();
}

void TutorialLayer::resetColorShowEnd()
{
    if (leftHand_) leftHand_->setVisible(true);
    if (rightHand_) rightHand_->setVisible(true);
    // Forgets the last sweep, since leftHandShowArmByType does nothing when asked for the type it
    // already has.
    armType_ = 0;
    // Worked out from the aim alone, without the turret's colour. Aim (255, 166, 0) gives two
    // keys, kRedGreen, first key red and the light modifier, whereas guideFor starting from black
    // would ask for red alone.
    const int count = (aim_.r != 0) + (aim_.g != 0) + (aim_.b != 0);
    if (count == 0) return;
    const int first = aim_.r != 0 ? kKeyRed : aim_.g != 0 ? kKeyGreen : kKeyBlue;
    const int type = count == 1 ? kOneKey : count == 2 ? getTwoKeysTypeByColor(aim_) : kThreeKeys;
    const bool anyLight = aim_.r == 255 || aim_.g == 255 || aim_.b == 255;
    showDyeingGuideByType(first, anyLight ? kLight : kDark, count, type);
    // The next frame puts its own guide in place of this one.
    hasGuide_ = false;
}

// --- every frame ----------------------------------------------------------------------------------

TutorialLayer::Guide TutorialLayer::guideFor(const engine::Color3B& current) const
{
    // The order of the tests is their priority: a full match first, then a channel that has to go,
    // and only then keys to press.
    Guide guide;
    if (current == aim_) {
        guide.kind = Guide::kFire;
        return guide;
    }
    const int cur[3] = {current.r, current.g, current.b};
    const int aim[3] = {aim_.r, aim_.g, aim_.b};
    // One channel lit where the aim has none is enough: current (255, 0, 166) with aim (255, 0, 0)
    // asks for a reset because of blue.
    for (int i = 0; i < 3; ++i) {
        if (cur[i] != 0 && aim[i] == 0) {
            guide.kind = Guide::kReset;
            return guide;
        }
    }
    bool light[3] = {};
    bool dark[3] = {};
    bool anyLight = false;
    bool anyDark = false;
    for (int i = 0; i < 3; ++i) {
        // Channels already right are left out, so the guide covers only what remains. For aim
        // (255, 166, 166), black leads to red with light; once the turret is (255, 0, 0), green
        // and blue with dark follow as two keys of type kGreenBlue, first key green.
        if (cur[i] == aim[i]) continue;
        light[i] = aim[i] == 255;
        dark[i] = aim[i] == 166;
        anyLight = anyLight || light[i];
        anyDark = anyDark || dark[i];
    }
    // Remaining differences whose aim value is neither 255 nor 166 leave the kind at kNone, for
    // which no keys are shown.
    if (!anyLight && !anyDark) return guide;
    const bool* chosen = anyLight ? light : dark;
    guide.kind = Guide::kKeys;
    guide.modifier = anyLight ? kLight : kDark;
    guide.keyCount = chosen[0] + chosen[1] + chosen[2];
    guide.firstKey = chosen[0] ? kKeyRed : chosen[1] ? kKeyGreen : kKeyBlue;
    // The type must come from the chosen channels and not from aim_. With aim (166, 255, 255) and
    // a black turret, green and blue are chosen, but aim_ itself has red and blue on and would
    // give kRedBlue.
    const engine::Color3B channels(chosen[0] ? 255 : 0, chosen[1] ? 255 : 0, chosen[2] ? 255 : 0);
    guide.type = guide.keyCount == 3 ? kThreeKeys : guide.keyCount == 2 ? getTwoKeysTypeByColor(channels) : kOneKey;
    // The hint shows the keys' pictures as they are now.
    int i = 0;
    // Each tag fills one slot of the five-element pictures array, so the list and the array size
    // have to change together.
    for (int tag : {GameMainLayer::kTagRedKey, GameMainLayer::kTagGreenKey, GameMainLayer::kTagBlueKey,
                    GameMainLayer::kTagLightKey, GameMainLayer::kTagDarkKey}) {
        const VirtualKeySprite* k = key(tag);
        guide.pictures[static_cast<std::size_t>(i++)] = k ? k->getTexture() : nullptr;
    }
    return guide;
}

void TutorialLayer::tutorialSchedule(float)
{
    // Away from the practice level and with no monster near, the frame is skipped and whatever is
    // drawn stays as it is.
    if (!isTutorialLevel() && !hasNearMonster()) return;
    const Guide guide = guideFor(barbetteColor());
    if (hasGuide_ && guide == shown_) {
        keepPulsing(guide);
        return;
    }
    shown_ = guide;
    hasGuide_ = true;
    drawGuide(guide);
}

void TutorialLayer::keepPulsing(const Guide& guide)
{
    if (guide.kind == Guide::kKeys) {
        // For guides of several keys only the first colour key and the modifier are kept pulsing.
        if (VirtualKeySprite* k = colorKey(guide.firstKey)) k->showZoomAction(true);
        if (VirtualKeySprite* k = modifierKey(guide.modifier)) k->showZoomAction(true);
    } else if (guide.kind == Guide::kReset) {
        if (VirtualKeySprite* k = key(GameMainLayer::kTagResetKey)) k->showZoomAction(false);
    }
}

void TutorialLayer::drawGuide(const Guide& guide)
{
    // Only when the guide changes: resetting a key rebuilds its guide ring and releases it.
    resetAllButton();
    if (VirtualKeySprite* k = key(GameMainLayer::kTagResetKey)) k->reset();

    if (guide.kind == Guide::kFire) {
        if (leftHand_) leftHand_->setVisible(false);
        if (rightHand_) rightHand_->setVisible(false);
        if (resetHand_) resetHand_->setVisible(false);
        const engine::Node* parent = getParent();
        showHandAt(fireHand_, parent ? parent->getChildByTag(GameMainLayer::kTagFireKeyBackground) : nullptr);
        // Starts the colour watch once per match: isScheduled covers the time before its first
        // run, and isMatched_ the time after it.
        if (!isMatched_ && !isScheduled(&TutorialLayer::checkBarbetteColorSchedule))
            schedule(&TutorialLayer::checkBarbetteColorSchedule);
        return;
    }
    if (fireHand_) fireHand_->setVisible(false);
    if (guide.kind == Guide::kReset) {
        showResetColor();
        return;
    }
    if (resetHand_) resetHand_->setVisible(false);
    if (guide.kind == Guide::kKeys) showDyeingGuideByType(guide.firstKey, guide.modifier, guide.keyCount, guide.type);
}

void TutorialLayer::checkBarbetteColorSchedule(float)
{
    // Set on every run and taken back at once if the turret has left the aim colour. In that case
    // the watch stops itself, and the next fire guide can start it again.
    isMatched_ = true;
    if (barbetteColor() != aim_) {
        isMatched_ = false;
        unschedule(&TutorialLayer::checkBarbetteColorSchedule);
        restartTutorialSchedule();
    }
    updataWarnByType(0, 0, 0, 0);
}

void TutorialLayer::showResetColor()
{
    VirtualKeySprite* reset = key(GameMainLayer::kTagResetKey);
    if (reset) reset->showZoomAction(false);
    showHandAt(resetHand_, reset);
    if (leftHand_) leftHand_->setVisible(false);
    if (rightHand_) rightHand_->setVisible(false);
}

// --- drawing a guide --------------------------------------------------------------------------------

void TutorialLayer::showDyeingGuideByType(int firstKey, int modifier, int keyCount, int type)
{
    // Bars stay in the overlay once built, so those of the previous guide have to be hidden before
    // this one shows its own.
    hideBars();
    VirtualKeySprite* first = colorKey(firstKey);
    VirtualKeySprite* mod = modifierKey(modifier);
    // A wrong number is only logged; its key lookup gives null and the drawing goes on without
    // that key.
    if (firstKey < kKeyRed || firstKey > kKeyBlue) engine::log("Left key num is wrong!");
    if (modifier != kLight && modifier != kDark) engine::log("Right colorSystem is wrong!");
    if (first) first->showZoomAction(true);
    if (mod) mod->showZoomAction(true);

    VirtualKeySprite* red = key(GameMainLayer::kTagRedKey);
    VirtualKeySprite* green = key(GameMainLayer::kTagGreenKey);
    VirtualKeySprite* blue = key(GameMainLayer::kTagBlueKey);
    if (keyCount == 1) {
        showHandAt(leftHand_, first);
        // Ends a sweep left over from a guide of several keys, which would otherwise go on moving
        // the hand away from this key.
        updateLeftHandWhenSingle();
        showHandAt(rightHand_, mod);
    } else if (keyCount == 2) {
        switch (type) {
        case kRedBlue: {
            const engine::Vec2 r = positionOf(red);
            const engine::Vec2 b = positionOf(blue);
            const float dy = r.y - b.y;
            // The tilt of the line from red to blue, measured from the vertical. With blue 100 to
            // the right of red and 100 lower, it is -atan(1), or -45 degrees. Keys at equal height
            // would divide by zero, so they get -90 or 90 depending on which side blue is.
            const float degrees =
                dy != 0.f ? -std::atan((b.x - r.x) / dy) * 180.f / kPi : (b.x - r.x >= 0.f ? -90.f : 90.f);
            showBar(kBarRedBlue, red, blue, kTwoKeysBar, degrees);
            break;
        }
        // An unrotated bar stands upright, so 0 degrees suits keys one above the other and -90
        // suits keys side by side.
        case kRedGreen: showBar(kBarRedGreen, red, green, kTwoKeysBar, 0.f); break;
        case kGreenBlue: showBar(kBarGreenBlue, green, blue, kTwoKeysBar, -90.f); break;
        default: engine::log("twoKeys type wrong"); break;
        }
        if (type == kRedBlue || type == kRedGreen || type == kGreenBlue) {
            leftHandShowArmByType(type);
            // Needed even after the sweep call, which returns early for an unchanged type, while a
            // fire or reset guide may have hidden the hand in between.
            if (leftHand_) leftHand_->setVisible(true);
        }
        showHandAt(rightHand_, mod);
    } else if (keyCount == 3) {
        showThreeKeyBar();
        leftHandShowArmByType(kThreeKeys);
        if (leftHand_) leftHand_->setVisible(true);
        showHandAt(rightHand_, mod);
    } else {
        engine::log("Left keys is wrong!Num is %d", keyCount);
    }
    if (!isTutorialLevel()) updataWarnByType(firstKey, modifier, keyCount, type);
}

void TutorialLayer::showBar(Bar bar, const engine::Node* from, const engine::Node* to, const char* image,
                            float rotation)
{
    if (!from || !to) return;
    const engine::Vec2 a = positionOf(from);
    const engine::Vec2 b = positionOf(to);
    const float height = getContentSize().height;
    // Each bar is built at its first use and then kept. Length and rotation are fixed at that
    // moment; later calls only move the bar to the middle of its keys and show it.
    if (!bars_[bar]) {
        // Sizes are fractions of the overlay, so keys 120 apart in an overlay 600 high give 0.2.
        // An overlay without height gives 0 instead of a division by zero.
        const float h = height > 0.f ? distance(a, b) / height : 0.f;
        bars_[bar] = MISprite::create(image, engine::Rect(0.f, 0.f, 0.05f, h), this, kZBar, true);
        bars_[bar]->setRotation(rotation);
    }
    bars_[bar]->setPosition(midpoint(a, b));
    bars_[bar]->setVisible(true);
}

void TutorialLayer::showThreeKeyBar()
{
    VirtualKeySprite* red = key(GameMainLayer::kTagRedKey);
    VirtualKeySprite* green = key(GameMainLayer::kTagGreenKey);
    VirtualKeySprite* blue = key(GameMainLayer::kTagBlueKey);
    // With any of the three keys missing no bar is drawn, since its size and place depend on their
    // positions.
    if (!red || !green || !blue) return;
    const engine::Vec2 r = positionOf(red);
    const engine::Vec2 g = positionOf(green);
    const engine::Vec2 b = positionOf(blue);
    if (!bars_[kBarThreeKeys]) {
        const engine::Size size = getContentSize();
        const float w = size.width > 0.f ? distance(g, b) / size.width : 0.f;
        const float h = size.height > 0.f ? distance(b, r) / size.height : 0.f;
        bars_[kBarThreeKeys] = MISprite::create(kThreeKeysBar, engine::Rect(0.f, 0.f, w, h), this, kZBar, true);
    }
    bars_[kBarThreeKeys]->setPosition(midpoint(r, b));
    bars_[kBarThreeKeys]->setVisible(true);
}

void TutorialLayer::hideBars()
{
    // Entries stay null until their bar is first needed.
    for (engine::Sprite* bar : bars_)
        if (bar) bar->setVisible(false);
}

void TutorialLayer::leftHandShowArmByType(int type)
{
    // Cleared ahead of the early returns, so the next one-key guide puts its own loop back on the
    // hand.
    isSingle_ = false;
    // Asking again for the current type leaves the hand's actions alone, so its movement does not
    // jump back to the start.
    if (type == armType_ || !leftHand_) return;
    VirtualKeySprite* red = key(GameMainLayer::kTagRedKey);
    VirtualKeySprite* green = key(GameMainLayer::kTagGreenKey);
    VirtualKeySprite* blue = key(GameMainLayer::kTagBlueKey);
    const engine::Node* start = nullptr;
    const engine::Node* next = nullptr;
    const engine::Node* last = nullptr;
    switch (type) {
    case kRedBlue: start = red; next = blue; break;
    case kRedGreen: start = red; next = green; break;
    case kGreenBlue: start = green; next = blue; break;
    case kThreeKeys: start = red; next = green; last = blue; break;
    default: return;
    }
    // last is not required: without a blue key the three-key sweep simply ends at green.
    if (!start || !next) return;
    // Recorded only once the keys are found, so a failed attempt is tried again at the next call.
    armType_ = type;
    leftHand_->setVisible(true);
    leftHand_->stopAllActions();
    const engine::Vec2 from = positionOf(start);
    leftHand_->setPosition(from);
    std::vector<engine::FiniteTimeAction*> steps;
    steps.reserve(4);
    // The steps run in order: press on the first key, slide to each further key in 0.7 seconds,
    // then start over. The targets are fixed here, from where the keys stand now.
    if (engine::Animate* press = Utils::createAnimate(kLeftHandFrames, 2, 0.2f, 0)) steps.push_back(press);
    steps.push_back(engine::MoveTo::create(0.7f, positionOf(next)));
    if (last) steps.push_back(engine::MoveTo::create(0.7f, positionOf(last)));
    // Jumps back to the first key at once, so that the loop shows no slide in the wrong direction.
    steps.push_back(engine::Place::create(from));
    leftHand_->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

void TutorialLayer::updateLeftHandWhenSingle()
{
    // While the loop is already on the hand, repeated one-key guides do not restart it.
    if (isSingle_ || !leftHand_) return;
    isSingle_ = true;
    leftHand_->stopAllActions();
    if (engine::Action* loop = framesForever(kLeftHandFrames, 0.5f)) leftHand_->runAction(loop);
}
