/*
 * Drives a TutorialLayer over a running battle and checks which hands, zooming keys, bars and hint
 * pictures it shows for a given aim and turret colour. The fixture loads its own levels, starts
 * the battle and keeps it in battle_, which the guide, turret and key helpers dereference, so
 * startBattle() has to come first. A typical test waits for a near monster, creates the guide,
 * sets the turret colour and steps frames, because the guide picks up a new colour on a frame and
 * not when it is set. Aims are built from channel values 0, 166 and 255: 166 is mixed with the
 * dark key and 255 with the light key.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BarbetteSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/VirtualKeySprite.h"
#include "data/Color.h"
#include "data/Dialog.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "ui/TutorialLayer.h"
#include "ui_screens/ScreensFixture.h"

namespace {

using C = engine::Color3B;

// Eight one-wave levels of slow red monsters, so that level 7 runs without any guide of its own.
std::string slowLevels()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><levels version=\"1\">";
    // Ids run from 0 to 7, so eight levels are needed for getLevelById(7) in startBattle() to find
    // one.
    for (int id = 0; id < 8; ++id) {
        const std::string n = std::to_string(id);
        // The id is written twice, as the level's own id and as its wave's level_id, so that the
        // wave names the level that holds it.
        xml += "<level id=\"" + n +
               "\" name=\"Fixture\" description=\"Fixture\" level_logo=\"level_logo_1.png\" deblocking_color_num=\"1\""
               " prop_drop_pro=\"0\" prop_1=\"0.2\" prop_2=\"0.2\" prop_3=\"0.2\" prop_4=\"0.2\" prop_5=\"0.2\">"
               "<wave id=\"0\" level_id=\"" + n +
               "\" monster_num=\"3\" monster_speed=\"0.001\" monster_speed_var=\"0\" monster_create_space=\"2\""
               " monster_num_type_single=\"3\" monster_num_type_double_single=\"0\" monster_num_type_double_double=\"0\""
               " monster_num_type_three_single=\"0\" monster_num_type_three_double=\"0\""
               " bigger_monster_num_type_single=\"0\" bigger_monster_num_type_double_single=\"0\""
               " bigger_monster_num_type_double_double=\"0\" bigger_monster_num_type_three_single=\"0\""
               " bigger_monster_num_type_three_double=\"0\" hostage_speed=\"0.001\" hostage_speed_var=\"0\""
               " hostage_create_space=\"0\" primary_hostage_num=\"0\" discolor_hostage_num=\"0\" boss_id=\"-1\""
               " boss_speed=\"0\" boss_create_time=\"0\" choas_type=\"0\" choas_duation_time=\"0\"/></level>";
    }
    return xml + "</levels>";
}

class ColourGuideTest : public screenstest::ScreensTest {
protected:
    // The base setup runs first; the dialogs and levels are then replaced before a test can create
    // a battle from them.
    void SetUp() override
    {
        ScreensTest::SetUp();
        profile()->setDeblockingColorNum(1);
        Color::classifyColor();
        // Without story lines, which would hold the wave back.
        ASSERT_TRUE(Dialog::initFromData("<dialogs></dialogs>", true));
        ASSERT_TRUE(Level::initFromData(slowLevels(), true));
    }
    // The battle of level 7 (or the colour practice), running.
    GameMainLayer* startBattle(bool practice = false)
    {
        // Practice passes a null level together with the flag; the normal battle takes the last of
        // the eight fixture levels.
        battle_ = GameMainLayer::create(practice ? nullptr : Level::getLevelById(7), practice);
        // ASSERT_NE cannot be used here, since it returns void from a function that has a result.
        // The failure is therefore recorded with EXPECT_NE and followed by an explicit null
        // return.
        EXPECT_NE(battle_, nullptr);
        if (!battle_) return nullptr;
        engine::Director::shared().runWithScene(battle_->createScene());
        frames(1);
        return battle_;
    }
    // Steps one frame at a time and stops as soon as a monster is near, after at most 600 frames.
    // The monster is asked for once more after the loop, so one that arrives on the 600th frame
    // still counts.
    bool waitForMonster()
    {
        for (int i = 0; i < 600 && !battle_->getNearlyMonster(); ++i) frames(1);
        return battle_->getNearlyMonster() != nullptr;
    }
    // Creates the guide over the battle with a z order relative to the battle's own. The fixture
    // does not keep the layer, so a test that needs several guides has to remove each one itself.
    TutorialLayer* guide(const C& aim)
    {
        return TutorialLayer::create(aim, engine::Rect(0.5f, 0.5f, 1.f, 1.f), battle_,
                                     battle_->getZOrder() + GameMainLayer::kZColorGuide);
    }
    // Sets the sprite's colour directly, without pressing keys, so a test can start from any mix,
    // including ones with a wrong channel.
    void turret(const C& colour) { battle_->getBarbetteSprite()->setColor(colour); }
    VirtualKeySprite* key(int tag) const { return battle_->getKey(tag); }
    engine::Vec2 at(int tag) const { return key(tag)->getPosition(); }
    // A null node counts as not visible. EXPECT_FALSE(visible(...)) therefore passes both for a
    // hidden node and for one that was never made; tests that care about the difference compare
    // with nullptr.
    static bool visible(const engine::Node* node) { return node && node->isVisible(); }
    static engine::Texture2D* texture(const char* name) { return engine::TextureCache::shared().textureForKey(name); }
    // Maps the guide's key constant to the battle's key tag. Whatever is neither red nor green
    // falls through to blue, so the argument must be one of the three key constants.
    static int tagOfColorKey(int firstKey)
    {
        return firstKey == TutorialLayer::kKeyRed     ? GameMainLayer::kTagRedKey
               : firstKey == TutorialLayer::kKeyGreen ? GameMainLayer::kTagGreenKey
                                                      : GameMainLayer::kTagBlueKey;
    }
    // Whatever is not kLight is taken as dark.
    static int tagOfModifier(int modifier)
    {
        return modifier == TutorialLayer::kLight ? GameMainLayer::kTagLightKey : GameMainLayer::kTagDarkKey;
    }

    // Null until startBattle() has run. It is a plain pointer that the fixture never releases.
    GameMainLayer* battle_ = nullptr;
};

// The aim is orange, (255, 166, 0), whose two channels need different modifiers and so cannot be
// mixed in one step. The test follows both steps: red with light first, then green with dark.
TEST_F(ColourGuideTest, LightChannelsAreTaughtBeforeDarkOnes)
{
    startBattle();
    ASSERT_TRUE(waitForMonster());
    TutorialLayer* overlay = guide(C(255, 166, 0));
    // With a black turret both channels are still missing; red, the one at 255, has to be taught
    // first.
    turret(C(0, 0, 0));
    frames(1);
    EXPECT_TRUE(visible(overlay->getLeftHand()));
    EXPECT_EQ(overlay->getLeftHand()->getPosition(), at(GameMainLayer::kTagRedKey));
    EXPECT_EQ(overlay->getRightHand()->getPosition(), at(GameMainLayer::kTagLightKey));
    EXPECT_FALSE(visible(overlay->getResetHand()));
    EXPECT_FALSE(visible(overlay->getFireHand()));
    EXPECT_TRUE(overlay->getIsSingle());
    EXPECT_TRUE(key(GameMainLayer::kTagRedKey)->getIsZooming());
    EXPECT_TRUE(visible(key(GameMainLayer::kTagLightKey)->getGuideSprite()));
    // The one-key hint shows the keys as they look now.
    EXPECT_TRUE(visible(overlay->getHintNode(TutorialLayer::kHintTextA)));
    EXPECT_EQ(overlay->getHintNode(TutorialLayer::kHintFirstKey)->getTexture(),
              key(GameMainLayer::kTagRedKey)->getTexture());
    EXPECT_EQ(overlay->getHintNode(TutorialLayer::kHintModifierKeySingle)->getTexture(),
              key(GameMainLayer::kTagLightKey)->getTexture());
    // Text C belongs to the hint for several keys, so in a one-key step it is expected not to
    // exist at all, rather than to be hidden.
    EXPECT_EQ(overlay->getHintNode(TutorialLayer::kHintTextC), nullptr);

    // Red now equals the aim's 255, which leaves green at 166: the left hand must move to the
    // green key and the right hand to the dark key.
    turret(C(255, 0, 0));
    frames(1);
    EXPECT_EQ(overlay->getLeftHand()->getPosition(), at(GameMainLayer::kTagGreenKey));
    EXPECT_EQ(overlay->getRightHand()->getPosition(), at(GameMainLayer::kTagDarkKey));
    EXPECT_EQ(overlay->getHintNode(TutorialLayer::kHintFirstKey)->getTexture(),
              key(GameMainLayer::kTagGreenKey)->getTexture());
    EXPECT_EQ(overlay->getHintNode(TutorialLayer::kHintModifierKeySingle)->getTexture(),
              key(GameMainLayer::kTagDarkKey)->getTexture());
    // This fails only if the red key both zooms and shows its guide sprite; one of the two alone
    // is accepted.
    EXPECT_FALSE(key(GameMainLayer::kTagRedKey)->getIsZooming() &&
                 visible(key(GameMainLayer::kTagRedKey)->getGuideSprite()));
}

// Runs a table of aims and turret colours through one battle, with a fresh guide for each row. In
// the row names the first digit is the number of non-zero channels in the aim and the second the
// number of different levels among them: orange (255, 166, 0) is 22, grey (166, 166, 166) is 31.
TEST_F(ColourGuideTest, EachTypeCodeGetsItsGuideWithChaosOff)
{
    struct Case {
        const char* name;
        C aim;
        C turret;
        // The first key to be taught in red, green, blue order: teal has no red, so its first key
        // is green.
        int firstKey;
        int modifier;
        // How many colour keys are held together with the modifier, which is the number of missing
        // channels that share the level being taught.
        int keyCount;
        int bar;  // -1: none
        // Compared only in rows with more than one key; the 0 in one-key rows is a filler.
        int armType;
        float barRotation;  // of the hint's bar picture
    };
    // Salmon shows how a row is derived. From black, (255, 166, 166) has one channel at 255, so
    // the step is red with light and one key. Once the turret is (255, 0, 0), green and blue are
    // both missing at 166, so the step becomes green and blue with dark, two keys and the
    // green-blue bar.
    const Case cases[] = {
        {"maroon 11", C(166, 0, 0), C(0, 0, 0), TutorialLayer::kKeyRed, TutorialLayer::kDark, 1, -1, 0, 0.f},
        {"red 11", C(255, 0, 0), C(0, 0, 0), TutorialLayer::kKeyRed, TutorialLayer::kLight, 1, -1, 0, 0.f},
        {"yellow 21", C(255, 255, 0), C(0, 0, 0), TutorialLayer::kKeyRed, TutorialLayer::kLight, 2,
         TutorialLayer::kBarRedGreen, TutorialLayer::kRedGreen, 0.f},
        {"magenta 21", C(255, 0, 255), C(0, 0, 0), TutorialLayer::kKeyRed, TutorialLayer::kLight, 2,
         TutorialLayer::kBarRedBlue, TutorialLayer::kRedBlue, -45.f},
        {"teal 21", C(0, 166, 166), C(0, 0, 0), TutorialLayer::kKeyGreen, TutorialLayer::kDark, 2,
         TutorialLayer::kBarGreenBlue, TutorialLayer::kGreenBlue, -90.f},
        {"orange 22", C(255, 166, 0), C(0, 0, 0), TutorialLayer::kKeyRed, TutorialLayer::kLight, 1, -1, 0, 0.f},
        {"orange 22, red done", C(255, 166, 0), C(255, 0, 0), TutorialLayer::kKeyGreen, TutorialLayer::kDark, 1, -1,
         0, 0.f},
        {"white 31", C(255, 255, 255), C(0, 0, 0), TutorialLayer::kKeyRed, TutorialLayer::kLight, 3,
         TutorialLayer::kBarThreeKeys, TutorialLayer::kThreeKeys, 0.f},
        {"grey 31", C(166, 166, 166), C(0, 0, 0), TutorialLayer::kKeyRed, TutorialLayer::kDark, 3,
         TutorialLayer::kBarThreeKeys, TutorialLayer::kThreeKeys, 0.f},
        {"salmon 32", C(255, 166, 166), C(0, 0, 0), TutorialLayer::kKeyRed, TutorialLayer::kLight, 1, -1, 0, 0.f},
        {"salmon 32, red done", C(255, 166, 166), C(255, 0, 0), TutorialLayer::kKeyGreen, TutorialLayer::kDark, 2,
         TutorialLayer::kBarGreenBlue, TutorialLayer::kGreenBlue, -90.f},
        {"lavender 32, blue done", C(166, 166, 255), C(0, 0, 255), TutorialLayer::kKeyRed, TutorialLayer::kDark, 2,
         TutorialLayer::kBarRedGreen, TutorialLayer::kRedGreen, 0.f},
    };
    startBattle();
    ASSERT_TRUE(waitForMonster());
    // The expected steps hold for chaos type 0, so the table is not run under another type.
    ASSERT_EQ(battle_->getChaosType(), 0);
    for (const Case& c : cases) {
        // Adds the row's name to each failure message inside the loop body.
        SCOPED_TRACE(c.name);
        TutorialLayer* overlay = guide(c.aim);
        turret(c.turret);
        frames(1);
        EXPECT_EQ(overlay->getRightHand()->getPosition(), at(tagOfModifier(c.modifier)));
        EXPECT_TRUE(visible(overlay->getLeftHand()));
        EXPECT_TRUE(key(tagOfColorKey(c.firstKey))->getIsZooming());
        EXPECT_TRUE(key(tagOfModifier(c.modifier))->getIsZooming());
        // At most one bar may show. For rows with bar -1 the comparison is false at every index,
        // so all bars must be hidden.
        for (int bar = 0; bar < TutorialLayer::kBarCount; ++bar)
            EXPECT_EQ(visible(overlay->getBar(static_cast<TutorialLayer::Bar>(bar))), bar == c.bar) << "bar " << bar;
        if (c.keyCount == 1) {
            EXPECT_EQ(overlay->getLeftHand()->getPosition(), at(tagOfColorKey(c.firstKey)));
            EXPECT_TRUE(overlay->getIsSingle());
            EXPECT_EQ(overlay->getHintNode(TutorialLayer::kHintFirstKey)->getTexture(),
                      key(tagOfColorKey(c.firstKey))->getTexture());
        } else {
            EXPECT_EQ(overlay->getArmType(), c.armType);
            EXPECT_FALSE(overlay->getIsSingle());
            engine::Sprite* bar = overlay->getHintNode(TutorialLayer::kHintBar);
            ASSERT_NE(bar, nullptr);
            // The two-key picture is shared by all pairs and only turned: 0 degrees for red-green,
            // -45 for red-blue and -90 for green-blue. Three keys have a picture of their own,
            // which is not turned.
            EXPECT_EQ(bar->getTexture(),
                      texture(c.keyCount == 3 ? "guide_bar_3_keys.png" : "guide_bar_2_keys.png"));
            EXPECT_FLOAT_EQ(bar->getRotation(), c.barRotation);
            EXPECT_EQ(overlay->getHintNode(TutorialLayer::kHintModifierKey)->getTexture(),
                      key(tagOfModifier(c.modifier))->getTexture());
            EXPECT_TRUE(visible(overlay->getHintNode(TutorialLayer::kHintTextF)));
        }
        // The guide is taken away before the next row, so that two guides never work on the same
        // keys.
        overlay->removeFromParentAndCleanup(true);
    }
}

// The turret holds blue at 255 where the aim has 0. The guide then has to point at the reset key
// alone, with both mixing hands hidden.
TEST_F(ColourGuideTest, AWrongChannelPointsAtTheResetKey)
{
    startBattle();
    ASSERT_TRUE(waitForMonster());
    TutorialLayer* overlay = guide(C(255, 0, 0));
    turret(C(0, 0, 255));
    frames(1);
    EXPECT_TRUE(visible(overlay->getResetHand()));
    EXPECT_EQ(overlay->getResetHand()->getPosition(), at(GameMainLayer::kTagResetKey));
    EXPECT_FALSE(visible(overlay->getLeftHand()));
    EXPECT_FALSE(visible(overlay->getRightHand()));
    EXPECT_TRUE(key(GameMainLayer::kTagResetKey)->getIsZooming());

    // The player resets: the whole aim is shown at once, then the frame's own guide follows.
    turret(C(0, 0, 0));
    // Both hands are checked before a frame is stepped, because this call has to show them by
    // itself. The reset hand and the exact position are checked after the frame.
    overlay->resetColorShowEnd();
    EXPECT_TRUE(visible(overlay->getLeftHand()));
    EXPECT_TRUE(visible(overlay->getRightHand()));
    frames(1);
    EXPECT_FALSE(visible(overlay->getResetHand()));
    EXPECT_EQ(overlay->getLeftHand()->getPosition(), at(GameMainLayer::kTagRedKey));
}

TEST_F(ColourGuideTest, AMatchShowsOnlyTheFireHand)
{
    startBattle();
    ASSERT_TRUE(waitForMonster());
    TutorialLayer* overlay = guide(C(255, 255, 0));
    // Starting with red already done gives a one-key step for green, so a hint picture is on
    // screen and its disappearance at the match can be observed.
    turret(C(255, 0, 0));
    frames(1);
    ASSERT_TRUE(visible(overlay->getHintNode(TutorialLayer::kHintTextA)));

    turret(C(255, 255, 0));
    frames(2);
    EXPECT_TRUE(visible(overlay->getFireHand()));
    EXPECT_EQ(overlay->getFireHand()->getPosition(),
              battle_->getChildByTag(GameMainLayer::kTagFireKeyBackground)->getPosition());
    EXPECT_FALSE(visible(overlay->getLeftHand()));
    EXPECT_FALSE(visible(overlay->getRightHand()));
    EXPECT_FALSE(visible(overlay->getResetHand()));
    EXPECT_TRUE(overlay->getIsMatched());
    // visible() accepts null, so this covers hint pieces that were never made as well as those now
    // hidden.
    for (int node = 0; node < TutorialLayer::kHintCount; ++node)
        EXPECT_FALSE(visible(overlay->getHintNode(static_cast<TutorialLayer::HintNode>(node)))) << node;

    // The hand must go at once, without waiting for a frame.
    overlay->fired();
    EXPECT_FALSE(visible(overlay->getFireHand()));

    // The colour changes again: the watch ends and the guide is back.
    turret(C(0, 0, 0));
    frames(2);
    EXPECT_FALSE(overlay->getIsMatched());
    EXPECT_FALSE(visible(overlay->getFireHand()));
    EXPECT_TRUE(visible(overlay->getLeftHand()));
    // Back at black, red and green are both missing at 255, so the two-key bar is expected and not
    // the one-key hint seen at the start.
    EXPECT_TRUE(visible(overlay->getBar(TutorialLayer::kBarRedGreen)));
}

// Mixes through real touches on the keys instead of setting the sprite's colour, which ties the
// guide to the battle's own input path.
TEST_F(ColourGuideTest, TheGuideFollowsTheTurretAsThePlayerMixes)
{
    startBattle();
    ASSERT_TRUE(waitForMonster());
    TutorialLayer* overlay = guide(C(255, 0, 0));
    frames(1);
    EXPECT_EQ(overlay->getLeftHand()->getPosition(), at(GameMainLayer::kTagRedKey));
    // Light key, then the red key, held together.
    engine::Touch* light = touchDown(centreOf(key(GameMainLayer::kTagLightKey)));
    engine::Touch* red = touchDown(centreOf(key(GameMainLayer::kTagRedKey)));
    // The colour has to be complete as soon as the second touch is down; the guide notices it on
    // the frame that follows.
    ASSERT_EQ(battle_->getBarbetteSprite()->getColor(), C(255, 0, 0));
    frames(1);
    EXPECT_TRUE(visible(overlay->getFireHand()));
    // Both touches are held until the fire hand has been checked.
    touchUp(red);
    touchUp(light);
}

TEST_F(ColourGuideTest, WithoutAMonsterNearNothingChanges)
{
    startBattle();
    ASSERT_EQ(battle_->getNearlyMonster(), nullptr);
    TutorialLayer* overlay = guide(C(255, 0, 0));
    frames(20);
    // The check is repeated after the 20 frames, because a monster arriving meanwhile would let
    // the guide start and make the expectations below meaningless.
    ASSERT_EQ(battle_->getNearlyMonster(), nullptr);
    for (const engine::Node* hand :
         {overlay->getLeftHand(), overlay->getRightHand(), overlay->getResetHand(), overlay->getFireHand()})
        EXPECT_FALSE(visible(hand));
    // The hint must not have been built at all, which visible() could not tell apart from hidden.
    EXPECT_EQ(overlay->getHintNode(TutorialLayer::kHintTextA), nullptr);
    EXPECT_FALSE(key(GameMainLayer::kTagRedKey)->getIsZooming());
}

// There is no waitForMonster() here: in practice the hands must appear after one frame without a
// monster having been waited for.
TEST_F(ColourGuideTest, ThePracticeLevelGuidesWithoutPictureHints)
{
    startBattle(true);
    TutorialLayer* overlay = guide(C(0, 255, 0));
    frames(1);
    EXPECT_TRUE(visible(overlay->getLeftHand()));
    EXPECT_EQ(overlay->getLeftHand()->getPosition(), at(GameMainLayer::kTagGreenKey));
    for (int node = 0; node < TutorialLayer::kHintCount; ++node)
        EXPECT_EQ(overlay->getHintNode(static_cast<TutorialLayer::HintNode>(node)), nullptr) << node;
    // A new aim is taken up at the next frame.
    overlay->setAimColor(C(0, 0, 166));
    EXPECT_EQ(overlay->getAimColor(), C(0, 0, 166));
    frames(1);
    EXPECT_EQ(overlay->getLeftHand()->getPosition(), at(GameMainLayer::kTagBlueKey));
    EXPECT_EQ(overlay->getRightHand()->getPosition(), at(GameMainLayer::kTagDarkKey));
}

TEST_F(ColourGuideTest, ChannelTwelveSetsTheTextsHalfAKeyHighWithoutTheLastOne)
{
    // Set before the battle and the guide are created, so that both are built under this login
    // type.
    profile()->setLoginType(12);
    startBattle();
    ASSERT_TRUE(waitForMonster());
    // Yellow needs two keys at once, which brings up the hint with texts C to E and the modifier
    // key picture.
    TutorialLayer* overlay = guide(C(255, 255, 0));
    frames(1);
    engine::Sprite* keyPicture = overlay->getHintNode(TutorialLayer::kHintModifierKey);
    ASSERT_NE(keyPicture, nullptr);
    // Bounding boxes include scaling, so the heights compared are the sizes as displayed.
    const float keyHeight = keyPicture->boundingBox().size.height;
    for (TutorialLayer::HintNode text : {TutorialLayer::kHintTextC, TutorialLayer::kHintTextD, TutorialLayer::kHintTextE})
        EXPECT_NEAR(overlay->getHintNode(text)->boundingBox().size.height, keyHeight / 2.f, 0.5f) << text;
    // Under the fixture's default login type this text is visible in the several-key rows of the
    // table test; here it must not exist.
    EXPECT_EQ(overlay->getHintNode(TutorialLayer::kHintTextF), nullptr);
    // Text C starts at 0.35 of the width and the key picture follows it.
    const engine::Rect c = overlay->getHintNode(TutorialLayer::kHintTextC)->boundingBox();
    // With a width of 960 the left edge is expected at 336.
    EXPECT_NEAR(c.getMinX(), 0.35f * 960.f, 0.5f);
    EXPECT_NEAR(keyPicture->boundingBox().getMinX(), c.getMaxX(), 0.5f);
}

// The function is static and needs no battle, hence a plain TEST. It gives 21 for red with blue,
// 22 for red with green, 23 for green with blue and 0 if no pair is present.
TEST(TwoKeysType, RedAndBlueAreTestedFirst)
{
    EXPECT_EQ(TutorialLayer::getTwoKeysTypeByColor(C(255, 0, 255)), 21);
    // White contains all three pairs, so the result 21 shows that red with blue is tested before
    // the others.
    EXPECT_EQ(TutorialLayer::getTwoKeysTypeByColor(C(255, 255, 255)), 21);
    EXPECT_EQ(TutorialLayer::getTwoKeysTypeByColor(C(166, 255, 0)), 22);
    EXPECT_EQ(TutorialLayer::getTwoKeysTypeByColor(C(0, 166, 166)), 23);
    EXPECT_EQ(TutorialLayer::getTwoKeysTypeByColor(C(0, 0, 255)), 0);
}

}  // namespace
