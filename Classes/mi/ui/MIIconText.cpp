/*
 * Builds a widget out of an icon sprite and an optional label, both its children. The create
 * variants differ only in the Setup they fill in; make turns it into a widget, and build sizes the
 * widget first, because icon and label are laid out as fractions of that size. Later changes go
 * through the stored child pointers: label calls reach either label class through the shared
 * delegate interface, an image change replaces the icon sprite, and a frame change reuses it.
 */
#include "mi/ui/MIIconText.h"

#include "engine/base/Assert.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"

// Setup refers to the caller's strings instead of copying them, so nothing here may keep the Setup
// or put off the build until after the call.
MIIconText* MIIconText::make(const Setup& setup, engine::Node* parent, int z, bool add)
{
    auto* widget = new MIIconText();
    widget->init();
    // The depth has to be set before build, since createIcon and createLabel pass the widget's own
    // z on to their children.
    widget->setZOrder(z);
    // A text widget is in its parent before it is built, so its font size takes the parent's
    // scale into account; a number widget is added afterwards.
    const bool addFirst = add && parent && setup.text;
    if (addFirst) parent->addChild(widget, z);
    widget->build(setup, parent);
    if (add && parent && !addFirst) parent->addChild(widget, z);
    return engine::autoreleased(widget);
}

MIIconText* MIIconText::create(const std::string& image, const std::string& text, const engine::Rect& rect,
                               float textHeight, engine::Node* parent, int z, int labelType, bool add)
{
    // The address of text marks a text widget even when the string is empty; only a null pointer
    // selects the number.
    return make({image, false, &text, 0, MINumberToStringModeNone, rect, textHeight, labelType}, parent, z, add);
}

MIIconText* MIIconText::create(const std::string& image, std::int64_t number, const engine::Rect& rect,
                               float textHeight, engine::Node* parent, int z, int mode, int labelType, bool add)
{
    return make({image, false, nullptr, number, mode, rect, textHeight, labelType}, parent, z, add);
}

MIIconText* MIIconText::create(const std::string& image, const std::string& text, const engine::Rect& rect,
                               engine::Node* parent, int z, int labelType, bool add)
{
    // Using the rectangle's height as text height gives a text fraction of 1 in createLabel, so
    // the label is sized for the widget's full height.
    return create(image, text, rect, rect.size.height, parent, z, labelType, add);
}

MIIconText* MIIconText::create(const std::string& image, std::int64_t number, const engine::Rect& rect,
                               engine::Node* parent, int z, int mode, int labelType, bool add)
{
    return create(image, number, rect, rect.size.height, parent, z, mode, labelType, add);
}

MIIconText* MIIconText::createWithSpriteFrameName(const std::string& frameName, const std::string& text,
                                                  const engine::Rect& rect, float textHeight, engine::Node* parent,
                                                  int z, int labelType, bool add)
{
    return make({frameName, true, &text, 0, MINumberToStringModeNone, rect, textHeight, labelType}, parent, z, add);
}

MIIconText* MIIconText::createWithSpriteFrameName(const std::string& frameName, std::int64_t number,
                                                  const engine::Rect& rect, float textHeight, engine::Node* parent,
                                                  int z, int mode, int labelType, bool add)
{
    return make({frameName, true, nullptr, number, mode, rect, textHeight, labelType}, parent, z, add);
}

MIIconText* MIIconText::createWithSpriteFrameName(const std::string& frameName, const std::string& text,
                                                  const engine::Rect& rect, engine::Node* parent, int z,
                                                  int labelType, bool add)
{
    return createWithSpriteFrameName(frameName, text, rect, rect.size.height, parent, z, labelType, add);
}

MIIconText* MIIconText::createWithSpriteFrameName(const std::string& frameName, std::int64_t number,
                                                  const engine::Rect& rect, engine::Node* parent, int z, int mode,
                                                  int labelType, bool add)
{
    return createWithSpriteFrameName(frameName, number, rect, rect.size.height, parent, z, mode, labelType, add);
}

