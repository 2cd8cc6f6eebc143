/*
 * Builds an on-screen key from three child images and switches between them by visibility. A touch
 * point goes through isPressed, which calls press or release; these set the flag and then swap the
 * touched and normal images. The guide image is created hidden, appears through showZoomAction,
 * and is replaced by a new hidden one on reset.
 */
#include "battle/VirtualKeySprite.h"

#include <utility>

#include "battle/BattleNodes.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"

namespace {

constexpr const char* kGuideImage = "single_button_guide.png";

// The factors cancel, 1.25 x 0.8 = 1, so each cycle ends at the scale it began with and the
// endless repeat doesn't make the image grow or shrink.
engine::Action* pulseForever(float duration)
{
    return engine::RepeatForever::create(engine::Sequence::create(engine::ScaleBy::create(duration, 1.25f),
                                                                  engine::ScaleBy::create(duration, 0.8f)));
}

}  // namespace

VirtualKeySprite::VirtualKeySprite(std::string normalImage, std::string touchedImage)
    : normalImage_(std::move(normalImage)), touchedImage_(std::move(touchedImage))
{
}

VirtualKeySprite* VirtualKeySprite::create(const std::string& normalImage, const std::string& touchedImage,
                                           const engine::Rect& bounds, engine::Node* parent, int zOrder)
{
    auto* key = new VirtualKeySprite(normalImage, touchedImage);
    // Set before init, which reads the z order back for the child images.
    key->setZOrder(zOrder);
    battle::placeInBox(key, bounds, parent);
    if (!key->init()) {
        // The key is not autoreleased yet, so on failure it still belongs to this function and is
        // deleted directly.
        delete key;
        return nullptr;
    }
    engine::autoreleased(key);
    if (parent) parent->addChild(key, zOrder);
    return key;
}

bool VirtualKeySprite::init()
{
    if (!MINode::init()) return false;
    const int z = getZOrder();
    const float t = Utils::getRatioHeight(touchedImage_, 1.f, this);
    touchedSprite_ = MISprite::create(touchedImage_, engine::Rect(0.5f, 0.5f, 1.f, t), this, z, true);
    // The visibility of this image is the record of what is on display: showPress and showRelease
    // test it to skip a swap already done.
    if (touchedSprite_) touchedSprite_->setVisible(false);
    const float n = Utils::getRatioHeight(normalImage_, 0.8f, this);
    normalSprite_ = MISprite::create(normalImage_, engine::Rect(0.5f, 0.5f, 0.8f, n), this, z, true);
    createGuideSprite();
    return true;
}

void VirtualKeySprite::createGuideSprite()
{
    const float t = Utils::getRatioHeight(touchedImage_, 1.f, this);
    guideSprite_ = MISprite::create(kGuideImage, engine::Rect(0.5f, 0.5f, 1.f, t), this, getZOrder(), true);
    if (!guideSprite_) return;
    guideSprite_->setVisible(false);
    // The pulse runs while the image is hidden, so showing the guide later takes no more than
    // setVisible.
    guideSprite_->runAction(pulseForever(0.2f));
}

engine::Texture2D* VirtualKeySprite::getTexture() const
{
    return normalSprite_ ? normalSprite_->getTexture() : nullptr;
}

bool VirtualKeySprite::isPressed(const engine::Vec2& point)
{
    if (boundingBox().containsPoint(point)) {
        press();
        return true;
    }
    // A point outside releases the key even if an earlier call pressed it, so this is no pure
    // query.
    release();
    return false;
}

void VirtualKeySprite::press()
{
    isPressed_ = true;
    showPress();
}

void VirtualKeySprite::release()
{
    isPressed_ = false;
    showRelease();
    setOpacity(255);
}

void VirtualKeySprite::showPress()
{
    // Without a touched image the normal one stays up, so a pressed key doesn't vanish.
    if (!touchedSprite_ || touchedSprite_->isVisible()) return;
    touchedSprite_->setVisible(true);
    if (normalSprite_) normalSprite_->setVisible(false);
}

void VirtualKeySprite::showRelease()
{
    if (!touchedSprite_ || !touchedSprite_->isVisible()) return;
    touchedSprite_->setVisible(false);
    if (normalSprite_) normalSprite_->setVisible(true);
}

void VirtualKeySprite::setOpacityFull()
{
    setOpacity(255);
}

void VirtualKeySprite::setOpacityNormal()
{
    setOpacity(255);
}

void VirtualKeySprite::showZoomAction(bool showGuide)
{
    // ScaleBy multiplies the scale it finds at its start, so a pulse begun in the middle of
    // another would work from an enlarged key. The flag blocks that until the last step of the
    // sequence clears it, about 0.4 seconds later.
    if (!isZooming_) {
        isZooming_ = true;
        runAction(engine::Sequence::create(engine::ScaleBy::create(0.2f, 1.25f), engine::ScaleBy::create(0.2f, 0.8f),
                                           engine::CallFunc::create([this] { isZooming_ = false; })));
    }
    // Outside the check above, so a guide can be requested while a pulse is still running.
    if (showGuide && guideSprite_ && !guideSprite_->isVisible()) guideSprite_->setVisible(true);
}

void VirtualKeySprite::setSingleKeyGuideAction()
{
    if (guideSprite_) guideSprite_->removeFromParentAndCleanup(true);
    guideSprite_ = nullptr;
    createGuideSprite();
}

void VirtualKeySprite::reset()
{
    release();
    setOpacity(255);
    if (guideSprite_ && guideSprite_->isVisible()) guideSprite_->setVisible(false);
    setSingleKeyGuideAction();
}
