/*
 * Shared helpers for hangar screens: they place backgrounds and widgets in fractions of a parent,
 * swap button images, and pass sounds and message boxes on to the MI service object. Without that
 * object a sound is skipped and a message is only logged.
 */
#include "ui/HangarNodes.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "mi/MI.h"
#include "mi/MIMessageLayer.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "ui/TamoMainLayer.h"

namespace {

engine::Sprite* itemImage(const std::string& name)
{
    engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(name);
    if (!texture) {
        engine::log("hangar: image not loaded: %s", name.c_str());
        // An empty sprite instead of null lets setItemImages() use both results without checking
        // them.
        return engine::Sprite::create();
    }
    return engine::Sprite::createWithTexture(texture);
}

void showMessage(const std::string& text, MIMainLayer* owner, int mode, int tag)
{
    MI* mi = MI::sharedMI();
    // The fallback owner can be missing too, hence the check after it.
    if (!owner) owner = TamoMainLayer::currentMainLayer();
    if (!mi || !owner) {
        engine::log("hangar: no scene to show \"%s\" on", text.c_str());
        return;
    }
    mi->showMessageLayer(text, owner, mode, "", nullptr, tag);
}

}  // namespace

void HangarNodes::playSound(const char* file)
{
    if (MI* mi = MI::sharedMI()) mi->playSound(file, false);
}

MISprite* HangarNodes::addCoveringBackground(const std::string& image, engine::Node* parent, int z)
{
    float w = 1.f;
    float h = Utils::getRatioHeight(image, 1.f, parent);
    // An aspect height of 0.8 would leave a gap, so the height becomes 1 and the width 1.25. At
    // 1.2 the full width stays and the image overhangs by 0.1 at top and bottom.
    if (h < 1.f) {
        w = Utils::getRatioWidth(image, 1.f, parent);
        h = 1.f;
    }
    return MISprite::create(image, engine::Rect(0.5f, 0.5f, w, h), parent, z, true);
}

void HangarNodes::placeWidget(engine::Node* widget, const engine::Rect& bounds, engine::Node* parent, int z)
{
    if (!widget || !parent) return;
    const engine::Rect box = Utils::Bounds2Rect(bounds, parent);
    widget->setContentSize(box.size);
    widget->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // With the anchor at the centre, the box's origin is where the widget's middle goes.
    widget->setPosition(box.origin);
    parent->addChild(widget, z);
}

void HangarNodes::setItemImages(MIMenuItemImage* item, const std::string& normal, const std::string& selected)
{
    if (!item) return;
    // Read before the images change, because setting the normal image resizes the item.
    const engine::Size size = item->getContentSize();
    engine::Sprite* normalImage = itemImage(normal);
    engine::Sprite* selectedImage = itemImage(selected);
    item->setNormalImage(normalImage);
    item->setSelectedImage(selectedImage);
    // The engine sizes the item to its new normal image; the place it was given stays.
    item->setContentSize(size);
    for (engine::Sprite* image : {normalImage, selectedImage}) {
        image->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Each image is stretched over the whole item, whatever its own size.
        Utils::setBounds(0.5f, 0.5f, 1.f, 1.f, image, item);
    }
}

void HangarNodes::showNotice(const std::string& text, MIMainLayer* owner)
{
    showMessage(text, owner, MIMessageLayer::MODE_ONE_BUTTON, -1);
}

void HangarNodes::showQuestion(const std::string& text, MIMainLayer* owner, int tag)
{
    showMessage(text, owner, MIMessageLayer::MODE_TWO_BUTTONS, tag);
}
