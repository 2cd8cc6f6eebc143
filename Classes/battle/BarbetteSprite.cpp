/*
 * Builds the turret out of child sprites and keeps its state in plain members: the mixed colour,
 * the cover flags and the current eye look. Callers change the state first and the picture follows
 * in a separate step, so a new colour reaches the container through refresh() and the lasers
 * through fire(). A shot ends through an action callback, which drops the laser pointer and brings
 * the normal eyes back. init() comes first, since it makes the sprites and measures the covers.
 */
#include "battle/BarbetteSprite.h"

#include "battle/BattleNodes.h"
#include "battle/ColorLetters.h"
#include "data/Barbette.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"

namespace {

// Frame 0 of each animation, used to measure the aspect ratio and to create the sprite before its
// animation starts.
constexpr const char* kCover1Frame = "protictive_cover_1_0.png";
constexpr const char* kCover2Frame = "protictive_cover_2_0.png";
constexpr const char* kEyeFrame = "barbette_eye_normal_0.png";
constexpr int kCoverOpacity = 150;

struct BrowFrames {
    const char* pattern;
    int count;
    float delay;
};

// Gives the frame set of an eye state, or returns false and leaves `out` as it was. The loop lasts
// count x delay: 14 frames at 3/14 s take 3 s for the failed look, while the other looks take 1 s.
bool browFrames(int state, BrowFrames& out)
{
    switch (state) {
        case BarbetteSprite::kBrowNormal: out = {"barbette_eye_normal_%d.png", 7, 1.f / 7.f}; return true;
        case BarbetteSprite::kBrowAfraid: out = {"barbette_eye_afraid_%d.png", 14, 1.f / 14.f}; return true;
        case BarbetteSprite::kBrowFailed: out = {"barbette_eye_failed_%d.png", 14, 3.f / 14.f}; return true;
        case BarbetteSprite::kBrowWin: out = {"barbette_eye_win_%d.png", 10, 0.1f}; return true;
        case BarbetteSprite::kBrowAttacked: out = {"barbette_eye_attacted_%d.png", 14, 1.f / 14.f}; return true;
        default: return false;
    }
}

void runIfAny(engine::Node* node, engine::Action* action)
{
    if (node && action) node->runAction(action);
}

}  // namespace

// Without a barbette the attack is 50 and there is no immunity. Both are read from the barbette
// once, here; later changes go through the setters.
BarbetteSprite::BarbetteSprite(Barbette* barbette)
    : barbette_(barbette),
      atk_(barbette ? barbette->getATK() : 50),
      isImmnueChaos_(barbette && barbette->getLevel() == 5)
{
}

BarbetteSprite::~BarbetteSprite() = default;

BarbetteSprite* BarbetteSprite::create(Barbette* barbette, const engine::Rect& bounds, engine::Node* parent, int zOrder)
{
    // finishCreate() sets the z-order and the box before it calls init(), so init() can read
    // getZOrder() and size children from this node. The parent is attached only afterwards.
    return battle::finishCreate(new BarbetteSprite(barbette), bounds, parent, zOrder,
                                [](BarbetteSprite& sprite) { return sprite.init(); });
}

bool BarbetteSprite::init()
{
    if (!MINode::init()) return false;
    const int z = getZOrder();
    // Measured even without a barbette, and before createCovers(), which needs it for the height
    // and position of both covers.
    coverHeight_ = Utils::getRatioFrameHeight(kCover1Frame, 2.f, this);
    if (barbette_) {
        const engine::Vec2 muzzlePos = barbette_->getMuzzlePos();
        const float m = barbette_->getMuzzleWidth();
        const std::string muzzleFrame = battle::frameNameAt(barbette_->getMuzzleImage(), 0);
        muzzle_ = MISprite::createWithSpriteFrameName(
            muzzleFrame, engine::Rect(muzzlePos.x, muzzlePos.y, m, Utils::getRatioFrameHeight(muzzleFrame, m, this)),
            this, z, true);
        const engine::Vec2 eyePos = barbette_->getEyePos();
        const float e = barbette_->getEyeWidth();
        eyes_ = MISprite::createWithSpriteFrameName(
            kEyeFrame, engine::Rect(eyePos.x, eyePos.y, e, Utils::getRatioFrameHeight(kEyeFrame, e, this)), this, z + 1,
            true);
        // Started directly, not through refreshBrow(). browState_ is already kBrowNormal, so a
        // later request for the normal look leaves this loop of 8 x 0.125 s = 1 s running.
        runIfAny(eyes_, battle::framesForever("barbette_eye_normal_%d.png", 8, 0.125f));
        container_ = MISprite::createWithSpriteFrameName(barbette_->getContenerImage(),
                                                         engine::Rect(0.5f, 0.5f, 1.f, 1.f), this, z, true);
        body_ = MISprite::createWithSpriteFrameName(barbette_->getBodyImage(), engine::Rect(0.5f, 0.5f, 1.f, 1.f),
                                                    this, z, true);
    }
    createCovers();
    refresh();
    return true;
}