void MIIconText::build(const Setup& setup, engine::Node* parent)
{
    // box.origin is the centre of the box rather than a corner, which is why it goes with an
    // anchor of 0.5, 0.5. The size must be in place before the children are created, as they are
    // measured against it.
    const engine::Rect box = Utils::Bounds2Rect(setup.rect, parent);
    setContentSize(box.size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(box.origin);
    createIcon(setup.icon, setup.iconIsFrame);
    createLabel(setup);
}

void MIIconText::createIcon(const std::string& name, bool isFrame)
{
    // On the first build there is no icon yet; when called from setImageName, the old one has to
    // leave the widget or both would be children at once.
    if (icon_) {
        removeChild(icon_, false);
        icon_ = nullptr;
    }
    // As high as the widget, as wide as the image's aspect asks, flush with the left edge.
    const float w = isFrame ? Utils::getRatioFrameWidth(name, 1.f, this) : Utils::getRatioWidth(name, 1.f, this);
    // The rectangle is centre plus size in fractions of the widget: a w of 0.25 puts the centre at
    // 0.125, so the icon spans 0 to 0.25 of the width.
    const engine::Rect rect(w / 2, 0.5f, w, 1.f);
    icon_ = isFrame ? MISprite::createWithSpriteFrameName(name, rect, this, getZOrder(), true)
                    : MISprite::create(name, rect, this, getZOrder(), true);
}

void MIIconText::createLabel(const Setup& setup)
{
    if (setup.labelType != LABEL_TTF && setup.labelType != LABEL_ATLAS) return;
    const float rectHeight = setup.rect.size.height;
    // Both heights are fractions of the parent, so their quotient is the text's share of the
    // widget: 0.1 in a rectangle 0.2 high gives 0.5, or 40 for a content height of 80. A zero
    // height would mean dividing by zero, hence the fallback to 1.
    const float textFraction = rectHeight > 0.f ? setup.textHeight / rectHeight : 1.f;
    const float fontSize = Utils::getFontSize(textFraction * getContentSize().height, this);
    const int z = getZOrder();
    constexpr int kRight = 2;
    constexpr int kMiddle = 1;
    if (setup.labelType == LABEL_TTF) {
        // The TrueType label gets the whole widget as its text box, because the font size already
        // carries the text height.
        const engine::Rect rect(0.5f, 0.5f, 1.f, 1.f);
        MILabelTTF* label = setup.text
                                ? MILabelTTF::create(*setup.text, fontSize, rect, z, this, true, kRight, kMiddle)
                                : MILabelTTF::create(setup.number, fontSize, rect, z, this, setup.mode, true, kRight,
                                                     kMiddle);
        // The same object is kept under two types: the delegate for text and number calls, the
        // node for the casts in the typed getters. Both must change together.
        label_ = label;
        labelNode_ = label;
    } else {
        // An atlas label takes no font size and scales its characters to its box, so here the box
        // itself shrinks to the text's share, centred vertically.
        const engine::Rect rect(0.5f, 0.5f, 1.f, textFraction);
        MILabelAtlas* label = setup.text
                                  ? MILabelAtlas::create(*setup.text, rect, z, this, kRight, kMiddle, true)
                                  : MILabelAtlas::create(setup.number, rect, z, this, setup.mode, kRight, kMiddle, true);
        label_ = label;
        labelNode_ = label;
    }
}

void MIIconText::setLabelText(const std::string& text)
{
    // Changes only the shown text: the label's stored number is untouched, so getLabelNum still
    // returns the last number set.
    if (label_) label_->setString(text);
}

void MIIconText::setLabelNumber(std::int64_t number)
{
    if (label_) label_->setNum(number);
}

std::int64_t MIIconText::getLabelNum() const
{
    return label_ ? label_->getNum() : 0;
}

// Null for an atlas label as well as for no label, since a dynamic_cast of null gives null.
MILabelTTF* MIIconText::getLabelTTF() const
{
    return dynamic_cast<MILabelTTF*>(labelNode_);
}

MILabelAtlas* MIIconText::getLabelAtlas() const
{
    return dynamic_cast<MILabelAtlas*>(labelNode_);
}

void MIIconText::setImageName(const std::string& image)
{
    // Checked before createIcon runs, because that removes the old icon first; a missing image
    // thus leaves the current one in place.
    if (!engine::TextureCache::shared().textureForKey(image)) {
        ENGINE_ASSERT(false, "pTexture is NULL");
        return;
    }
    // The icon is a new sprite afterwards, so a pointer obtained earlier from getIcon no longer
    // refers to the widget's child.
    createIcon(image, false);
}

void MIIconText::setSpriteFrameName(const std::string& frameName)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(frameName);
    if (!frame) {
        ENGINE_ASSERT(false, "SpriteFrame is NULL");
        return;
    }
    // The sprite object stays the same, so pointers from getIcon remain current, but the width is
    // not worked out again for the new frame's aspect.
    if (icon_) icon_->setDisplayFrame(frame);
}
