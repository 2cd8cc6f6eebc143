/*
 * Assembles a button from an image item in its own menu, a text or picture above it and, while
 * disabled, a covering image. create places the node first, because build sizes the parts as
 * fractions of it, and adds it to the parent once build has succeeded. The label mode chooses the
 * source of the item's images and the kind of content; setLabelText and setDisabled later change
 * those same children.
 */
#include "ui/ButtonSprite.h"

#include "battle/BattleNodes.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "mi/MIPopupLayer.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/ui/UIConst.h"
#include "mi/util/Utils.h"

namespace {

// Decides the source of the item's two images, not of the text: mode 5 answers false here, yet its
// text comes from a sprite frame.
bool itemsFromFrames(int mode)
{
    return mode == MIButtonSpriteLabelModeFrameLabel || mode == MIButtonSpriteLabelModeFrameTextFrame;
}

}  // namespace

ButtonSprite* ButtonSprite::create(const std::string& normal, const std::string& pressed, const std::string& content,
                                   const engine::Rect& bounds, engine::Node* parent, int labelMode,
                                   engine::MenuItem::Callback callback, int priorityOffset)
{
    auto* button = new ButtonSprite();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->setIgnoreAnchorPointForPosition(false);
    battle::placeInBox(button, bounds, parent);
    if (!button->build(normal, pressed, content, labelMode, std::move(callback), priorityOffset)) {
        delete button;
        return nullptr;
    }
    engine::autoreleased(button);
    if (parent) parent->addChild(button);
    return button;
}

bool ButtonSprite::build(const std::string& normal, const std::string& pressed, const std::string& content,
                         int labelMode, engine::MenuItem::Callback callback, int priorityOffset)
{
    labelMode_ = labelMode;
    const engine::Rect whole(0.5f, 0.5f, 1.f, 1.f);
    item_ = itemsFromFrames(labelMode) ? MIMenuItemImage::createWithSpriteFrameName(normal, pressed, whole, this,
                                                                                   std::move(callback))
                                       : MIMenuItemImage::create(normal, pressed, whole, this, std::move(callback));
    if (!item_) return false;
    menu_ = Utils::createMenu(this, getZOrder(), {item_});
    // A larger offset gives a lower number: with the base of -128, an offset of 2 puts the menu at
    // -130.
    menu_->setHandlerPriority(MIPopupLayer::TOUCH_PRIORITY - priorityOffset);
    buildContent(content);
    return true;
}

void ButtonSprite::buildContent(const std::string& content)
{
    const int z = getZOrder() + 1;
    switch (labelMode_) {
    case MIButtonSpriteLabelModeFrameLabel:
    case MIButtonSpriteLabelModeImageLabel:
        label_ = MILabelTTF::create(content, UIConst::FONT_SIZE_LARGE, engine::Rect(0.5f, 0.5f, 1.f, 1.f), z, this,
                                    true, 1, 1);
        return;
    case MIButtonSpriteLabelModeImageText:
    case MIButtonSpriteLabelModeImageTextImage: {
        float h = 0.4f;
        float w = Utils::getRatioWidth(content, h, this);
        // Keeps a wide text image inside the button: one that would be 1.2 wide at height 0.4 is
        // set to width 0.8, and its height shrinks in proportion to about 0.27.
        if (w > 0.9f) {
            w = 0.8f;
            h = Utils::getRatioHeight(content, w, this);
        }
        textImage_ = MISprite::create(content, engine::Rect(0.5f, 0.5f, w, h), this, z, true);
        return;
    }
    case MIButtonSpriteLabelModeFrameTextFrame:
    case MIButtonSpriteLabelModeImageTextFrame: {
        float h = 0.6f;
        float w = Utils::getRatioFrameWidth(content, h, this);
        // The same limit from a starting height of 0.6: a frame 1.2 wide comes down to 0.8 by 0.4.
        if (w > 0.9f) {
            w = 0.8f;
            h = Utils::getRatioFrameHeight(content, w, this);
        }
        textImage_ = MISprite::createWithSpriteFrameName(content, engine::Rect(0.5f, 0.5f, w, h), this, z, true);
        return;
    }
    default:
        return;
    }
}

void ButtonSprite::setLabelText(const std::string& text)
{
    if (label_) label_->setString(text);
}

void ButtonSprite::setDisabled(bool disabled, const std::string& image)
{
    // An overlay still in place goes first, so disabling twice leaves one overlay, with the newer
    // image.
    if (disabledOverlay_) {
        disabledOverlay_->removeFromParentAndCleanup(true);
        disabledOverlay_ = nullptr;
    }
    disabled_ = disabled;
    if (disabled) disabledOverlay_ = MISprite::create(image, engine::Rect(0.5f, 0.5f, 1.f, 1.f), this, getZOrder() + 2, true);
    if (item_) item_->setEnabled(!disabled);
}

void ButtonSprite::setTag(int tag)
{
    if (item_) item_->setTag(tag);
    // The base class is named because a plain setTag here would call this method again without
    // end.
    MILayer::setTag(tag + 1);
}

int ButtonSprite::getMenuZOrder() const
{
    return item_ ? item_->getZOrder() : 0;
}
