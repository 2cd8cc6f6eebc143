#pragma once

#include <string>

#include "engine/scene/MenuItem.h"

namespace engine {

// A menu button made of images (any nodes, usually sprites): the normal one, one shown while it
// is pressed and one while it is disabled (each optional but the normal one). The images are
// children at the item's origin; the item is as large as its normal image, and its colour and
// opacity pass on to them.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Callback target = nullptr);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback target);

    void setNormalImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    void setSelectedImage(Node* image);
    Node* getSelectedImage() const { return selected_; }
    void setDisabledImage(Node* image);
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    static constexpr int kNormalTag = 1;
    static constexpr int kSelectedTag = 2;
    static constexpr int kDisabledTag = 3;

protected:
    MenuItemSprite() = default;
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image, int tag);

    // Children of this item (the tree holds them).
    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

// The same from image names (loaded through the texture cache); an empty name is no image.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage = "", Callback target = nullptr);

protected:
    MenuItemImage() = default;
};

}  // namespace engine
