/*
 * Builds a button from up to three image children and shows at most one of them at a time. The
 * image setters go through `replaceImage`, which swaps the child in the tree and the slot pointer
 * together. Changes of image, press state or enabled state all end in `updateImagesVisibility`,
 * which works out the shown image afresh from the current state.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback target)
{
    auto* item = new MenuItemSprite();
    if (!item->initWithNormalSprite(normal, selected, disabled, std::move(target))) {
        delete item;
        return nullptr;
    }
    return autoreleased(item);
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback target)
{
    if (!initWithTarget(std::move(target))) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag)
{
    // Setting the same image again must stop here: `addChild` would refuse it for already having a
    // parent, and the removal below would then take it out of the item.
    if (image == slot) return;
    if (image) {
        addChild(image, 0, tag);
        // With the anchor at its corner, the image's bottom-left corner lands on the item's
        // origin.
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        // The item's colour and opacity as they are now.
        if (auto* tinted = dynamic_cast<ColorOpacity*>(image)) {
            tinted->updateDisplayedColor(getDisplayedColor());
            tinted->updateDisplayedOpacity(getDisplayedOpacity());
        }
    }
    if (slot) removeChild(slot, true);
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normal_, image, kNormalTag);
    // Only the normal image sets the size, and so the touch area. Clearing it leaves the last size
    // in place.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(selected_, image, kSelectedTag);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(disabled_, image, kDisabledTag);
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    Node* shown = normal_;
    // Being disabled wins over being pressed. A state without an image of its own falls back to
    // the normal one.
    if (!isEnabled()) {
        if (disabled_) shown = disabled_;
    } else if (isSelected() && selected_) {
        shown = selected_;
    }
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, Callback target)
{
    auto sprite = [](const std::string& name) -> Node* { return name.empty() ? nullptr : Sprite::create(name); };
    auto* item = new MenuItemImage();
    if (!item->initWithNormalSprite(sprite(normalImage), sprite(selectedImage), sprite(disabledImage),
                                    std::move(target))) {
        delete item;
        return nullptr;
    }
    return autoreleased(item);
}

}  // namespace engine
