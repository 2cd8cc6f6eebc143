/*
 * Shows the framework's layers at work: a main layer, a popup and a message box, drawn with flat
 * colour panels and text. startFrameworkDemo() installs DemoMI, whose createMessageLayer()
 * supplies the demo's box, and then makes DemoMainLayer the main layer. Both the main layer and
 * the popup name the main layer as the one to answer, so each result arrives in its
 * onMessageLayerResult() and ends as text in the status line.
 */
#include "FrameworkDemo.h"

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/text/LabelTTF.h"
#include "mi/MI.h"
#include "mi/MIMainLayer.h"
#include "mi/MIMessageLayer.h"
#include "mi/MIPopupLayer.h"
#include "mi/util/Utils.h"

namespace desktop {

namespace {

const engine::Color4B kBackground{24, 28, 40, 255};
const engine::Color4B kPopupPanel{70, 90, 130, 255};
const engine::Color4B kBoxPanel{230, 220, 190, 255};
const engine::Color4B kConfirm{60, 170, 90, 255};
const engine::Color4B kCancel{190, 70, 60, 255};
const engine::Color4B kPlain{110, 120, 150, 255};
constexpr int kQuestionTag = 1;

// A solid rectangle at a screen-fraction rectangle of `parent` (a colour layer sits by its
// corner, so the centre is moved back by half the size).
engine::LayerColor* panel(engine::Node* parent, float x, float y, float w, float h, engine::Color4B color, int z = 0)
{
    // The rectangle's origin is used as its centre here and in the helpers below. A centre of
    // (480, 320) with a size of 576 x 384 puts the corner at (192, 128).
    const engine::Rect r = Utils::Bounds2Rect(x, y, w, h, parent);
    engine::LayerColor* layer = engine::LayerColor::create(color, r.size.width, r.size.height);
    layer->setPosition(r.origin.x - r.size.width / 2, r.origin.y - r.size.height / 2);
    parent->addChild(layer, z);
    return layer;
}

// Text centred at (x, y) of `parent`, its size a fraction of the screen height.
engine::LabelTTF* label(engine::Node* parent, const std::string& text, float x, float y, float size,
                        engine::Color3B color, int z = 0)
{
    // A size of 0.04 on a window 640 high gives text of 25.6.
    const float pixels = size * engine::Director::shared().getWinSize().height;
    engine::LabelTTF* l = engine::LabelTTF::create(text, MI::sharedMI()->getFontName(), pixels);
    // The zero width and height are unused; the call only turns the fractions into a point.
    const engine::Rect at = Utils::Bounds2Rect(x, y, 0, 0, parent);
    l->setPosition(at.origin);
    l->setColor(color);
    parent->addChild(l, z);
    return l;
}

// A flat button of (w, h) fractions of `reference`, centred at (x, y), not yet in a menu.
engine::MenuItemSprite* button(const engine::Node* reference, const std::string& text, float x, float y, float w,
                               float h, engine::Color4B color, engine::MenuItem::Callback target = nullptr)
{
    const engine::Rect r = Utils::Bounds2Rect(x, y, w, h, reference);
    // The pressed look is the same colour at three quarters, rounded down: 60, 170, 90 becomes 45,
    // 127, 67. The products are computed as int, so they do not overflow a byte, and the casts
    // allow the narrowing in the braces.
    engine::Color4B pressed{static_cast<std::uint8_t>(color.r * 3 / 4), static_cast<std::uint8_t>(color.g * 3 / 4),
                            static_cast<std::uint8_t>(color.b * 3 / 4), 255};
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(engine::LayerColor::create(color, r.size.width, r.size.height),
                                       engine::LayerColor::create(pressed, r.size.width, r.size.height), nullptr,
                                       std::move(target));
    item->setPosition(r.origin);
    // The caption takes 45% of the button's height: h of 0.08 on a reference 640 high gives about
    // 23.
    const float pixels = h * 0.45f * reference->getContentSize().height;
    engine::LabelTTF* caption = engine::LabelTTF::create(text, MI::sharedMI()->getFontName(), pixels);
    // A child's position counts from the item's lower left corner, so half the size is its middle.
    caption->setPosition(r.size.width / 2, r.size.height / 2);
    item->addChild(caption, 1);
    return item;
}

// The demo's look for the message box: a light dimming sheet over everything, a panel, the text
// and the buttons for the mode.
class DemoMessageLayer : public MIMessageLayer {
public:
    bool initCustom(engine::Array* buttons, const std::string& text, MIMainLayer*, int mode, const std::string&,
                    engine::Ref*, int) override
    {
        // Panels and text share the layer's own z order, so the order of adding decides what lies
        // on top: sheet, panel, text.
        const int z = getZOrder();
        panel(this, 0.5f, 0.5f, 1.f, 1.f, {0, 0, 0, 70}, z);
        panel(this, 0.5f, 0.5f, 0.45f, 0.32f, kBoxPanel, z);
        label(this, text, 0.5f, 0.57f, 0.04f, {60, 50, 40}, z);
        // Buttons go into the caller's array and not into this layer, with neither callback nor
        // tag set here. Any mode other than the two handled adds none.
        if (mode == MODE_ONE_BUTTON) buttons->addObject(button(this, "OK", 0.5f, 0.42f, 0.12f, 0.08f, kConfirm));
        if (mode == MODE_TWO_BUTTONS) {
            buttons->addObject(button(this, "OK", 0.42f, 0.42f, 0.12f, 0.08f, kConfirm));
            buttons->addObject(button(this, "Cancel", 0.58f, 0.42f, 0.12f, 0.08f, kCancel));
        }
        return true;
    }
};

// A popup that can raise a message box over itself or close itself.
class DemoPopup : public MIPopupLayer {
public:
    static DemoPopup* create(MIMainLayer* owner)
    {
        // The new object starts with one reference. A failed init releases it; success passes it
        // to the autorelease pool, so the caller must add the popup to a parent to keep it.
        auto* popup = new DemoPopup(owner);
        if (!popup->initAsSubLayer(nullptr)) {
            popup->release();
            return nullptr;
        }
        return engine::autoreleased(popup);
    }

