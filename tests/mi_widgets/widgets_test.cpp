// Where the widgets land: the rectangle rule for each create form, looked-up images, and what
// happens when an image or frame is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "WidgetFixture.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "mi/ui/MIArmature.h"
#include "mi/ui/MIIconText.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MIProgressTimer.h"
#include "mi/ui/MIProgressTimerEx.h"
#include "mi/ui/MIScale9Sprite.h"
#include "mi/ui/MIScrollBarSprite.h"
#include "mi/ui/MISprite.h"
#include "mi/util/MINumberToStringMode.h"

namespace {

using engine::Rect;
using engine::Vec2;
using mi_widgets_test::WidgetTest;

// Absolute slack, used for points and for scale factors alike. Boxes given as fractions such as
// 200 / 480 have no exact float value, so equality would be too strict.
constexpr float kTolerance = 1e-3f;

// Compares origin and size one number at a time, so a failure names the side that is off. Failures
// are reported at the lines in here and not at the caller's, which is why each call passes a
// label. A mismatch does not stop the test.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, kTolerance) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, kTolerance) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance) << what;
}

// Fills the caches with the images the tests name. The expected scales and widths below are worked
// out from these sizes, so changing one here changes results in several tests.
class WidgetLayoutTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        image("bar.png", 40, 20);
        image("icon.png", 20, 40);
        image("pressed.png", 10, 10);
        image("sheet.png", 64, 64);
        // Both frames are cut from "sheet.png", side by side: the star takes x 0..32, the moon x
        // 32..48. Their sizes, not the sheet's 64 x 64, decide how far a widget stretches them.
        frame("star.png", "sheet.png", Rect(0, 0, 32, 16));
        frame("moon.png", "sheet.png", Rect(32, 0, 16, 16));
    }
};

// --- sprites --------------------------------------------------------------------------------

TEST_F(WidgetLayoutTest, SpritesAreStretchedToCoverTheirRectangle)
{
    // (0.25, 0.5, 0.5, 0.25) of 480 x 320: centred at (120, 160), 240 x 80.
    const Rect rect(0.25f, 0.5f, 0.5f, 0.25f);
    engine::Texture2D* texture = engine::TextureCache::shared().textureForKey("bar.png");
    engine::SpriteFrame* star = engine::SpriteFrameCache::shared().spriteFrameByName("star.png");
    // The same rectangle goes through each of the four create forms, by file name, texture, frame
    // and frame name, so that one loop can hold them to one result. The first two show the 40 x 20
    // bar, the last two the 32 x 16 star.
    MISprite* sprites[] = {
        MISprite::create("bar.png", rect, root, 3, true),
        MISprite::createWithTexture(texture, rect, root, 3, true),
        MISprite::createWithSpriteFrame(star, rect, root, 3, true),
        MISprite::createWithSpriteFrameName("star.png", rect, root, 3, true),
    };
    for (MISprite* sprite : sprites) {
        // Fatal, because the checks after it dereference the pointer.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getParent(), root);
        EXPECT_EQ(sprite->getZOrder(), 3);
        expectRect(sprite->boundingBox(), Rect(0, 120, 240, 80), "sprite");
    }
    // The scale is the target size over the image size, separately per axis: 240 / 40 = 6 and 80 /
    // 20 = 4 for the bar, 240 / 32 = 7.5 and 80 / 16 = 5 for the star. The image's proportions are
    // not kept.
    EXPECT_NEAR(sprites[0]->getScaleX(), 6.f, kTolerance);
    EXPECT_NEAR(sprites[0]->getScaleY(), 4.f, kTolerance);
    EXPECT_NEAR(sprites[3]->getScaleX(), 7.5f, kTolerance);
    EXPECT_NEAR(sprites[3]->getScaleY(), 5.f, kTolerance);
}

TEST_F(WidgetLayoutTest, ASpriteNotAddedIsStillPlacedInItsReferenceParent)
{
    // The panel is the reference only: fractions are taken of its 100 x 50 and not of the screen,
    // so a full-size rectangle gives (0, 0, 100, 50). The false at the end of create() keeps the
    // sprite out of the panel's children.
    engine::Node* panel = engine::Node::create();
    panel->setContentSize({100, 50});
    MISprite* sprite = MISprite::create("bar.png", Rect(0.5f, 0.5f, 1.f, 1.f), panel, 0, false);
    EXPECT_EQ(sprite->getParent(), nullptr);
    expectRect(sprite->boundingBox(), Rect(0, 0, 100, 50), "relative to the panel");
}

