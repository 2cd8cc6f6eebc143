#pragma once

#include <climits>
#include <string>

#include "engine/base/RefPtr.h"
#include "mi/MIPopupLayer.h"

namespace engine {
class Array;
class Menu;
}  // namespace engine

class MIMainLayer;

// A message box: a popup with one button (mode 0) or two (mode 1). A press reports
// (button tag, box tag, user object) to the owning main layer, then closes the box. Subclasses
// draw the box and supply the buttons in initCustom.
class MIMessageLayer : public MIPopupLayer {
public:
    static constexpr int MODE_ONE_BUTTON = 0;
    static constexpr int MODE_TWO_BUTTONS = 1;
    static constexpr int TAG_CONFIRM = 1000;
    static constexpr int TAG_CANCEL = 1001;
    // Ahead of every other handler, the popup's own included.
    static constexpr int MENU_TOUCH_PRIORITY = INT_MIN;

    MIMessageLayer() = default;

    using MIPopupLayer::init;
    virtual bool init(const std::string& text, MIMainLayer* owner, int mode, const std::string& text2,
                      engine::Ref* userObject, int tag);
    // Draws the box and appends its buttons (menu items) to `buttons`, first the confirm one.
    virtual bool initCustom(engine::Array* buttons, const std::string& text, MIMainLayer* owner, int mode,
                            const std::string& text2, engine::Ref* userObject, int tag);
    // After the answer has been delivered: closes the box.
    virtual void onPostMessageResult(int buttonTag);

    void menuCallback(engine::Ref* sender);

    int getMode() const { return mode_; }
    engine::Ref* getMessageUserObject() const { return userObject_.get(); }
    engine::Menu* getMenu() const { return menu_; }

    void cleanup() override;

private:
    int mode_ = MODE_ONE_BUTTON;
    // Held until the box is cleaned up, so an answer never carries a dangling object.
    engine::RefPtr<engine::Ref> userObject_;
    engine::Menu* menu_ = nullptr;  // a child
};
