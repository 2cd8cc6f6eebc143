// Props and plane skills around the battle's own screens, through the real inputs: the pause
// screen (continue and restart), story lines after a wave, and level 6's scripted plane arriving
// after the second wave's lines.
#include <fstream>
#include <iterator>

#include "PropsFixture.h"
#include "battle/MonsterSprite.h"
#include "battle/PlaneSprite.h"
#include "battle/PropSprite.h"
#include "data/Dialog.h"
#include "data/Level.h"
#include "data/Plane.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/platform/Director.h"
#include "mi/util/Utils.h"
#include "engine/scene/MenuItem.h"
#include "ui/GamePausePopupLayer.h"

namespace battletest {
namespace {

// Plays through the battle's own screens with taps and host requests while prop effects and plane
// skills are running, then checks what each screen holds, stops or lets go on. The helpers find
// the pause screen among the battle's children, tap its items and set up a storm with a sweep.
// Planes and levels are prepared before the battle starts, and effects are started only once a
// monster is in view. The later tests move on to story lines between waves and to a plane brought
// in by the level itself.
class PropsScreens : public PropsTest {
protected:
    void SetUp() override
    {
        PropsTest::SetUp();
        Profile::s_levelsState[0] = 1;  // played before: no tutorial pictures
    }
    GamePausePopupLayer* pauseScreen() const
    {
        // Null means that the screen is closed, and the tests rely on that as much as on finding
        // it.
        for (engine::Node* child : battle()->getChildren())
            if (auto* popup = dynamic_cast<GamePausePopupLayer*>(child)) return popup;
        return nullptr;
    }
    void tapPauseButton()
    {
        // The button hangs from the top edge and kh is its height as a share of the screen, so its
        // centre lies half of kh below the top. A kh of 0.1 would give y = 0.95 * 640 = 608.
        const float kh = Utils::getRatioHeight("virtual_key_blue_normal.png", 0.13f, battle());
        tap(engine::Vec2(0.5f * 960.f, (1.f - kh / 2.f) * 640.f));
    }
    void tapNode(const engine::Node* node)
    {
        // A failed assertion here leaves only this helper: a null node is reported and not tapped,
        // and the calling test carries on.
        ASSERT_TRUE(node);
        tap(centreOf(node));
    }
    static bool walksFreely(const MonsterSprite* monster)
    {
        return !monster->getIsStop() && !monster->getSpeedCuted() && !monster->getIsSpeedCutByLight() &&
               !monster->getIsPaused() && monster->getSpeed() == monster->getInitialSpeed();
    }
    // The snow storm from a picked-up prop and plane 2's lightning sweep, both running.
    void startStormAndSweep()
    {
        // Assertions below return from this helper alone, so callers check HasFatalFailure before
        // they go on.
        equipPlane(2, 0, 1);
        loadSlowWave(4);
        startBattle(0);
        PropSprite* storm = dropProp();
        ASSERT_TRUE(waitForMonstersInView(1, 300));
        pickUpAndUse(storm);
        tap(centreOf(plane()));
        ASSERT_EQ(stormLoops(), 1);
    }
    // One wave of slow monsters; the first kill drops `kind`.
    void loadSlowWave(int kind, int monsters = 6)
    {
        // The walk is slow so that monsters stay on the field through a long effect without
        // reaching the turret.
        FixtureWave wave;
        wave.singles = monsters;
        wave.speed = 0.0008f;
        wave.space = 0.8f;
        loadLevels(propsLevelTable({{wave}}, always(kind)));
    }
};

TEST_F(PropsScreens, ThePauseScreenHoldsTheVinesAndTheWorldAndContinueLetsThemEnd)
{
    equipPlane(1, 0, 1);  // the single-colour world: 5 s
    loadSlowWave(0);      // vines: 6 s
    startBattle(0);
    PropSprite* vines = dropProp();
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    MonsterSprite* monster = monstersInView()[0];
    pickUpAndUse(vines);
    tap(centreOf(plane()));
    ASSERT_TRUE(plane()->getIsShowingSkill());
    // One second of both effects is spent here, leaving about four of the world and five of the
    // vines.
    frames(kFps);

    tapPauseButton();
    ASSERT_TRUE(pauseScreen());
    // Longer than either effect, so both would have ended if their clocks ran on. A direct
    // gamePause call does let prop effects run out; the pause screen does not.
    frames(20 * kFps);
    EXPECT_TRUE(battle()->isPropsUsed(1));
    EXPECT_TRUE(plane()->getIsShowingSkill());
    EXPECT_TRUE(monster->getIsStop());
    tapNode(pauseScreen()->getContinueItem());
    ASSERT_FALSE(pauseScreen());
    // The rest of each effect's time, then the monster walks at its own speed again.
    ASSERT_TRUE(runUntil([&] { return !plane()->getIsShowingSkill(); }, 5 * kFps));
    // The world takes about four seconds to end after continuing and the vines about one more, so
    // this shorter limit starts from the world's end.
    ASSERT_TRUE(runUntil([&] { return !battle()->isPropsUsed(1); }, 2 * kFps));
    ASSERT_TRUE(runUntil([&] { return monster->getSpeed() > 0.f; }, 3 * kFps));
    EXPECT_TRUE(walksFreely(monster));
}

TEST_F(PropsScreens, ThePauseScreensRestartStopsTheStormAndTheSweep)
{
    startStormAndSweep();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(plane()->isSweeping());
    tapPauseButton();
    // Passing null when the screen did not open turns a crash into a reported failure.
    tapNode(pauseScreen() ? pauseScreen()->getRestartItem() : nullptr);
    EXPECT_FALSE(pauseScreen());
    EXPECT_EQ(stormLoops(), 0);
    EXPECT_FALSE(effectPlaying("plane_skill_sound_3.mp3"));
    EXPECT_FALSE(plane()->isSweeping());
    EXPECT_TRUE(battle()->getActivePropTypes().empty());
    EXPECT_FALSE(battle()->isScheduled(&GameMainLayer::showSnowStromSchedule));
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    // Two frames are enough for a running storm to slow a monster, so a storm that survived the
    // restart would show by now.
    frames(2);
    EXPECT_TRUE(walksFreely(monstersInView()[0]));
}

TEST_F(PropsScreens, SwitchingSoundOffOnThePauseScreenSilencesARunningStormAndSweep)
{
    startStormAndSweep();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(effectPlaying("plane_skill_sound_3.mp3"));
    tapPauseButton();
    ASSERT_NE(pauseScreen(), nullptr);
    tapNode(pauseScreen()->getSoundItem());
    ASSERT_TRUE(Profile::sharedProfile()->getSoundMute());
    EXPECT_EQ(stormLoops(), 0);
    EXPECT_FALSE(effectPlaying("plane_skill_sound_3.mp3"));
    // The effects themselves run on and end as they would have, silently.
    tapNode(pauseScreen()->getContinueItem());
    EXPECT_TRUE(battle()->isPropsUsed(5));
    // Both effects must have ended before the sounds are checked again, which also catches a loop
    // started after continuing.
    ASSERT_TRUE(runUntil([&] { return !battle()->isPropsUsed(5) && !plane()->isSweeping(); }, 30 * kFps));
    EXPECT_EQ(stormLoops(), 0);
    EXPECT_FALSE(effectPlaying("plane_skill_sound_3.mp3"));
}

TEST_F(PropsScreens, AStormEndingDuringTheLinesAfterAWaveLeavesTheNextWaveUnslowed)
{
    loadDialogs(
        "<dialogs><dialog id=\"0\" level=\"0\" type=\"0\" boss_state=\"-1\" wave=\"0\" level_state=\"1\""
        " wave_pos=\"1\" talker_name=\"Ochre\" content=\"Well held.\" answer=\"Go on\" talker_head_id=\"1\""
        " talker_name_id=\"1\"/></dialogs>");
    FixtureWave first;
    // Exactly two: the first is shot for the prop, the second is slowed and then shot, which ends
    // the wave and opens the line.
    first.singles = 2;
    first.speed = 0.001f;
    first.space = 0.6f;
    FixtureWave second;
    second.singles = 3;
    second.speed = 0.001f;
    second.space = 0.5f;
    loadLevels(propsLevelTable({{first, second}}, always(4)));
    startBattle(0);
    PropSprite* storm = dropProp();
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    pickUpAndUse(storm);
    frames(2);
    ASSERT_TRUE(monstersInView()[0]->getSpeedCuted());
    shootRed();  // the wave's last monster: its lines open
    frames(1);
    ASSERT_TRUE(battle()->getDialogsBoxLayer());
    ASSERT_TRUE(battle()->getIsShowingDiaOrPause());
    // The storm runs out while the line is read.
    ASSERT_TRUE(runUntil([&] { return !battle()->isPropsUsed(5); }, 9 * kFps));
    EXPECT_EQ(stormLoops(), 0);
    EXPECT_FALSE(battle()->isScheduled(&GameMainLayer::showSnowStromSchedule));
    ASSERT_TRUE(answerLines());
    // Waves count from zero, so this is the second one.
    EXPECT_EQ(battle()->getCurrentWave(), 1);
    ASSERT_TRUE(waitForMonstersInView(2, 300));
    // Gives a leftover storm the same two frames in which it slowed the first wave's monster.
    frames(2);
    for (MonsterSprite* monster : monstersInView()) EXPECT_TRUE(walksFreely(monster));
}

TEST_F(PropsScreens, LevelSixsSecondWaveLinesBringKestrelsPlaneWhichSweepsForFree)
{
    unlockColors(6);
    equipPlane(0, 1, 3);
    // The set-up marks only level 0 as played; this level has to count as new.
    Profile::s_levelsState[6] = 0;
    // The default pack's level 6 with its story lines.
    std::ifstream lines(testsupport::generatedContentDir() + "dialogs.xml", std::ios::binary);
    ASSERT_TRUE(lines);
    loadDialogs(std::string(std::istreambuf_iterator<char>(lines), {}));
    ASSERT_TRUE(Level::initStatic(true));
    startBattle(6);
    // Holding the player's plane keeps its address from being reused, so comparing pointers in the
    // loop reliably tells the new plane apart, and its parent can be read after it is removed.
    const engine::RefPtr<PlaneSprite> own(plane());
    ASSERT_TRUE(own);
    // Play: answer the lines, shoot whatever walks in, until the scripted plane is there.
    ASSERT_TRUE(runUntil(
        [&] {
            // An open line is answered before any shot is tried, so each pass does one or the
            // other and the story cannot stall the play.
            if (battle()->getDialogsBoxLayer()) {
                hostRequest(HostEvent::AnswerDialogOrPause);
            } else if (!monstersInView().empty()) {
                shoot(monstersInView()[0]->getColor());
            }
            // The plane is tested for null before it is asked about its sweep, as there may be
            // none while one replaces the other.
            return plane() != own.get() && plane() && plane()->isSweeping();
        },
        120 * kFps));
    EXPECT_FALSE(battle()->getIsGameFailed());
    EXPECT_EQ(own->getParent(), nullptr) << "the player's plane has made way";
    EXPECT_EQ(battle()->getPlane(), Plane::getPlaneById(2));
    EXPECT_EQ(battle()->getCurrentWave(), 2) << "the last wave starts as it arrives";
    EXPECT_NEAR(plane()->getPositionX(), 0.3f * 960.f, 0.5f);
    // The player's plane keeps the three it was equipped with and plane 2 stays at zero, so the
    // scripted sweep was charged to neither.
    EXPECT_EQ(Profile::s_planeEnergy[0], 3);
    EXPECT_EQ(Profile::s_planeEnergy[2], 0);
    EXPECT_TRUE(effectPlaying("plane_skill_sound_3.mp3"));
}

}  // namespace
}  // namespace battletest
