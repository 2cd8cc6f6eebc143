// From a battle run headless through the framework, as the player meets the screens: a level
// lost, its reward and a replay; a level won and the next one; a pause with the sound switched
// off and the play going on.
#include <gtest/gtest.h>

#include <string>

#include "battle/BarbetteSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/MonsterSprite.h"
#include "battle/VirtualKeySprite.h"
#include "data/Color.h"
#include "data/Dialog.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/platform/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "mi/MI.h"
#include "platform/HostBridge.h"
#include "platform/HostEvent.h"
#include "ui/GameOverFrameSprite.h"
#include "ui/GameOverLayer.h"
#include "ui/GamePausePopupLayer.h"
#include "ui/SceneFlow.h"
#include "ui_screens/ScreensFixture.h"

namespace {

// Levels 0 to 7 with one wave of `monsters` red monsters walking at `speed`.
std::string levels(int monsters, float speed)
{
    // The same wave goes into eight levels, so a test may pick an id from 0 to 7 by what else it
    // needs, such as a level that has a successor.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><levels version=\"1\">";
    for (int id = 0; id < 8; ++id) {
        const std::string n = std::to_string(id);
        // std::to_string writes a float with six decimals, so 0.006f arrives as "0.006000"; a
        // speed below half a millionth would arrive as zero. The single-type count repeats
        // monster_num while the other type counts stay at 0, so the two totals agree.
        xml += "<level id=\"" + n +
               "\" name=\"Fixture\" description=\"Fixture\" level_logo=\"level_logo_1.png\" deblocking_color_num=\"1\""
               " prop_drop_pro=\"0\" prop_1=\"0.2\" prop_2=\"0.2\" prop_3=\"0.2\" prop_4=\"0.2\" prop_5=\"0.2\">"
               "<wave id=\"0\" level_id=\"" + n + "\" monster_num=\"" + std::to_string(monsters) +
               "\" monster_speed=\"" + std::to_string(speed) +
               "\" monster_speed_var=\"0\" monster_create_space=\"1\" monster_num_type_single=\"" +
               std::to_string(monsters) +
               "\" monster_num_type_double_single=\"0\" monster_num_type_double_double=\"0\""
               " monster_num_type_three_single=\"0\" monster_num_type_three_double=\"0\""
               " bigger_monster_num_type_single=\"0\" bigger_monster_num_type_double_single=\"0\""
               " bigger_monster_num_type_double_double=\"0\" bigger_monster_num_type_three_single=\"0\""
               " bigger_monster_num_type_three_double=\"0\" hostage_speed=\"0.001\" hostage_speed_var=\"0\""
               " hostage_create_space=\"0\" primary_hostage_num=\"0\" discolor_hostage_num=\"0\" boss_id=\"-1\""
               " boss_speed=\"0\" boss_create_time=\"0\" choas_type=\"0\" choas_duation_time=\"0\"/></level>";
    }
    return xml + "</levels>";
}

// Fixture for playing whole battles: a test loads its levels with useLevels, starts one with
// playLevel, then steps frames until a condition holds. The helpers find the pause button and the
// popup by walking the node tree.
class BattleFlowTest : public screenstest::ScreensTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the lines after it replace scene factories and
        // profile values and must have the last word.
        ScreensTest::SetUp();
        // The game's own scenes, not the recording stand-ins.
        SceneFlow::setLevelSelectionFactory(nullptr);
        SceneFlow::setTitleMenuFactory(nullptr);
        GameMainLayer::registerBattleScene();
        // The colour count is set before the colours are classified, and the levels built above
        // ask for one colour as well.
        profile()->setDeblockingColorNum(1);
        Color::classifyColor();
        // An empty dialog table keeps lines from interrupting the battles; a test that wants lines
        // loads its own table afterwards. A failed ASSERT in SetUp makes gtest skip the test body.
        ASSERT_TRUE(Dialog::initFromData("<?xml version=\"1.0\" encoding=\"UTF-8\"?><dialogs/>", true));
    }
    // The ASSERT returns from this helper alone, so on a failed load the failure is recorded and
    // the calling test still runs on.
    void useLevels(int monsters, float speed) { ASSERT_TRUE(Level::initFromData(levels(monsters, speed), true)); }

    // Switches to the battle of a level through the framework and waits until it plays.
    GameMainLayer* playLevel(int levelId)
    {
        // The switch takes frames to complete, so the new layer is handed out by waitFor; callers
        // have to check for null, which means it never came up within the limit.
        MI::sharedMI()->replaceMainLayer(SceneFlow::newBattle(levelId, false), nullptr);
        return waitFor<GameMainLayer>();
    }
    // Frames until a main layer of that kind runs with its entry finished (null after too long).
    template <typename Layer>
    Layer* waitFor(int limit = 3000)
    {
        // The layer is looked at before a frame is run, so one already in place comes back without
        // advancing the game. A layer of the right type is still refused while a transition runs,
        // since its entry is not finished then.
        for (int i = 0; i < limit; ++i) {
            auto* layer = dynamic_cast<Layer*>(runningMainLayer());
            if (layer && !engine::Director::shared().getRunningTransition()) return layer;
            frames(1);
        }
        return nullptr;
    }
    template <typename Done>
    bool runUntil(Done done, int limit = 3000)
    {
        // The condition is tested before each frame and once more at the end, so it must be cheap
        // to repeat and free of side effects. If it holds at the start, no frame runs.
        for (int i = 0; i < limit && !done(); ++i) frames(1);
        return done();
    }
    // Light and red held together, lifted, then a touch on the fire key.
    void shootRed(GameMainLayer* battle)
    {
        // Both touches are down at the same time, because the shot needs the light and red keys
        // held together; the fire key is tapped after both have been lifted. The handles returned
        // by touchDown are what ties each lift to its own press.
        engine::Touch* light = touchDown(centreOf(battle->getKey(GameMainLayer::kTagLightKey)));
        engine::Touch* red = touchDown(centreOf(battle->getKey(GameMainLayer::kTagRedKey)));
        touchUp(red);
        touchUp(light);
        tap(battle->getFireKeyInside());
    }
    // Depth-first search of the tree under `node`. The button has no tag to go by here, so it is
    // recognised by its normal picture: the sprite's texture must be the very object the cache
    // holds under that name. Null means that no item in the subtree matches.
    static engine::MenuItem* pauseButton(engine::Node* node)
    {
        const engine::Texture2D* pause = engine::TextureCache::shared().textureForKey("menu_pause_normal.png");
        for (engine::Node* child : node->getChildren()) {
            if (auto* item = dynamic_cast<engine::MenuItemSprite*>(child)) {
                auto* image = dynamic_cast<engine::Sprite*>(item->getNormalImage());
                if (image && image->getTexture() == pause) return item;
            }
            if (engine::MenuItem* found = pauseButton(child)) return found;
        }
        return nullptr;
    }
    // Looks at direct children alone and returns the first popup, so comparing two results shows
    // whether the same popup is still in front, not how many there are.
    static GamePausePopupLayer* pausePopup(engine::Node* battle)
    {
        for (engine::Node* child : battle->getChildren())
            if (auto* popup = dynamic_cast<GamePausePopupLayer*>(child)) return popup;
        return nullptr;
    }
};

