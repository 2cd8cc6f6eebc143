/*
 * Builds a message box around buttons supplied by a subclass and turns a press into an answer for
 * the main layer. init creates the menu, lets initCustom fill a temporary array, then tags the
 * buttons and wires them to menuCallback. That method delivers the answer to the parent and
 * afterwards calls onPostMessageResult, which removes the box.
 */
#include "mi/MIMessageLayer.h"

#include "engine/base/Array.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "mi/MI.h"
#include "mi/MIMainLayer.h"

bool MIMessageLayer::init(const std::string& text, MIMainLayer* owner, int mode, const std::string& text2,
                          engine::Ref* userObject, int tag)
{
    if (!initAsSubLayer(nullptr)) return false;
    mode_ = mode;
    userObject_.reset(userObject);
    setTag(tag);

    menu_ = engine::Menu::create();
    menu_->setPosition(0.f, 0.f);
    menu_->setTouchPriority(MENU_TOUCH_PRIORITY);
    addChild(menu_, MI::currentZOrder() + 99);

    engine::RefPtr<engine::Array> buttons(engine::Array::create());
    if (!initCustom(buttons.get(), text, owner, mode, text2, userObject, tag)) return false;

    // Tags are assigned by position after initCustom, replacing any the subclass set: mode 1 gives
    // the first button 1000 and the second 1001, mode 0 tags just the first. In another mode the
    // buttons keep their own tags.
    if (mode == MODE_ONE_BUTTON || mode == MODE_TWO_BUTTONS) {
        if (auto* first = dynamic_cast<engine::Node*>(buttons->objectAtIndex(0))) first->setTag(TAG_CONFIRM);
    }
    if (mode == MODE_TWO_BUTTONS) {
        if (auto* second = dynamic_cast<engine::Node*>(buttons->objectAtIndex(1))) second->setTag(TAG_CANCEL);
    }
    for (engine::Ref* object : *buttons) {
        auto* item = dynamic_cast<engine::MenuItem*>(object);
        if (!item) continue;
        // Captures a plain pointer: a counted one would form a cycle from box to menu to item and
        // back.
        item->setTarget([this](engine::Ref* sender) { menuCallback(sender); });
        menu_->addChild(item);
    }
    return true;
}

bool MIMessageLayer::initCustom(engine::Array*, const std::string&, MIMainLayer*, int, const std::string&,
                                engine::Ref*, int)
{
    return true;
}

void MIMessageLayer::menuCallback(engine::Ref* sender)
{
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // The owner may close the box itself, or switch scenes, while it handles the answer.
    engine::RefPtr<MIMessageLayer> keepAlive(this);
    // A separate reference is needed because cleanup clears the member if the owner closes the box
    // while handling the answer.
    engine::RefPtr<engine::Ref> userObject = userObject_;
    const int buttonTag = button->getTag();
    // The answer goes to the actual parent, not to the owner given to init. Under any other kind
    // of parent no answer is sent, yet the box still closes.
    if (auto* owner = dynamic_cast<MIMainLayer*>(getParent())) {
        owner->onMessageLayerResult(buttonTag, getTag(), userObject.get());
    }
    onPostMessageResult(buttonTag);
}

void MIMessageLayer::onPostMessageResult(int)
{
    removeFromParentAndCleanup(true);
}

void MIMessageLayer::cleanup()
{
    userObject_ = nullptr;
    MIPopupLayer::cleanup();
}