TEST_F(WidgetLayoutTest, ImagesComeFromTheCachesAndAreNeverLoaded)
{
    // A file on disk that nobody loaded stays unloaded: the sprite is empty and says so.
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("on_disk.png"), 8, 8, {0, 255, 0, 255}));
    // Starts after the file is written, so the log holds what create() reports. A missing texture
    // still yields a sprite, not null, and callers can go on using the result.
    engine::ScopedLogCapture log;
    MISprite* sprite = MISprite::create("on_disk.png", Rect(0.5f, 0.5f, 0.1f, 0.1f), root, 0, true);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    // The lookup must not have loaded the file as a side effect either.
    EXPECT_EQ(engine::TextureCache::shared().textureForKey("on_disk.png"), nullptr);
    EXPECT_TRUE(log.contains("on_disk.png"));

    // Emptied so that the next checks cannot be met by a message from the first sprite.
    log.clear();
    MISprite* noFrame = MISprite::createWithSpriteFrameName("nope.png", Rect(0.5f, 0.5f, 0.1f, 0.1f), root, 0, true);
    ASSERT_NE(noFrame, nullptr);
    EXPECT_TRUE(log.contains("Assert failed: Invalid spriteFrameName: nope.png"));
    EXPECT_TRUE(log.contains("Classes/mi/ui/MISprite.cpp function:"));
    // Both sprites without an image are still children of root here, so running frames checks that
    // they do no harm in the scene.
    frames(2);
}

TEST_F(WidgetLayoutTest, NineSliceSpritesTakeTheRectangleAsTheirSizeUnscaled)
{
    // On the 40 x 20 bar these insets leave a border of 5 points on each side around a 30 x 10
    // centre.
    const Rect caps(5, 5, 30, 10);
    MIScale9Sprite* frameBox = MIScale9Sprite::create("bar.png", Rect(0.5f, 0.25f, 0.5f, 0.5f), caps, root, 4, true);
    MIScale9Sprite* fromFrame =
        MIScale9Sprite::createWithSpriteFrameName("star.png", Rect(0.5f, 0.25f, 0.5f, 0.5f), caps, root, 4, false);
    for (MIScale9Sprite* sprite : {frameBox, fromFrame}) {
        ASSERT_NE(sprite, nullptr);
        // Unlike MISprite, which reaches its size through scale, the size goes into the content
        // size: 0.5 of 480 is 240 and 0.5 of 320 is 160. A scale other than 1 would stretch the
        // borders too.
        EXPECT_NEAR(sprite->getScaleX(), 1.f, kTolerance);
        EXPECT_NEAR(sprite->getContentSize().width, 240.f, kTolerance);
        EXPECT_NEAR(sprite->getContentSize().height, 160.f, kTolerance);
        expectRect(sprite->boundingBox(), Rect(120, 0, 240, 160), "nine-slice");
        EXPECT_EQ(sprite->getCapInsets(), caps);
    }
    EXPECT_EQ(frameBox->getParent(), root);
    EXPECT_EQ(fromFrame->getParent(), nullptr);
    // Resizing leaves the original size alone: it is still the image's width of 40, not 240.
    EXPECT_NEAR(frameBox->getOriginalSize().width, 40.f, kTolerance);
}