TEST_F(BattleFlowTest, ALostLevelGrantsItsRewardOnceAndReplays)
{
    // Two monsters, so that the shot at the first does not clear the wave and the second can still
    // reach the turret.
    useLevels(2, 0.006f);
    profile()->addGold(500);
    GameMainLayer* battle = playLevel(5);
    ASSERT_NE(battle, nullptr);
    // One monster shot, the other walks into the turret.
    ASSERT_TRUE(runUntil([&] { return !battle->getMonsterInViewArray()->empty(); }));
    shootRed(battle);
    // The reward below is worked out from this count, so the test stops here if the shot missed.
    ASSERT_EQ(profile()->getTrueCurrentKilledMonster(), 1);

    GameOverLayer* over = waitFor<GameOverLayer>();
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(over->getFailed());
    EXPECT_EQ(over->getLevelId(), 5);
    // A lost level is expected to be marked 1; the won-level test expects 2.
    EXPECT_EQ(Profile::s_levelsState[5], 1);
    // 1 kill x 6 / 3 + 100, halved.
    EXPECT_EQ(over->getFrameSprite()->getAddGold(), 51);
    EXPECT_EQ(over->getFrameSprite()->getAddDiamond(), 0);
    // 500 added at the start plus the reward of 51 gives 551.
    EXPECT_EQ(profile()->getTrueGold(), 551);

    // The button is tapped twice in a row: the second tap must not pay the reward again, which the
    // unchanged 551 further down confirms.
    tap(over->getFrameSprite()->getReplayItem());
    tap(over->getFrameSprite()->getReplayItem());
    GameMainLayer* replay = waitFor<GameMainLayer>();
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->getLevel()->getId(), 5);
    EXPECT_EQ(profile()->getTrueGold(), 551);
    // The kill of the lost run must not carry over into the replay, or it would be rewarded a
    // second time.
    EXPECT_EQ(profile()->getTrueCurrentKilledMonster(), 0);
    EXPECT_TRUE(runUntil([&] { return !replay->getMonsterInViewArray()->empty(); }));
}

