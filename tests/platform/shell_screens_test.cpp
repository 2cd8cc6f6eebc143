/*
 * Runs the game's popups over a temporary content directory and a live scene. The fixture
 * registers a GameMI as the service object, puts one owner layer on the director, and the popup
 * tests open a box or guide there and read its child nodes: dimming layer, sprites and buttons.
 * Answers come back to the owner, which stores them as strings to compare. The service object,
 * profile, director and engine caches are shared by the whole process, so teardown has to undo
 * them before the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Profile.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "mi/MI.h"
#include "mi/ui/MISprite.h"
#include "platform/ShellContent.h"
#include "platform/ShellTestSupport.h"
#include "ui/GameMI.h"
#include "ui/GuidePopupLayer.h"
#include "ui/TamoConnectingLayer.h"
#include "ui/TamoLoadingLayer.h"
#include "ui/TamoMessageLayer.h"

namespace {

// A scene that keeps the answers of its message boxes and counts the connecting popup's ticks.
class OwnerLayer : public TamoMainLayer {
public:
    // The key reads button/message/object, such as "1001/77/object" for button 1001 of box 77.
    // Only the presence of the user object is kept, not its value.
    int onMessageLayerResult(int buttonTag, int messageTag, engine::Ref* userObject) override
    {
        answers.push_back(std::to_string(buttonTag) + "/" + std::to_string(messageTag) + "/" +
                          (userObject ? "object" : "none"));
        return 1;
    }
    void updateTutorial() override { ++tutorialUpdates; }

    std::vector<std::string> answers;
    int tutorialUpdates = 0;
};

// The search path names the content directory before any scene is built, so images named without a
// folder are found there.
class ShellScreensTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(shelltest::writeShellContent(content_.path()));
        engine::FileUtils::shared().setSearchPaths({content_.path()});
        MI::initStatic(new GameMI());
        Profile::initStatic();
        owner_ = new OwnerLayer();
        owner_->init();
        director().runWithScene(owner_->createScene());
        // Drops the reference held since `new`; from here on the running scene keeps the layer
        // alive.
        owner_->release();
        frames(1);
    }
    // The director is reset first, so the scene and its popups go while the service object and the
    // profile still exist. The caches are emptied last; otherwise an image loaded by one test,
    // such as loading_status.png, would still be there for the next.
    void TearDown() override
    {
        director().reset();
        MI::finalizeStatic();
        Profile::finalizeStatic();
        ShellTest::TearDown();
        engine::ArmatureDataManager::shared().removeAll();
        engine::TextureCache::shared().removeAllTextures();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
    }

    // Looks at direct children only and returns the first match in child order, or null.
    // Subclasses of T match too, because the test is a dynamic_cast.
    template <typename T>
    T* childOf(engine::Node* node) const
    {
        for (engine::Node* child : node->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    // Gives the buttons in menu order, so index 0 is the confirm button. A null box or one without
    // a menu gives an empty list, which is what the modes without buttons expect.
    std::vector<engine::MenuItem*> buttonsOf(MIMessageLayer* box) const
    {
        std::vector<engine::MenuItem*> buttons;
        if (box && box->getMenu())
            for (engine::Node* child : box->getMenu()->getChildren())
                if (auto* item = dynamic_cast<engine::MenuItem*>(child)) buttons.push_back(item);
        return buttons;
    }

    testsupport::TempDirectory content_;
    // Not owned: valid until TearDown resets the director.
    OwnerLayer* owner_ = nullptr;
};

TEST_F(ShellScreensTest, TheServiceObjectMakesTheGamesScreens)
{
    MI* mi = MI::sharedMI();
    for (engine::Ref* made : std::vector<engine::Ref*>{mi->createLoadingLayer(), mi->createConnectingLayer(),
                                                       mi->createMessageLayer()}) {
        EXPECT_TRUE(dynamic_cast<TamoLoadingLayer*>(made) || dynamic_cast<TamoConnectingLayer*>(made) ||
                    dynamic_cast<TamoMessageLayer*>(made));
        // The create calls hand their reference to the caller, and no parent takes these layers,
        // so they are released here.
        made->release();
    }
    EXPECT_EQ(mi->getWritablePath(), engine::FileUtils::shared().getWritablePath());
}

TEST_F(ShellScreensTest, MessageBoxButtonsByMode)
{
    struct Case {
        int mode;
        std::vector<float> xs;  // button centres, fractions of the width
    };
    // Mode 0 has one centred button, mode 1 a pair placed evenly about the centre (0.5 - 0.135 and
    // 0.5 + 0.135, so 350.4 and 609.6 on a width of 960). The values on either side of that range,
    // 2 and -1, must give a box with no buttons.
    const Case cases[] = {{0, {0.5f}}, {1, {0.365f, 0.635f}}, {2, {}}, {-1, {}}};
    const engine::Size screen = owner_->getContentSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The tag differs by case (40, 41, 42 and 39), so the lookup below can find only the box
        // just opened.
        MI::sharedMI()->showMessageLayer("Sure?", owner_, c.mode, "", nullptr, 40 + c.mode);
        auto* box = dynamic_cast<TamoMessageLayer*>(owner_->getChildByTag(40 + c.mode));
        ASSERT_NE(box, nullptr);
        const std::vector<engine::MenuItem*> buttons = buttonsOf(box);
        ASSERT_EQ(buttons.size(), c.xs.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // Tags count up from TAG_CONFIRM from left to right, so the second button of mode 1
            // answers with 1001.
            EXPECT_EQ(buttons[i]->getTag(), MIMessageLayer::TAG_CONFIRM + static_cast<int>(i));
            EXPECT_NEAR(buttons[i]->getPositionX(), c.xs[i] * screen.width, 0.5f);
        }
        // The screen behind is dimmed.
        auto* dim = childOf<engine::LayerColor>(box);
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->getOpacity(), 70);
        box->removeFromParentAndCleanup(true);
    }
}

TEST_F(ShellScreensTest, AMessageBoxAnswersItsOwnerAndCloses)
{
    // The RefPtr keeps the payload alive for the whole test, whether or not the box holds a
    // reference of its own.
    engine::RefPtr<engine::String> payload(engine::String::create("payload"));
    MI::sharedMI()->showMessageLayer("Leave?", owner_, 1, "", payload.get(), 77);
    auto* box = dynamic_cast<TamoMessageLayer*>(owner_->getChildByTag(77));
    ASSERT_NE(box, nullptr);
    frames(1);
    buttonsOf(box)[1]->activate();
    // No frame has run since the tap, so the owner must have been called from inside activate().
    // Closing the box may wait for the next frame.
    EXPECT_EQ(owner_->answers, std::vector<std::string>{"1001/77/object"});
    frames(1);
    EXPECT_EQ(owner_->getChildByTag(77), nullptr) << "the box stayed open";
}

TEST_F(ShellScreensTest, ConnectingPopupBandSpinnerAndTimeout)
{
    // The spinner is not the popup's to load: the game has it in the cache already.
    engine::TextureCache::shared().addImage("loading_status.png");
    MI::sharedMI()->showConnectingLayer(owner_, nullptr, 5);
    auto* popup = dynamic_cast<TamoConnectingLayer*>(owner_->getConnectingLayer());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getNoTimeout()) << "a request without a protocol must not time out";
    const engine::Size screen = owner_->getContentSize();
    auto* band = childOf<engine::LayerColor>(popup);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->getOpacity(), 140);
    EXPECT_FLOAT_EQ(band->getContentSize().width, screen.width);
    // The band is centred vertically: it starts at 0.35 of the height and ends at 0.65, which is
    // 224 to 416 on a height of 640.
    EXPECT_FLOAT_EQ(band->getContentSize().height, 0.3f * screen.height);
    EXPECT_FLOAT_EQ(band->getPositionY(), 0.35f * screen.height);
    auto* spinner = childOf<MISprite>(popup);
    ASSERT_NE(spinner, nullptr);
    EXPECT_NEAR(spinner->getPositionY(), 0.545f * screen.height, 0.5f);
    frames(7);  // the rotation's first step is its start; six more steps make 0.1 s
    EXPECT_NEAR(spinner->getRotation(), 45.f, 0.5f);
    frames(6);
    // Twelve steps make 0.2 s, so a steady turn of 45 degrees per 0.1 s has reached 90.
    EXPECT_NEAR(spinner->getRotation(), 90.f, 0.5f);

    popup->onNetworkTick(1);
    EXPECT_EQ(owner_->tutorialUpdates, 1);
}

TEST_F(ShellScreensTest, TheKeyGuideKeepsItsPictureOnScreen)
{
    owner_->createGuidePopupLayer();
    GuidePopupLayer* guide = owner_->getGuidePopupLayer();
    ASSERT_NE(guide, nullptr);
    auto* picture = childOf<MISprite>(guide);
    ASSERT_NE(picture, nullptr);
    const engine::Size screen = owner_->getContentSize();
    // 800 x 400 at 0.85 of 960: 816 x 408 points, under 0.9 of the height.
    EXPECT_NEAR(picture->boundingBox().size.width, 0.85f * screen.width, 1.f);
    // The height limit would be 0.9 x 640 = 576, so the width decides the scale: 816 / 800 = 1.02,
    // and 400 x 1.02 = 408 keeps the picture's shape.
    EXPECT_NEAR(picture->boundingBox().size.height, 408.f, 1.f);
    auto* dim = childOf<engine::LayerColor>(guide);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 100);
}

TEST_F(ShellScreensTest, MutedSoundAndMusicStaySilent)
{
    Profile* profile = Profile::sharedProfile();
    profile->setSoundMute(true);
    // A muted sound returns -1 instead of the id of a playing one.
    EXPECT_EQ(MI::sharedMI()->playSound("music.wav", false), -1);

    engine::AudioEngine& audio = engine::AudioEngine::shared();
    MI::sharedMI()->playMusic("music.wav", true);
    // Whether music can be heard at all is measured, not assumed. The last check compares with
    // this value, so the test holds whether or not playback works where it runs.
    const bool audible = audio.isBackgroundMusicPlaying();
    profile->setMusicMute(true);
    MI::sharedMI()->playMusic("music.wav", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "music plays for a player who muted it";
    // A muted request must not leave its file name behind as the current music either.
    EXPECT_TRUE(MI::s_backgroundMusicFile.empty());
    profile->setMusicMute(false);
    MI::sharedMI()->playMusic("music.wav", true);
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), audible);
}

}  // namespace