TEST_F(WidgetLayoutTest, ProgressTimersWrapASpriteOfTheImage)
{
    // The box is 0.25 x 480 = 120 by 0.125 x 320 = 40, centred at (240, 160), so its corner is at
    // (180, 140). The order of the depth and parent arguments differs from MISprite::create: depth
    // comes first here.
    MIProgressTimer* bar = MIProgressTimer::create("bar.png", Rect(0.5f, 0.5f, 0.25f, 0.125f), 2, root,
                                                   engine::ProgressTimerType::Bar, Vec2(1, 0), Vec2(0, 0.5f), true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getType(), engine::ProgressTimerType::Bar);
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 0.5f));
    expectRect(bar->boundingBox(), Rect(180, 140, 120, 40), "bar");
    EXPECT_EQ(bar->getZOrder(), 2);
    // Opacity set on the timer has to reach the wrapped sprite.
    bar->setOpacity(100);
    EXPECT_EQ(bar->getSprite()->getOpacity(), 100);

    MIProgressTimer* radial = MIProgressTimer::createWithSpriteFrameName(
        "moon.png", Rect(0.5f, 0.5f, 0.1f, 0.1f), 0, root, engine::ProgressTimerType::Radial, Vec2(1, 1),
        Vec2(0.5f, 0.5f), false);
    // The frame form follows the same rule: 48 x 32 around (240, 160) begins at (216, 144).
    // Passing false leaves it without a parent, yet it is placed all the same.
    ASSERT_NE(radial, nullptr);
    EXPECT_EQ(radial->getParent(), nullptr);
    expectRect(radial->boundingBox(), Rect(216, 144, 48, 32), "radial");
}

// --- menu items -----------------------------------------------------------------------------

TEST_F(WidgetLayoutTest, ImageButtonsAreAsLargeAsTheNormalImageAndStretchThePressedOne)
{
    int presses = 0;
    MIMenuItemImage* item = MIMenuItemImage::create("bar.png", "pressed.png", Rect(0.5f, 0.5f, 0.25f, 0.25f), root,
                                                    [&presses](engine::Ref*) { ++presses; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getParent(), nullptr) << "buttons go into menus, not into the reference parent";
    // The content size stays that of the normal image, and the item itself is scaled to fill its
    // box: 120 / 40 = 3 across and 80 / 20 = 4 up.
    EXPECT_NEAR(item->getContentSize().width, 40.f, kTolerance);
    EXPECT_NEAR(item->getContentSize().height, 20.f, kTolerance);
    expectRect(item->boundingBox(), Rect(180, 120, 120, 80), "button");
    // Both images cover the item exactly, centred on it.
    for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // Measured in the item's own unscaled space. The 10 x 10 pressed image must be stretched
        // to 40 x 20 there, or the button would change size when pressed.
        expectRect(image->boundingBox(), Rect(0, 0, 40, 20), "image in the item");
    }
    // This create form takes two image names, so there is no image for the disabled state.
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    // Pressing swaps which of the two images is visible.
    item->selected();
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->unselected();
    // The count is read after selected(), unselected() and activate() have all run, so a total of
    // 1 also proves that pressing and releasing alone do not fire the callback.
    item->activate();
    EXPECT_EQ(presses, 1);
}

// Target for the member-function form of the callback. It counts the calls and keeps the last
// sender, so a test can tell both that the callback ran and which item passed itself in.
struct Receiver : engine::Ref {
    void buttonPressClickCallback(engine::Ref* sender)
    {
        ++presses;
        last = sender;
    }
    int presses = 0;
    // A plain pointer for comparison; it holds no reference to the sender.
    engine::Ref* last = nullptr;
};

TEST_F(WidgetLayoutTest, ImageButtonsFromFramesCallAMemberFunction)
{
    // Lives on the stack, so activate() may only be called on the item while this function is
    // running.
    Receiver receiver;
    MIMenuItemImage* item = MIMenuItemImage::createWithSpriteFrameName(
        "star.png", "moon.png", Rect(0.5f, 0.5f, 0.2f, 0.1f), root, &receiver, &Receiver::buttonPressClickCallback);
    ASSERT_NE(item, nullptr);
    // The size comes from the star's frame, 32 x 16. The moon is 16 x 16 and is widened to match,
    // as the pressed image check shows.
    EXPECT_NEAR(item->getContentSize().width, 32.f, kTolerance);
    EXPECT_NEAR(item->getContentSize().height, 16.f, kTolerance);
    expectRect(item->boundingBox(), Rect(192, 144, 96, 32), "button");
    expectRect(item->getSelectedImage()->boundingBox(), Rect(0, 0, 32, 16), "pressed image");
    item->activate();
    EXPECT_EQ(receiver.presses, 1);
    EXPECT_EQ(receiver.last, item);

    // Either image may be left out.
    MIMenuItemImage* bare = MIMenuItemImage::create("", "pressed.png", Rect(0.5f, 0.5f, 0.1f, 0.1f), root, nullptr);
    // An empty name gives no normal image, but still an item. Its callback is null as well, so
    // activate() has to return quietly.
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getNormalImage(), nullptr);
    bare->activate();
}