TEST_F(BattleFlowTest, AWonLevelLeadsToTheNext)
{
    // With a single monster, one shot clears the level, and the slow walk leaves time to fire it.
    useLevels(1, 0.002f);
    GameMainLayer* battle = playLevel(3);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(runUntil([&] { return !battle->getMonsterInViewArray()->empty(); }));
    shootRed(battle);

    GameOverLayer* over = waitFor<GameOverLayer>();
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(over->getFailed());
    EXPECT_EQ(Profile::s_levelsState[3], 2);
    // Ids start at 0, so five open levels are 0 to 4: winning level 3 has opened level 4.
    EXPECT_EQ(profile()->getDeblockingLevelsNum(), 5);
    // One kill pays 101 here, against 51 for the same single kill in the lost level.
    EXPECT_EQ(over->getFrameSprite()->getAddGold(), 101);
    engine::MenuItem* next = over->getFrameSprite()->getNextLevelItem();
    // A disabled button would swallow the tap, and the wait below would then run to its limit
    // before failing.
    ASSERT_TRUE(next->isEnabled());
    tap(next);
    GameMainLayer* following = waitFor<GameMainLayer>();
    ASSERT_NE(following, nullptr);
    EXPECT_EQ(following->getLevel()->getId(), 4);
}

TEST_F(BattleFlowTest, APauseFreezesTheFieldTheSoundGoesOffAndPlayGoesOn)
{
    // Three slow monsters keep the field occupied for the whole test, so the battle cannot end
    // while positions are compared.
    useLevels(3, 0.001f);
    GameMainLayer* battle = playLevel(7);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(runUntil([&] { return !battle->getMonsterInViewArray()->empty(); }));
    auto* monster = static_cast<MonsterSprite*>(battle->getMonsterInViewArray()->objectAtIndex(0));
    // Holds a reference so that `monster` can still be read if the battle drops it from the field
    // during the test.
    const engine::RefPtr<MonsterSprite> watched(monster);

    tap(pauseButton(battle));
    GamePausePopupLayer* popup = pausePopup(battle);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(engine::Director::shared().isPaused());
    EXPECT_TRUE(battle->getIsPaused());
    EXPECT_TRUE(battle->getIsShowingDiaOrPause());
    // The position is compared for exact equality after 60 frames: a frozen monster must not move
    // by even a fraction.
    const float x = monster->getPositionX();
    frames(60);
    EXPECT_EQ(monster->getPositionX(), x);
    // The back key and the host's pause key open no second screen.
    battle->keyBackClicked();
    battle->answerDiaOrShowPause();
    EXPECT_EQ(pausePopup(battle), popup);

    tap(popup->getSoundItem());
    EXPECT_TRUE(profile()->getSoundMute());
    // Reading the effects also empties the record. The result is dropped on purpose, so that the
    // check after Continue sees that button's sound alone.
    playedEffects();
    tap(popup->getContinueItem());
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_EQ(pausePopup(battle), nullptr);
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_FALSE(battle->getIsPaused());
    EXPECT_FALSE(battle->getIsShowingDiaOrPause());
    frames(30);
    // Monsters walk towards smaller x, so a resumed walk shows as a lower value.
    EXPECT_LT(monster->getPositionX(), x);
}