    bool init() override
    {
        if (!MIPopupLayer::init()) return false;
        panel(this, 0.5f, 0.5f, 1.f, 1.f, {0, 0, 0, 140});
        panel(this, 0.5f, 0.5f, 0.6f, 0.6f, kPopupPanel);
        label(this, "A popup over the main layer", 0.5f, 0.74f, 0.045f, {235, 240, 250});
        // The question is asked on behalf of owner_, so the main layer gets the answer. That
        // handler only reports the text; the popup stays until Close is pressed.
        engine::MenuItem* ask = button(this, "Ask", 0.4f, 0.3f, 0.14f, 0.08f, kPlain, [this](engine::Ref*) {
            MI::sharedMI()->showMessageLayer("Leave the popup open?", owner_, MIMessageLayer::MODE_TWO_BUTTONS, "",
                                             nullptr, kQuestionTag);
        });
        engine::MenuItem* close =
            button(this, "Close", 0.6f, 0.3f, 0.14f, 0.08f, kPlain, [this](engine::Ref*) { leave(nullptr); });
        // Above the popup's own panels, below the next popup.
        Utils::createMenu(this, MI::currentZOrder() + 99, {ask, close});
        return true;
    }

private:
    explicit DemoPopup(MIMainLayer* owner) : owner_(owner) {}
    MIMainLayer* owner_;  // the popup's parent
};

// The scene's base layer, which opens popups, asks questions and shows the answers.
class DemoMainLayer : public MIMainLayer {
public:
    bool init() override
    {
        if (!MIMainLayer::init()) return false;
        panel(this, 0.5f, 0.5f, 1.f, 1.f, kBackground);
        label(this, "Framework demo", 0.5f, 0.92f, 0.06f, {240, 220, 120});
        // Set before the first question below, because the answer is written into this label.
        status_ = label(this, "Answer the box, close the popup", 0.5f, 0.06f, 0.035f, {200, 205, 220});
        createMenu({button(this, "Popup", 0.2f, 0.8f, 0.16f, 0.09f, kPlain, [this](engine::Ref*) { openPopup(); }),
                    button(this, "Ask", 0.8f, 0.8f, 0.16f, 0.09f, kPlain, [this](engine::Ref*) { ask(); })});
        // Popup first and question second, so that the box opens over the popup.
        openPopup();
        ask();
        return true;
    }

    // Any button other than the confirm one is reported as Cancel. Confirming a question with tag
    // 1 shows "OK pressed on question 1"; the popup's question has the same tag, so the text does
    // not tell the two apart.
    int onMessageLayerResult(int buttonTag, int messageTag, engine::Ref*) override
    {
        const std::string text = std::string(buttonTag == MIMessageLayer::TAG_CONFIRM ? "OK" : "Cancel") +
                                 " pressed on question " + std::to_string(messageTag);
        engine::log("framework demo: %s", text.c_str());
        if (status_) status_->setString(text);
        return 1;
    }

private:
    void openPopup()
    {
        // create() returns null when the popup's init fails, and then nothing is added.
        if (DemoPopup* popup = DemoPopup::create(this)) addChild(popup);
    }
    void ask()
    {
        MI::sharedMI()->showMessageLayer("Keep the framework?", this, MIMessageLayer::MODE_TWO_BUTTONS, "", nullptr,
                                         kQuestionTag);
    }

    engine::LabelTTF* status_ = nullptr;  // a child
};

// The service object of the demo; it differs from MI only in the message box it creates.
class DemoMI : public MI {
public:
    // Returned fresh from new, neither initialised nor autoreleased.
    MIMessageLayer* createMessageLayer() override { return new DemoMessageLayer(); }
};

}  // namespace

void startFrameworkDemo()
{
    // Must come first: the labels and buttons ask MI::sharedMI() for the font name, so the service
    // object has to exist before a layer is built.
    MI::initStatic(new DemoMI());
    MI::sharedMI()->replaceMainLayer(new DemoMainLayer(), nullptr);
}

void finishFrameworkDemo()
{
    // The scenes go while the service object is still there, since their layers call into it.
    engine::Director::shared().reset();
    MI::finalizeStatic();
}

}  // namespace desktop