// --- skeletal animations --------------------------------------------------------------------

TEST_F(WidgetLayoutTest, ArmaturesArePlacedByAPointAndScaledUniformly)
{
    // The smallest skeleton these checks need: one bone, "body", that displays the star frame
    // registered in SetUp, and an animation entry without movements.
    std::ofstream(dir.file("hero.ExportJson")) << R"({ "content_scale": 1.0,
      "armature_data": [ { "name": "hero", "bone_data": [
        { "name": "body", "parent": "", "dI": 0, "x": 0, "y": 0, "z": 0, "cX": 1, "cY": 1, "kX": 0, "kY": 0,
          "display_data": [ { "name": "star.png", "displayType": 0,
                              "skin_data": [ { "x": 0, "y": 0, "cX": 1, "cY": 1, "kX": 0, "kY": 0 } ] } ] } ] } ],
      "animation_data": [ { "name": "hero", "mov_data": [] } ],
      "texture_data": [], "config_file_path": [], "config_png_path": [] })";
    // Has to succeed before create(), which finds the skeleton by the name "hero" and not by its
    // file. Fatal, since the checks on the armature mean nothing without it.
    ASSERT_TRUE(engine::ArmatureDataManager::shared().addArmatureFileInfo("sheet.png", "", "hero.ExportJson"));
    // Only a point is given, no size: (0.25 x 480, 0.75 x 320) is (120, 240), and the single
    // factor 0.5 is used for both axes.
    MIArmature* hero = MIArmature::create("hero", Vec2(0.25f, 0.75f), root, 6, 0.5f, true);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getParent(), root);
    EXPECT_EQ(hero->getZOrder(), 6);
    EXPECT_EQ(hero->getPosition(), Vec2(120, 240));
    EXPECT_FLOAT_EQ(hero->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(hero->getScaleY(), 0.5f);

    engine::ScopedLogCapture log;
    // An unknown name gives null, unlike a sprite with a missing image. Although true asks for it
    // to be added, root keeps just the one child from before.
    EXPECT_EQ(MIArmature::create("nobody", Vec2(0.5f, 0.5f), root, 0, 1.f, true), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

// --- icon and text --------------------------------------------------------------------------

TEST_F(WidgetLayoutTest, IconTextPutsTheIconAtTheLeftAndTheTextRightAligned)
{
    // Box (0.5, 0.5, 0.5, 0.125): 240 x 40 centred at (240, 160). "icon.png" is 20 x 40, so at the
    // box's full height the icon is 20 points wide.
    MIIconText* widget =
        MIIconText::create("icon.png", "Gold", Rect(0.5f, 0.5f, 0.5f, 0.125f), 0.0625f, root, 5, 0, true);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->getParent(), root);
    expectRect(widget->boundingBox(), Rect(120, 140, 240, 40), "widget");
    ASSERT_NE(widget->getIcon(), nullptr);
    // The icon's box is in the widget's own space, so its left edge is 0 and not 120. Its width
    // follows the image's proportions: 40 x 20 / 40 = 20.
    expectRect(widget->getIcon()->boundingBox(), Rect(0, 0, 20, 40), "icon");
    EXPECT_EQ(widget->getIcon()->getZOrder(), 5);

    MILabelTTF* label = widget->getLabelTTF();
    ASSERT_NE(label, nullptr);
    // Label type 0 makes a TTF label, and the atlas getter then returns null. Code that handles
    // both kinds must check which getter gives a label.
    EXPECT_EQ(widget->getLabelAtlas(), nullptr);
    EXPECT_EQ(label->getString(), "Gold");
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Right);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Center);
    // The label spans the whole widget, icon area included; it is the right alignment that moves
    // the text to the far side. A long text can therefore reach the icon.
    EXPECT_NEAR(label->getDimensions().width, 240.f, kTolerance);
    EXPECT_NEAR(label->getDimensions().height, 40.f, kTolerance);
    // The text height (0.0625 of the parent: 20 points) in screen heights, back to pixels.
    EXPECT_NEAR(label->getFontSize(), 20.f, kTolerance);

    // The label pointer fetched earlier is read again here: changing the text updates the same
    // label and does not make a new one.
    widget->setLabelText("Diamonds");
    EXPECT_EQ(label->getString(), "Diamonds");
}