TEST_F(BattleFlowTest, ThePauseKeyPressedOnThePauseScreenLeavesOneClickOnContinueToResume)
{
    useLevels(3, 0.001f);
    GameMainLayer* battle = playLevel(7);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(runUntil([&] { return !battle->getMonsterInViewArray()->empty(); }));

    // The host's pause key, the way the desktop and the Java host deliver it.
    HostBridge::post(HostEvent::AnswerDialogOrPause);
    // A posted event is not answered on the spot; a few frames have to pass before its effect can
    // be checked.
    frames(5);
    GamePausePopupLayer* popup = pausePopup(battle);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(engine::Director::shared().isPaused());
    // The key arrives while the director is paused. It must neither stack a second popup nor add a
    // second pause, or the single Continue below would leave the game frozen.
    HostBridge::post(HostEvent::AnswerDialogOrPause);
    frames(5);
    EXPECT_EQ(pausePopup(battle), popup);

    tap(popup->getContinueItem());
    frames(5);
    EXPECT_EQ(pausePopup(battle), nullptr);
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_FALSE(battle->getIsPaused());
}

TEST_F(BattleFlowTest, RestartFromThePauseScreenStartsTheLevelAgain)
{
    // One of the two monsters is shot before the restart, so there is a kill and a score to reset
    // while the level is still undecided.
    useLevels(2, 0.002f);
    GameMainLayer* battle = playLevel(7);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(runUntil([&] { return !battle->getMonsterInViewArray()->empty(); }));
    shootRed(battle);
    ASSERT_EQ(profile()->getTrueCurrentKilledMonster(), 1);
    tap(pauseButton(battle));
    GamePausePopupLayer* popup = pausePopup(battle);
    ASSERT_NE(popup, nullptr);
    tap(popup->getRestartItem());
    EXPECT_EQ(pausePopup(battle), nullptr);
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_EQ(profile()->getTrueCurrentKilledMonster(), 0);
    EXPECT_EQ(profile()->getTrueCurrentSocre(), 0);
    // The field is checked before more frames are run, since the new wave starts to fill it again.
    EXPECT_TRUE(battle->getMonsterInViewArray()->empty());
    EXPECT_EQ(battle->getCurrentWave(), 0);
    // The wave spawns again from its first monster.
    EXPECT_TRUE(runUntil([&] { return battle->getMonsterInViewArray()->count() == 1; }));
    // The restart reuses the running layer instead of switching scenes, which is why `battle`
    // stays valid after it.
    EXPECT_EQ(runningMainLayer(), battle);
}

}  // namespace

