// The intro cut-scene: its timing, what input does before and after the prompt, the scrolling
// strips, the host's pointer and key guide, and its music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Profile.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "mi/MI.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MISprite.h"
#include "ui/CGLayer.h"
#include "ui/GameMenuLayer.h"
#include "ui/MoveNode.h"
#include "ui_menus/MenuFixture.h"

namespace {

// Runs the intro in a started game and counts frames, 60 to a second, to check when the panels and
// the prompt come. Tests start the game first, then set what the intro should find in the profile,
// and construct the scene last. One test drives strips by hand without the scene, so their
// positions can be checked to the half point. Tests that need another channel or a second run stop
// the game before starting it again.
class IntroTest : public menutest::MenuTest {
protected:
    static float firstCopyX(const CGLayer* intro, int strip)
    {
        // A missing strip gives a far-off position here and a speed of 0 from speedOf, so the
        // scrolling test fails on its non-zero speed check instead of crashing.
        const MoveNode* node = intro->getStrip(strip);
        return node && node->getFirstCopy() ? node->getFirstCopy()->getPositionX() : -1e9f;
    }
    static float speedOf(const CGLayer* intro, int strip)
    {
        const MoveNode* node = intro->getStrip(strip);
        return node ? node->getSpeed() : 0.f;
    }
};

TEST_F(IntroTest, TouchesAndTheBackKeyDoNothingUntilThePromptThenOneTouchEntersTheMenuWithTheGift)
{
    startGame();
    CGLayer* intro = show(new CGLayer());
    int frame = 0;
    // The limit of 1200 frames, or 20 s, ends the loop if the prompt never comes; it is expected
    // near frame 996.
    while (!intro->getCanContinue() && frame < 60 * 20) {
        frames(1);
        ++frame;
        if (frame == 5 * 60) {
            tap({480.f, 320.f});
            backKey();
        }
        // Frame 174 is 6 frames past the first 2.8 s, so the second panel has begun even if it
        // started a frame late, and the next index is 2.
        if (frame == static_cast<int>(2.9f * 60)) {
            EXPECT_EQ(intro->getNextPanel(), 2) << "2.8 s per panel";
        }
    }
    ASSERT_TRUE(intro->getCanContinue());
    // Five panels of 2.8 s and the last one's 2.6 s; each panel may start a frame late.
    EXPECT_NEAR(frame / 60.0, 16.6, 0.12);
    EXPECT_EQ(current(), intro) << "the earlier touch and key changed nothing";
    EXPECT_EQ(intro->getNextPanel(), CGLayer::kPanelCount);
    ASSERT_NE(intro->getPrompt(), nullptr);
    EXPECT_GT(intro->getPrompt()->numberOfRunningActions(), 0u) << "the prompt blinks";
    // The early tap must not have used up the first visit, since the gift checked below depends on
    // the menu still finding it.
    EXPECT_TRUE(Profile::sharedProfile()->getIsFirstEnter());

    tap({480.f, 320.f});
    // The second tap arrives before the switch has settled and must neither disturb it nor bring a
    // second gift.
    tap({480.f, 320.f});
    ASSERT_TRUE(settle());
    auto* hub = dynamic_cast<GameMenuLayer*>(current());
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->getFromStart());
    EXPECT_EQ(Profile::sharedProfile()->getTrueGold(), 2600) << "the first visit's gift";
    EXPECT_EQ(Profile::sharedProfile()->getTrueDiamond(), 15);
}

TEST_F(IntroTest, AStripWrapsACopyThatLeftItToExactlyTheOtherSide)
{
    startGame();
    for (const char* image : {"cg_fg_0.png", "cg_fg_1.png"}) engine::TextureCache::shared().addImage(image);
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    parent->setContentSize({960.f, 640.f});
    MoveNode* right = MoveNode::create(0.5f, "cg_fg_1.png", engine::Rect(0.5f, 0.2f, 1.f, 0.4f), parent.get(), 0);
    // One step moves the first copy from 480, half the parent's 960, to 480.5. The second lands on
    // -480, exactly 960 left of that starting point.
    right->update(1.f / 60.f);
    EXPECT_FLOAT_EQ(right->getSecondCopy()->getPositionX(), -480.f) << "its second copy, on the first frame";
    EXPECT_FLOAT_EQ(right->getFirstCopy()->getPositionX(), 480.5f);

    MoveNode* left = MoveNode::create(-0.5f, "cg_fg_0.png", engine::Rect(0.5f, 0.2f, 1.f, 0.4f), parent.get(), 0);
    // The first copy starts at 480 and leaves after 1920 steps of half a point.
    for (int step = 0; step < 1919; ++step) left->update(1.f / 60.f);
    // 1919 steps cover 959.5 points, so the copy is half a point short of -480. The next step
    // reaches it and puts the copy at 480 + 960 = 1440.
    EXPECT_FLOAT_EQ(left->getFirstCopy()->getPositionX(), -479.5f);
    left->update(1.f / 60.f);
    EXPECT_FLOAT_EQ(left->getFirstCopy()->getPositionX(), 1440.f);
    EXPECT_FLOAT_EQ(left->getSecondCopy()->getPositionX(), 480.f);
}

TEST_F(IntroTest, TheFourStripsScrollEveryFrame)
{
    startGame();
    CGLayer* intro = show(new CGLayer());
    std::vector<float> before;
    for (int i = 0; i < CGLayer::kStripCount; ++i) before.push_back(firstCopyX(intro, i));
    frames(10);
    for (int i = 0; i < CGLayer::kStripCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(speedOf(intro, i), 0.f);
        // Speed is in points per frame, not per second. The sum holds only while no first copy
        // wraps during these 10 frames.
        EXPECT_FLOAT_EQ(firstCopyX(intro, i) - before[i], 10.f * speedOf(intro, i));
    }
}

TEST_F(IntroTest, OnThePointerChannelsTheHostGetsItsKeyGuideOrItsArrow)
{
    struct Case {
        int channel;
        bool ready;
        std::vector<std::string> messages;
        bool guide;
    };
    // Channel 7 has the guide requested and still gets nothing, which shows that the request alone
    // is not enough.
    const Case cases[] = {
        {9, true, {"key_guide_showed"}, true},
        {10, false, {"show_arrow"}, false},
        {7, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        startGame(c.channel);
        Profile::sharedProfile()->setIsReadyShowKeyGuide(c.ready);
        // Cleared after the start, so the exact comparison below sees just what the intro sends.
        host.messages.clear();
        CGLayer* intro = show(new CGLayer());
        EXPECT_EQ(host.messages, c.messages);
        EXPECT_EQ(intro->getGuidePopupLayer() != nullptr, c.guide);
        if (c.guide) {
            EXPECT_FALSE(Profile::sharedProfile()->getIsReadyShowKeyGuide()) << "the request is used up";
        }
        stopGame();
    }
}

TEST_F(IntroTest, ItsMusicPlaysUnlessMusicIsMuted)
{
    startGame();
    show(new CGLayer());
    EXPECT_EQ(MI::s_backgroundMusicFile, "bg_music_1.mp3");
    stopGame();

    startGame();
    // Muting has to come before the intro is constructed and shown, as the check is on what it
    // plays when it opens.
    Profile::sharedProfile()->setMusicMute(true);
    show(new CGLayer());
    EXPECT_EQ(MI::s_backgroundMusicFile, "");
}

}  // namespace