TEST_F(WidgetLayoutTest, IconNumberWithAtlasDigits)
{
    image("num.png", 130, 20);
    // The digit image is set once for the class, so it must be in place before a widget with label
    // type 1 is created.
    MILabelAtlas::initStatic("num.png", 10, 20, '0');
    MIIconText* widget = MIIconText::create("icon.png", 250, Rect(0.5f, 0.5f, 0.5f, 0.125f), 0.0625f, root, 0,
                                            MINumberToStringModeCount, 1, false);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->getParent(), nullptr);
    MILabelAtlas* label = widget->getLabelAtlas();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "250");
    // Half the widget's height, flush right.
    EXPECT_NEAR(label->boundingBox().size.height, 20.f, kTolerance);
    // In the widget's space the right edge is its width, 240, and the middle is half of its height
    // of 40. The text height of 0.0625 x 320 gives the 20 points checked above.
    EXPECT_NEAR(label->boundingBox().getMaxX(), 240.f, kTolerance);
    EXPECT_NEAR(label->boundingBox().getMidY(), 20.f, kTolerance);
    widget->setLabelNumber(1234);
    EXPECT_EQ(widget->getLabelNum(), 1234);
    EXPECT_EQ(label->getString(), "1234");
    // A fourth digit widens the label, so it has to be placed again to keep its right edge at 240;
    // otherwise it would run out of the widget.
    EXPECT_NEAR(label->boundingBox().getMaxX(), 240.f, kTolerance);

    // Without a text height the label fills the widget's height.
    MIIconText* tall =
        MIIconText::create("icon.png", 7, Rect(0.5f, 0.5f, 0.5f, 0.125f), root, 0, MINumberToStringModeCount, 1, true);
    EXPECT_NEAR(tall->getLabelAtlas()->boundingBox().size.height, 40.f, kTolerance);
}

TEST_F(WidgetLayoutTest, IconTextIconsChangeByImageOrFrame)
{
    // No text height is passed in this form. The two zeros are the depth and the label type, which
    // here gives a TTF label.
    MIIconText* widget = MIIconText::createWithSpriteFrameName("star.png", "x", Rect(0.5f, 0.5f, 0.5f, 0.125f), root,
                                                               0, 0, true);
    ASSERT_NE(widget->getIcon(), nullptr);
    // "star.png" is 32 x 16: 80 points wide at 40 high.
    expectRect(widget->getIcon()->boundingBox(), Rect(0, 0, 80, 40), "frame icon");

    widget->setImageName("icon.png");
    // A new image is fitted to the height again: 40 x 20 / 40 makes it 20 wide, where the star was
    // 80.
    expectRect(widget->getIcon()->boundingBox(), Rect(0, 0, 20, 40), "new icon");
    EXPECT_EQ(widget->getIcon()->getParent(), widget);
    // The two children are the icon and the label. A third would mean that the old icon had been
    // left behind.
    EXPECT_EQ(widget->getChildrenCount(), 2u) << "the old icon is gone";

    // Taken before the frame change: it is 1, from 20 points over the 20-pixel width of
    // "icon.png". setSpriteFrameName() only swaps the picture and keeps this scale, so the 16 x 16
    // moon is not enlarged to the widget's height of 40.
    const float scaleX = widget->getIcon()->getScaleX();
    widget->setSpriteFrameName("moon.png");
    EXPECT_TRUE(widget->getIcon()->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName("moon.png")));
    EXPECT_FLOAT_EQ(widget->getIcon()->getScaleX(), scaleX) << "not laid out again";

    engine::ScopedLogCapture log;
    widget->setImageName("absent.png");
    EXPECT_TRUE(log.contains("Assert failed: pTexture is NULL"));
    widget->setSpriteFrameName("absent.png");
    EXPECT_TRUE(log.contains("Assert failed: SpriteFrame is NULL"));
    // Checked after both failed calls: each logs its message and leaves the icon that was there.
    EXPECT_TRUE(widget->getIcon()->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName("moon.png")));
}