// Adds covers by level: none below 2, the first from 2, both from 3. It overwrites the pointers
// without removing old sprites, so a caller has to clear those first, as resetCover() does.
void BarbetteSprite::createCovers()
{
    const int level = barbette_ ? barbette_->getLevel() : 0;
    const float c = coverHeight_;
    if (level >= 2) {
        cover1_ = MISprite::createWithSpriteFrameName(kCover1Frame, engine::Rect(0.5f, c / 2.f, 2.f, c), this,
                                                      getZOrder(), true);
        runIfAny(cover1_, battle::framesForever("protictive_cover_1_%d.png", 5, 0.2f));
        // Set whether or not the sprite could be made: isHaveProcted() goes by the flags, and the
        // sprites only show them.
        isHaveFirstCover_ = true;
    }
    if (level >= 3) {
        cover2_ = MISprite::createWithSpriteFrameName(kCover2Frame, engine::Rect(0.501f, c / 2.f, 2.f, c), this,
                                                      getZOrder(), true);
        runIfAny(cover2_, battle::framesForever("protictive_cover_2_%d.png", 5, 0.2f));
        if (cover2_) cover2_->setOpacity(kCoverOpacity);
        isHaveSecondCover_ = true;
    }
}

// setColor(), refreshColor() and resetColor() change color_ alone, so this has to follow them
// before the container shows the new mix.
void BarbetteSprite::refresh()
{
    if (container_) container_->setColor(color_);
}

// Sets one channel and keeps the others, so letters add up: from black, "R" and then "g" give
// (255, 166, 0).
void BarbetteSprite::refreshColor(const std::string& letter)
{
    refreshBrow(kBrowAfraid);
    battle::applyColorLetter(battle::letterOf(letter), color_);
}

void BarbetteSprite::resetColor()
{
    color_ = engine::Color3B::black();
}

engine::Color3B BarbetteSprite::getBrightColor() const
{
    return battle::brightColor(color_);
}

void BarbetteSprite::refreshBrow(int state)
{
    BrowFrames frames{};
    // A number without a look, such as 2, changes neither the eyes nor the remembered state.
    if (!browFrames(state, frames)) return;
    // A look that is already on keeps playing rather than starting over at every key press.
    if (state == browState_ && eyes_ && eyes_->numberOfRunningActions() > 0) return;
    browState_ = state;
    if (!eyes_) return;
    // The looks loop for ever, so without this the old one would run on beside the new one.
    eyes_->stopAllActions();
    runIfAny(eyes_, battle::framesForever(frames.pattern, frames.count, frames.delay));
}

// Makes a laser that ends by itself: its frames, then the callback, then the removal. When the
// sprite can't be made it returns null and no callback follows.
engine::Sprite* BarbetteSprite::createLaser(const std::string& firstFrame, const std::string& pattern, float delay,
                                            const engine::Color3B& tint, float muzzleY)
{
    const float l = Utils::getRatioFrameHeight(firstFrame, 3.f, this);
    engine::Sprite* laser =
        MISprite::createWithSpriteFrameName(firstFrame, engine::Rect(2.4f, muzzleY, 3.f, l), this, getZOrder(), true);
    if (!laser) return nullptr;
    laser->setColor(tint);
    std::vector<engine::FiniteTimeAction*> steps;
    // The cast holds because framesOnce() returns an Animate. Without loaded frames the sequence
    // begins with the callback, and the laser ends at once.
    if (engine::Action* frames = battle::framesOnce(pattern, 4, delay))
        steps.push_back(static_cast<engine::FiniteTimeAction*>(frames));
    // Placed before the removal, so the member pointer is cleared while the node still exists.
    steps.push_back(engine::CallFuncN::create([this](engine::Node* node) { fireEndCallback(node); }));
    steps.push_back(engine::RemoveSelf::create());
    laser->runAction(engine::Sequence::create(steps));
    return laser;
}