namespace {

TEST_F(BattleFlowTest, APauseOverTheLinesLeavesTheLinesInCharge)
{
    // Replaces the empty table from SetUp. The entry is bound to level 7 and wave 0, so the test
    // has to play level 7 to see it.
    ASSERT_TRUE(Dialog::initFromData(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><dialogs><dialog id=\"0\" level=\"7\" type=\"0\" boss_state=\"-1\""
        " wave=\"0\" level_state=\"0\" wave_pos=\"0\" talker_name=\"Ochre\" content=\"Hold the line.\" answer=\"Go\""
        " talker_head_id=\"1\" talker_name_id=\"1\"/></dialogs>",
        true));
    useLevels(2, 0.002f);
    GameMainLayer* battle = playLevel(7);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(runUntil([&] { return battle->getDialogsBoxLayer() != nullptr; }));
    ASSERT_TRUE(battle->getIsShowingDiaOrPause());

    // With the lines up the back key still opens the pause screen, so both are present at once and
    // closing one must not clear the flag of the other.
    battle->keyBackClicked();
    GamePausePopupLayer* popup = pausePopup(battle);
    ASSERT_NE(popup, nullptr);
    tap(popup->getContinueItem());
    EXPECT_EQ(pausePopup(battle), nullptr);
    EXPECT_FALSE(engine::Director::shared().isPaused());
    // The lines are still up: the field (the reset key, props, the plane) stays closed to the
    // player until they are answered.
    ASSERT_NE(battle->getDialogsBoxLayer(), nullptr);
    EXPECT_TRUE(battle->getIsShowingDiaOrPause());
    // The turret is painted red and the reset handler called directly; the colour must survive,
    // because the open lines block the reset.
    battle->getBarbetteSprite()->refreshColor("R");
    battle->resetColorButtonClickCallback(nullptr);
    EXPECT_EQ(battle->getBarbetteSprite()->getColor(), engine::Color3B(255, 0, 0));

    // The call that opens the pause screen at other times answers the lines while they are up.
    // There is one line, so one call closes the box and lets the wave start.
    battle->answerDiaOrShowPause();
    EXPECT_EQ(battle->getDialogsBoxLayer(), nullptr);
    EXPECT_FALSE(battle->getIsShowingDiaOrPause());
    EXPECT_TRUE(runUntil([&] { return !battle->getMonsterInViewArray()->empty(); }));
}

}  // namespace

namespace {

TEST_F(BattleFlowTest, AnAbsurdColourCountIsClampedOnceAndTheBattlePlays)
{
    std::string xml = levels(1, 0.05f);
    // 24 is the length of the text searched for. The replacement has a 0 where the pattern has its
    // closing quote, so it cannot match again and the search from at + 1 moves on to the next
    // level.
    for (std::size_t at = xml.find("deblocking_color_num=\"1\""); at != std::string::npos;
         at = xml.find("deblocking_color_num=\"1\"", at + 1)) {
        xml.replace(at, 24, "deblocking_color_num=\"1000000000\"");
    }
    // Capturing has to begin before the levels are loaded, since the clamping is reported during
    // the load.
    engine::ScopedLogCapture logs;
    ASSERT_TRUE(Level::initFromData(xml, true));
    EXPECT_EQ(Level::getLevelById(0)->getDeblockingColorNum(), Profile::kColorCount);
    // Eight messages, one for each level in the table.
    EXPECT_EQ(logs.count("deblocking_color_num 1000000000 is outside 0..20"), 8) << logs.text();

    GameMainLayer* battle = playLevel(5);
    ASSERT_NE(battle, nullptr);
    // Every colour the pack's table has beyond the first comes on show, once; no more.
    frames(10);
    // The fixture starts with one colour open, so the newly shown ones number one fewer than the
    // table holds.
    EXPECT_EQ(battle->getNewColorMonsterArray()->count(), Color::s_pColorArray->count() - 1);
    EXPECT_EQ(static_cast<std::size_t>(profile()->getDeblockingColorNum()), Color::s_pColorArray->count());
    EXPECT_LE(logs.count("but the colour table ends at"), 1) << logs.text().substr(0, 2000);
    // Bounds the whole log, so a message repeated for each missing colour would be noticed
    // whatever its wording.
    EXPECT_LT(logs.text().size(), 20000u);
}

}  // namespace