TEST_F(WidgetLayoutTest, IconTextWithAnotherLabelTypeHasNoLabel)
{
    // The 7 is the label type; 0 and 1 are the ones that give a label in the tests above. With any
    // such value the widget holds its icon alone, so users of the label getters must expect null.
    MIIconText* widget = MIIconText::create("icon.png", "x", Rect(0.5f, 0.5f, 0.5f, 0.125f), root, 0, 7, true);
    EXPECT_EQ(widget->getLabel(), nullptr);
    EXPECT_EQ(widget->getLabelTTF(), nullptr);
    EXPECT_EQ(widget->getLabelAtlas(), nullptr);
    widget->setLabelText("y");
    widget->setLabelNumber(3);
    // The number set just before is not remembered without a label to show it, so 0 comes back and
    // not 3.
    EXPECT_EQ(widget->getLabelNum(), 0);
    EXPECT_EQ(widget->getChildrenCount(), 1u);
}

// --- two-ended bar --------------------------------------------------------------------------

TEST_F(WidgetLayoutTest, TwoEndedBarCoversItsShareWithBothEndsOfTheImage)
{
    // Box 200 x 20 at (240, 160); image 40 x 20.
    MIProgressTimerEx* bar =
        MIProgressTimerEx::create("bar.png", Rect(0.5f, 0.5f, 200.f / kWidth, 20.f / kHeight), 3, root, true, true);
    ASSERT_NE(bar, nullptr);
    expectRect(bar->boundingBox(), Rect(140, 150, 200, 20), "bar");
    EXPECT_EQ(bar->getChildrenCount(), 0u) << "nothing before the first percentage";
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0.f);

    struct Case {
        float percent;
        float strip;  // image points taken from each end
        Rect first;
        Rect second;
    };
    // Each piece takes percent / 100 of half the image and covers the same share of half the box:
    // at 25, 20 x 0.25 = 5 image points over 100 x 0.25 = 25 box points. The last case is smaller
    // than the one before it, so shrinking is covered too.
    const Case cases[] = {
        {50.f, 10.f, Rect(0, 0, 50, 20), Rect(50, 0, 50, 20)},
        {100.f, 20.f, Rect(0, 0, 100, 20), Rect(100, 0, 100, 20)},
        {25.f, 5.f, Rect(0, 0, 25, 20), Rect(25, 0, 25, 20)},
    };
    for (const Case& c : cases) {
        bar->setPercentage(c.percent);
        EXPECT_FLOAT_EQ(bar->getPercentage(), c.percent);
        // Still two after each change: the pieces must not pile up as the percentage moves.
        EXPECT_EQ(bar->getChildrenCount(), 2u);
        MISprite* first = bar->getFirstPiece();
        MISprite* second = bar->getSecondPiece();
        ASSERT_TRUE(first && second);
        expectRect(first->getTextureRect(), Rect(0, 0, c.strip, 20), "left end");
        // The second strip is counted back from the image's right edge: at 50 it starts at 40 - 10
        // = 30.
        expectRect(second->getTextureRect(), Rect(40 - c.strip, 0, c.strip, 20), "right end");
        expectRect(first->boundingBox(), c.first, "first piece");
        expectRect(second->boundingBox(), c.second, "second piece");
        EXPECT_EQ(first->getZOrder(), 3);
    }

    // At zero the pieces are hidden but stay available through their getters.
    bar->setPercentage(0.f);
    EXPECT_FALSE(bar->getFirstPiece()->isVisible());
    EXPECT_FALSE(bar->getSecondPiece()->isVisible());
    bar->setPercentage(150.f);
    // The value is kept as given and only the drawing is limited, so getPercentage() can return
    // more than 100. The call also follows a zero, so the pieces have to be drawn again from their
    // hidden state.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 150.f);
    expectRect(bar->getFirstPiece()->boundingBox(), Rect(0, 0, 100, 20), "drawn as full");
}