void BarbetteSprite::fire()
{
    // Cleared even when a shot is already running and the next line returns.
    isReleased_ = false;
    if (isFiring_) return;
    isFiring_ = true;
    refreshBrow(kBrowAttacked);
    const float muzzleY = barbette_ ? barbette_->getMuzzlePos().y : 0.5f;
    // With four frames each, this laser lasts 4 x 0.15 s = 0.6 s and the inner one 4 x 0.05 s =
    // 0.2 s.
    laser_ = createLaser("laser_0.png", "laser_%d.png", 0.15f, color_, muzzleY);
    innerLaser_ = createLaser("laser_inside_0.png", "laser_inside_%d.png", 0.05f, getBrightColor(), muzzleY);
    if (muzzle_ && barbette_) {
        const int id = barbette_->getId();
        // Ids 0, 3 and 4 play four muzzle frames, other ids five; both take 0.5 s (4 x 0.125 s or
        // 5 x 0.1 s).
        const bool fourFrames = id == 0 || id == 3 || id == 4;
        runIfAny(muzzle_, battle::framesOnce(barbette_->getMuzzleImage(), fourFrames ? 4 : 5, fourFrames ? 0.125f : 0.1f));
    }
    // Without laser frames there is nothing to wait for.
    if (!laser_ && !innerLaser_) fireEndCallback(nullptr);
}

// Comparing the node clears just the pointer of the laser that ended. fire() passes null when it
// could make neither laser, so that isFiring_ doesn't block the next shot.
void BarbetteSprite::fireEndCallback(engine::Node* node)
{
    if (node == laser_) laser_ = nullptr;
    if (node == innerLaser_) innerLaser_ = nullptr;
    isFiring_ = false;
    refreshBrow(kBrowNormal);
}

bool BarbetteSprite::isHaveProcted() const
{
    return isHaveFirstCover_ || isHaveSecondCover_;
}

// The flag falls at once, so isHaveProcted() already answers for what is left while the burst
// plays for 2 s. The faded sprite stays a child until resetCover() removes it.
void BarbetteSprite::showProctedCoverEx()
{
    engine::Sprite* cover = nullptr;
    if (isHaveSecondCover_) {
        isHaveSecondCover_ = false;
        cover = cover2_;
    } else if (isHaveFirstCover_) {
        isHaveFirstCover_ = false;
        cover = cover1_;
    } else {
        return;
    }
    if (!cover) return;
    cover->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleBy::create(2.f, 3.f), engine::FadeOut::create(2.f)),
        engine::CallFuncN::create([this](engine::Node* node) { coverExEndCallback(node); })));
}

void BarbetteSprite::resetCover()
{
    if (cover1_) cover1_->removeFromParentAndCleanup(true);
    if (cover2_) cover2_->removeFromParentAndCleanup(true);
    // createCovers() assigns only the covers the level gives, so at level 1 an old pointer would
    // otherwise outlive its sprite.
    cover1_ = cover2_ = nullptr;
    isHaveFirstCover_ = isHaveSecondCover_ = false;
    createCovers();
}

// Hides the sprites only; the flags, and with them the protection, stay.
void BarbetteSprite::setCoverUnvisible()
{
    if (cover1_) cover1_->setVisible(false);
    if (cover2_) cover2_->setVisible(false);
}

void BarbetteSprite::coverExEndCallback(engine::Node*) {}

void BarbetteSprite::setBodyRed()
{
    if (body_) body_->setColor(engine::Color3B(255, 0, 0));
}

// Swaps the data only: the sprites, attack and immunity stay as built. fire() and resetCover()
// read the new barbette when they next run.
void BarbetteSprite::setBarbette(Barbette* barbette)
{
    barbette_.reset(barbette);
}
