#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "mi/MILayer.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

class MILabelTTF;

// Where a button's images come from and what it shows on top.
enum MIButtonSpriteLabelMode {
    MIButtonSpriteLabelModeImageText = 0,        // image files; a text image file
    MIButtonSpriteLabelModeFrameLabel = 1,       // sprite frames; a text label
    MIButtonSpriteLabelModeFrameTextFrame = 2,   // sprite frames; a text sprite frame
    MIButtonSpriteLabelModeImageTextImage = 3,   // as 0
    MIButtonSpriteLabelModeImageLabel = 4,       // image files; a text label
    MIButtonSpriteLabelModeImageTextFrame = 5,   // image files; a text sprite frame
};

// A button made of one image menu item that fills it, in a menu of its own, with a text image or
// a text label on top and optionally a disabled overlay.
class ButtonSprite : public MILayer {
public:
    // `priorityOffset` p puts the button's menu at touch priority -128 - p.
    static ButtonSprite* create(const std::string& normal, const std::string& pressed, const std::string& content,
                                const engine::Rect& bounds, engine::Node* parent, int labelMode,
                                engine::MenuItem::Callback callback, int priorityOffset);
    template <typename T>
    static ButtonSprite* create(const std::string& normal, const std::string& pressed, const std::string& content,
                                const engine::Rect& bounds, engine::Node* parent, int labelMode, T* target,
                                void (T::*selector)(engine::Ref*), int priorityOffset)
    {
        engine::MenuItem::Callback callback;
        if (target && selector) callback = [target, selector](engine::Ref* sender) { (target->*selector)(sender); };
        return create(normal, pressed, content, bounds, parent, labelMode, std::move(callback), priorityOffset);
    }

    // Replaces the label's text; nothing in the image modes.
    void setLabelText(const std::string& text);
    // Removes an earlier overlay; disabling lays `image` over the whole button. The item takes
    // presses exactly while the button is not disabled.
    void setDisabled(bool disabled, const std::string& image);
    bool isDisabled() const { return disabled_; }
    // The item gets `tag`, the button node `tag + 1` (through a ButtonSprite pointer; a plain
    // Node pointer sets the node's own tag only).
    void setTag(int tag);
    int getMenuZOrder() const;

    engine::MenuItem* getMenuItem() const { return item_; }
    engine::Menu* getMenu() const { return menu_; }
    engine::Sprite* getTextImageSprite() const { return textImage_; }
    MILabelTTF* getLabelTTF() const { return label_; }
    int getLabelMode() const { return labelMode_; }

private:
    ButtonSprite() = default;
    bool build(const std::string& normal, const std::string& pressed, const std::string& content, int labelMode,
               engine::MenuItem::Callback callback, int priorityOffset);
    void buildContent(const std::string& content);

    int labelMode_ = MIButtonSpriteLabelModeImageLabel;
    bool disabled_ = false;

    // Children.
    engine::MenuItem* item_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::Sprite* textImage_ = nullptr;
    MILabelTTF* label_ = nullptr;
    engine::Sprite* disabledOverlay_ = nullptr;
};