TEST_F(WidgetLayoutTest, VerticalTwoEndedBarGrowsUpwards)
{
    // Box 20 x 200; image 40 x 20 (pieces from its top and bottom rows).
    MIProgressTimerEx* bar =
        MIProgressTimerEx::create("bar.png", Rect(0.5f, 0.5f, 20.f / kWidth, 200.f / kHeight), 0, root, false, true);
    // Half of the 20 image rows is 10, and half of that is 5 rows per piece, each stretched to 50
    // points. The filled part is 100 of 200 points, counted from the bottom of the box.
    bar->setPercentage(50.f);
    expectRect(bar->getFirstPiece()->getTextureRect(), Rect(0, 0, 40, 5), "top strip");
    expectRect(bar->getSecondPiece()->getTextureRect(), Rect(0, 15, 40, 5), "bottom strip");
    expectRect(bar->getFirstPiece()->boundingBox(), Rect(0, 0, 20, 50), "first piece");
    expectRect(bar->getSecondPiece()->boundingBox(), Rect(0, 50, 20, 50), "second piece");
}

// --- scroll bar -----------------------------------------------------------------------------

TEST_F(WidgetLayoutTest, ScrollBarThumbIsTheVisibleShareAndFollowsTheOffset)
{
    image("scroll.png", 160, 6);
    // 200 x 10 points centred at (240, 160).
    MIScrollBarSprite* bar = MIScrollBarSprite::create("scroll.png", Rect(0.5f, 0.5f, 200.f / kWidth, 10.f / kHeight),
                                                       200.f, 800.f, root, true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), root);
    EXPECT_TRUE(bar->isVisible());
    ASSERT_NE(bar->getThumb(), nullptr);
    // A quarter of the bar, at its far end at first.
    expectRect(bar->getThumb()->boundingBox(), Rect(150, 0, 50, 10), "thumb");
    // For the 160 x 6 image these insets keep 5 columns on the left, 6 on the right, 2 rows on one
    // side and 3 on the other out of the stretched centre.
    EXPECT_EQ(bar->getThumb()->getCapInsets(), Rect(5, 2, 149, 1));
    EXPECT_NEAR(bar->getTravel(), 150.f, kTolerance);

    struct Case {
        float offset;
        float left;
    };
    // The offset is a fraction of the travel: 0.5 x 150 = 75. Values outside 0..1 are limited to
    // the ends, so -3 gives 0 and 4 gives 150. The y part of 0.9 must have no effect on a
    // horizontal bar.
    for (const Case& c : {Case{0.f, 0.f}, Case{0.5f, 75.f}, Case{1.f, 150.f}, Case{-3.f, 0.f}, Case{4.f, 150.f}}) {
        bar->scroll(Vec2(c.offset, 0.9f));
        EXPECT_NEAR(bar->getThumb()->boundingBox().getMinX(), c.left, kTolerance) << c.offset;
        EXPECT_NEAR(bar->getThumb()->boundingBox().getMidY(), 5.f, kTolerance) << "the other axis stays";
    }

    // Content that just fits needs no bar, so equal lengths hide it. The next refresh has to bring
    // it back, with a thumb of 200 x 100 / 1000 = 20.
    bar->refresh(800.f, 800.f);
    EXPECT_FALSE(bar->isVisible());
    bar->refresh(100.f, 1000.f);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_NEAR(bar->getThumb()->getContentSize().width, 20.f, kTolerance);
    // Refreshing resizes the thumb or replaces it, but never leaves a second one.
    EXPECT_EQ(bar->getChildrenCount(), 1u);
}

TEST_F(WidgetLayoutTest, VerticalScrollBarStartsAtTheTop)
{
    image("vscroll.png", 14, 192);
    MIScrollBarSprite* bar = MIScrollBarSprite::create("vscroll.png", Rect(0.5f, 0.5f, 10.f / kWidth, 200.f / kHeight),
                                                       100.f, 200.f, root, false);
    // Half of the content is visible, so the thumb is 100 of 200 points, and starting at y 100
    // puts it against the top end. That is the same far end, offset 1, where the horizontal bar
    // starts.
    expectRect(bar->getThumb()->boundingBox(), Rect(0, 100, 10, 100), "thumb");
    EXPECT_EQ(bar->getThumb()->getCapInsets(), Rect(3, 3, 7, 185));
    // Now y is the part that counts: 0 takes the thumb to the bottom, while the x of 1 is ignored.
    bar->scroll(Vec2(1.f, 0.f));
    EXPECT_NEAR(bar->getThumb()->boundingBox().getMinY(), 0.f, kTolerance);
    EXPECT_FALSE(bar->getHorizontal());
}

}  // namespace
