/*
 * Builds the contents of the message box on top of the base class: a dimming layer, a panel, a
 * frame with the text, and the buttons that suit the mode. The constructor declares the images
 * that initCustom later measures, so their sizes are known by then. Finished buttons are not added
 * to the layer here but handed back through the caller's array.
 */
#include "ui/TamoMessageLayer.h"

#include "engine/base/Array.h"
#include "engine/scene/LayerColor.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"

namespace {

constexpr const char* kBackground = "message_layer_bg.png";
constexpr const char* kFrame = "message_layer_frame.png";
constexpr const char* kSureNormal = "menu_sure_normal.png";
constexpr const char* kSureSelected = "menu_sure_selected.png";
constexpr const char* kCancelNormal = "menu_cancle_normal.png";
constexpr const char* kCancelSelected = "menu_cancle_selected.png";

}  // namespace

TamoMessageLayer::TamoMessageLayer()
{
    setTag(DEFAULT_TAG);
    for (const char* image : {kBackground, kFrame, kCancelNormal, kCancelSelected, kSureNormal, kSureSelected})
        addUsedImageName(image, true);
}

bool TamoMessageLayer::initCustom(engine::Array* buttons, const std::string& text, MIMainLayer* owner, int mode,
                                  const std::string& text2, engine::Ref* userObject, int tag)
{
    MIMessageLayer::initCustom(buttons, text, owner, mode, text2, userObject, tag);
    const int z = getZOrder();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 70));
    dim->setPosition(0.f, 0.f);
    addChild(dim, z);

    const float b = Utils::getRatioHeight(kBackground, 0.45f, this);
    const float f = Utils::getRatioHeight(kFrame, 0.405f, this);
    const float k = Utils::getRatioHeight(kSureNormal, 0.135f, this);
    // The margin is a tenth of the panel's height. With b = 0.6, f = 0.3 and k = 0.1 it is 0.06:
    // the frame's centre yf is 0.59, its top 0.06 below the panel's, and the button centre yb is
    // 0.28, leaving half a margin beneath.
    const float m = 0.1f * b;
    MISprite::create(kBackground, engine::Rect(0.5f, 0.5f, 0.45f, b), this, z, true);
    const float yf = 0.5f + b / 2.f - m - f / 2.f;
    MISprite::create(kFrame, engine::Rect(0.5f, yf, 0.405f, f), this, z, true);
    MILabelTTF* label = MILabelTTF::create(text, 0.04f, engine::Rect(0.5f, yf, 0.324f, 0.8f * f), z, this, true, 1, 1);
    label->setColor(engine::Color3B(255, 238, 198));

    const float yb = 0.5f - b / 2.f + m / 2.f + k / 2.f;
    // Without an array the box still counts as built, just with no buttons.
    if (!buttons) return true;
    if (mode == MODE_ONE_BUTTON) {
        buttons->addObject(MIMenuItemImage::create(kSureNormal, kSureSelected, engine::Rect(0.5f, yb, 0.135f, k), this, nullptr));
    } else if (mode == MODE_TWO_BUTTONS) {
        // The sure button goes in first and cancel second, so their order in the array is fixed.
        // Their centres lie 0.135 either side of the middle, which leaves a gap one button wide.
        buttons->addObject(
            MIMenuItemImage::create(kSureNormal, kSureSelected, engine::Rect(0.365f, yb, 0.135f, k), this, nullptr));
        buttons->addObject(
            MIMenuItemImage::create(kCancelNormal, kCancelSelected, engine::Rect(0.635f, yb, 0.135f, k), this, nullptr));
    }
    return true;
}

void TamoMessageLayer::onPostMessageResult(int buttonTag)
{
    MIMessageLayer::onPostMessageResult(buttonTag);
}
