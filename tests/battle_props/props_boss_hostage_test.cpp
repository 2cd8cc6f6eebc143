// Props and plane skills meet the boss and the hostages, and a restart in the middle of them.
#include "PropsFixture.h"
#include "battle/BossSprite.h"
#include "battle/HostageSprite.h"
#include "battle/MonsterSprite.h"
#include "battle/PlaneSprite.h"
#include "battle/PropSprite.h"
#include "data/Level.h"
#include "data/Plane.h"
#include "data/Profile.h"
#include "engine/armature/Armature.h"
#include "engine/base/Array.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace battletest {
namespace {

// Runs battles of one wave in which a prop or a plane skill meets a boss or hostages. The loaders
// write the level's XML through the props table, then patch single attributes into it before
// loading, so they must be called before startBattle. The helpers read the scene afresh on each
// call, because the boss joins it only after the battle has begun and hostages leave their lists
// when they die.
class PropsMeetBossAndHostages : public PropsTest {
protected:
    // One wave: `monsters` normal monsters (the first kill drops `kind`) and, unless -1, boss
    // `bossId` walking in at once.
    void loadWithBoss(int kind, int bossId, int monsters = 6, float bossSpeed = 0.0005f)
    {
        FixtureWave wave;
        wave.singles = monsters;
        wave.speed = 0.001f;
        wave.space = 0.8f;
        wave.bossId = bossId;
        std::string xml = propsLevelTable({{wave}}, always(kind));
        // std::to_string writes six decimals, so 0.0005 becomes "0.000500". A much smaller speed
        // would be rounded to zero and the boss would stand still.
        xml = withWaveAttribute(xml, "boss_speed", std::to_string(bossSpeed));
        loadLevels(xml);
    }
    // `primary` and `discolor` are the numbers of hostages of the two kinds, which the battle
    // keeps in separate arrays. Either may be 0.
    void loadWithHostages(int kind, int primary, int discolor)
    {
        FixtureWave wave;
        wave.singles = 6;
        wave.speed = 0.001f;
        wave.space = 0.8f;
        std::string xml = propsLevelTable({{wave}}, always(kind));
        xml = withWaveAttribute(xml, "primary_hostage_num", std::to_string(primary));
        xml = withWaveAttribute(xml, "discolor_hostage_num", std::to_string(discolor));
        xml = withWaveAttribute(xml, "hostage_create_space", "0.2");
        loadLevels(xml);
    }
    // Gives null until the boss is on the field, so tests wait for it before they use it.
    BossSprite* boss() const { return dynamic_cast<BossSprite*>(battle()->getChildByTag(GameMainLayer::kTagBoss)); }
    std::string bossMovement() const
    {
        engine::Armature* body = boss() ? boss()->getBossArmature() : nullptr;
        return body ? body->getAnimation()->getCurrentMovementID() : std::string();
    }
    // Copies the list, so a caller can join both kinds of hostages and go on checking them
    // whatever happens to the battle's array.
    std::vector<HostageSprite*> hostages(engine::Array* list) const
    {
        std::vector<HostageSprite*> out;
        for (engine::Ref* item : *list) out.push_back(static_cast<HostageSprite*>(item));
        return out;
    }
};

TEST_F(PropsMeetBossAndHostages, APropShowsTheBossAHitAndTakesNoLife)
{
    loadWithBoss(0, 0);
    startBattle(0);
    ASSERT_TRUE(runUntil([&] { return boss() != nullptr; }, kFps));
    PropSprite* vines = dropProp();
    ASSERT_TRUE(vines);
    // The life is read after dropProp, whose shots may have hurt the boss, so that any difference
    // would be due to the prop alone.
    const float life = boss()->getLife();
    pickUpAndUse(vines);
    // The prop only plays the boss's hit animation. The stun is kept for plane skills, so the flag
    // has to stay off.
    EXPECT_EQ(boss()->getBossArmature()->getAnimation()->getCurrentMovementIndex(), BossSprite::kHitByProp);
    EXPECT_EQ(boss()->getLife(), life);
    EXPECT_FALSE(boss()->getIsStunned());
}

class PlaneStunsTheBoss : public PropsMeetBossAndHostages, public ::testing::WithParamInterface<int> {};

// The wind and the single-colour world both outlast the boss's stun: it stands under its cover
// through its hit and stunned animations, then the cover goes and it walks on, also past the
// skill's end.
TEST_P(PlaneStunsTheBoss, TheStunHoldsTheTwoColouredBossUnderItsCoverThenItWalksOn)
{
    const int planeId = GetParam();
    equipPlane(planeId, 0, 1);
    loadWithBoss(0, 2);
    startBattle(0);
    ASSERT_TRUE(runUntil([&] { return boss() != nullptr; }, kFps));
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    BossSprite* stunned = boss();
    // Keeps the boss valid through the whole test, even if the scene should let go of it.
    const engine::RefPtr<BossSprite> hold(stunned);
    ASSERT_TRUE(stunned->getCoverSprite());
    EXPECT_FALSE(stunned->getCoverSprite()->isVisible());
    tap(centreOf(plane()));
    ASSERT_TRUE(plane()->getIsShowingSkill());
    // The state is checked before each frame is run, so frame 0 is the moment right after the tap.
    // The limit of 360 frames ends the loop if the stun never does.
    int stunFrames = 0;
    for (; stunned->getIsStunned() && stunFrames < 6 * kFps; ++stunFrames) {
        ASSERT_EQ(stunned->getSpeed(), 0.f) << "frame " << stunFrames;
        ASSERT_TRUE(stunned->getCoverSprite()->isVisible()) << "frame " << stunFrames;
        frames(1);
    }
    ASSERT_FALSE(stunned->getIsStunned());
    EXPECT_GT(stunFrames, kFps / 2) << "the hit and the stunned animation";
    // The skill must still be running here. Otherwise the speed below would not show that the boss
    // walks on during it.
    ASSERT_TRUE(plane()->getIsShowingSkill()) << "the skill outlasts the stun";
    EXPECT_GT(stunned->getSpeed(), 0.f);
    // The cover may stay a little after the stun is over, so its going is waited for separately.
    ASSERT_TRUE(runUntil([&] { return !stunned->getCoverSprite()->isVisible(); }, 2 * kFps)) << "the cover goes";
    ASSERT_TRUE(runUntil([&] { return !plane()->getIsShowingSkill(); }, 6 * kFps));
    // One more second passes after the skill, so that anything its end does to the boss would show
    // in the animation or the cover.
    frames(kFps);
    EXPECT_EQ(stunned->getBossArmature()->getAnimation()->getCurrentMovementIndex(), BossSprite::kWalk);
    EXPECT_FALSE(stunned->getCoverSprite()->isVisible());
    const float x = stunned->getPositionX();
    frames(10);
    EXPECT_LT(stunned->getPositionX(), x) << "it walks on";
}

// Plane 0 brings the wind and plane 1 the single-colour world.
INSTANTIATE_TEST_SUITE_P(WindAndWorld, PlaneStunsTheBoss, ::testing::Values(0, 1));

TEST_F(PropsMeetBossAndHostages, TheSweepStunsTheBossOnlyWhenItsTailReachesIt)
{
    equipPlane(2, 0, 1);
    // With a speed of 0 the boss keeps its place, and only the moving tail changes the distance
    // between them.
    loadWithBoss(0, 0, 6, 0.f);  // the boss waits beyond the right edge
    startBattle(0);
    ASSERT_TRUE(runUntil([&] { return boss() != nullptr; }, kFps));
    tap(centreOf(plane()));
    ASSERT_TRUE(plane()->isSweeping());
    EXPECT_FALSE(boss()->getIsStunned());
    // The two touch when their centres are no further apart than half of both widths together: 200
    // and 100 wide give a reach of 150.
    const float reach = (boss()->boundingBox().size.width + plane()->getExplodeSprite()->boundingBox().size.width) / 2.f;
    ASSERT_TRUE(runUntil(
        [&] {
            // The distance is checked on every frame, so a stun that came too early would be
            // caught by the check after the loop, and one that came late by the expectation inside
            // it.
            const float distance = boss()->getPosition().distance(plane()->getLightTailPos());
            if (boss()->getIsStunned()) return true;
            EXPECT_GT(distance, reach);
            return false;
        },
        5 * kFps));
    EXPECT_LE(boss()->getPosition().distance(plane()->getLightTailPos()), reach);
}

TEST_F(PropsMeetBossAndHostages, TheStormSlowsTheHostagesUntilItEnds)
{
    // Drop index 4 is the storm, and there is one hostage of each kind, so that both arrays are
    // covered.
    loadWithHostages(4, 1, 1);
    startBattle(0);
    PropSprite* storm = dropProp();
    ASSERT_TRUE(storm);
    std::vector<HostageSprite*> all = hostages(battle()->getPrimaryHostageArray());
    for (HostageSprite* hostage : hostages(battle()->getDiscolorHostagesArray())) all.push_back(hostage);
    ASSERT_EQ(all.size(), 2u);
    pickUpAndUse(storm);
    frames(1);
    for (HostageSprite* hostage : all) EXPECT_TRUE(hostage->getIsSpeedCutted());
    // The slowing has to be taken back when the storm ends, with the hostages still walking and
    // not left at 0.
    ASSERT_TRUE(runUntil([&] { return !battle()->isPropsUsed(5); }, 9 * kFps));
    for (HostageSprite* hostage : all) {
        EXPECT_FALSE(hostage->getIsSpeedCutted());
        EXPECT_GT(hostage->getSpeed(), 0.f);
    }
}

// The colour given to the hostage, and whether the red crystal kills it and so loses the level.
struct CrystalHostageCase {
    engine::Color3B hostage;
    bool lost;
};

class CrystalHostage : public PropsMeetBossAndHostages, public ::testing::WithParamInterface<CrystalHostageCase> {};

TEST_P(CrystalHostage, ARedCrystalKillsAHostageWithRedAndSparesTheOthers)
{
    const CrystalHostageCase c = GetParam();
    loadWithHostages(1, 0, 1);
    startBattle(0);
    PropSprite* crystal = dropProp();
    ASSERT_TRUE(crystal);
    ASSERT_EQ(battle()->getDiscolorHostagesArray()->count(), 1u);
    auto* hostage = static_cast<HostageSprite*>(battle()->getDiscolorHostagesArray()->objectAtIndex(0));
    ASSERT_TRUE(hostage);
    // A killed hostage leaves the battle's array, and this reference keeps it valid for the checks
    // that follow.
    const engine::RefPtr<HostageSprite> hold(hostage);
    hostage->unscheduleAllSelectors();  // it keeps the colour it is given
    hostage->setColor(c.hostage);
    pickUpAndUse(crystal);
    frames(13);  // the first strike
    EXPECT_EQ(hostage->getIsDead(), c.lost);
    EXPECT_EQ(battle()->getIsGameFailed(), c.lost);
    // A spared hostage has to stay in the list, and a dead one has to be gone from it.
    EXPECT_EQ(battle()->getDiscolorHostagesArray()->containsObject(hostage), !c.lost);
}

// What counts is the red in the colour, not pure red: 166, 166, 0 is lost as well, while green and
// black contain none and are spared.
INSTANTIATE_TEST_SUITE_P(Colours, CrystalHostage,
                         ::testing::Values(CrystalHostageCase{{255, 0, 0}, true}, CrystalHostageCase{{166, 166, 0}, true},
                                           CrystalHostageCase{{0, 255, 0}, false},
                                           CrystalHostageCase{{0, 0, 0}, false}));

TEST_F(PropsMeetBossAndHostages, ARestartEndsEveryEffectAndLightsThePlaneAgain)
{
    equipPlane(2, 0, 1);
    loadWithBoss(4, -1);
    Profile::s_levelsState[0] = 1;  // played before: the restart shows no first-play pictures
    startBattle(0);
    PropSprite* storm = dropProp();
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    pickUpAndUse(storm);
    tap(centreOf(plane()));
    ASSERT_EQ(stormLoops(), 1);
    ASSERT_TRUE(plane()->isSweeping());
    // Kept only to be compared by address with the flame after the restart, which must be a new
    // one attached to the same plane.
    engine::ParticleSystem* flame = plane()->getJetFlame();
    battle()->restart();
    EXPECT_EQ(stormLoops(), 0);
    EXPECT_FALSE(effectPlaying("plane_skill_sound_3.mp3"));
    EXPECT_FALSE(plane()->isSweeping());
    EXPECT_FALSE(plane()->getIsShowingSkill());
    // A schedule that survived the restart would go on acting in the new run, for example by
    // ending a storm that was never started there.
    EXPECT_FALSE(plane()->isScheduled(&PlaneSprite::lightingGrowSchedule));
    EXPECT_TRUE(battle()->getActivePropTypes().empty());
    EXPECT_FALSE(battle()->isScheduled(&GameMainLayer::showSnowStromSchedule));
    EXPECT_FALSE(battle()->isScheduled(&GameMainLayer::propSnowEndSchedule));
    EXPECT_EQ(battle()->getStormSoundId(), -1);
    EXPECT_TRUE(battle()->getPropsInViewArray()->empty());
    EXPECT_TRUE(battle()->getPropHaveSelectedArray()->empty());
    EXPECT_NE(plane()->getJetFlame(), flame);
    EXPECT_EQ(plane()->getJetFlame()->getParent(), plane());
    // The new run plays on: a monster walks in at its own speed.
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    // Two frames give a leftover storm the time to slow the newcomer before its speed is checked.
    frames(2);
    MonsterSprite* monster = monstersInView()[0];
    EXPECT_FALSE(monster->getSpeedCuted());
    EXPECT_FLOAT_EQ(monster->getSpeed(), monster->getInitialSpeed());
}

class RestartAfterTheScriptedPlane : public PropsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RestartAfterTheScriptedPlane, TheRestartBringsBackThePlayersOwnPlane)
{
    const bool equipped = GetParam();
    unlockColors(6);
    if (equipped) equipPlane(0, 1, 2);
    GameMainLayer* scene = startBattle(6);
    ASSERT_TRUE(scene);
    if (PlaneSprite* old = plane()) old->removeFromParentAndCleanup(true);
    scene->createTempPlaneById(2);
    // The flight in takes 61 frames, so after 62 the scripted plane has arrived and its sweep is
    // running when the restart comes.
    frames(kFps + 2);
    ASSERT_TRUE(plane()->isSweeping());
    scene->restart();
    EXPECT_FALSE(effectPlaying("plane_skill_sound_3.mp3"));
    // A player without a plane gets none back: the scripted one leaves the sprite, the record and
    // the tagged child all empty.
    if (!equipped) {
        EXPECT_FALSE(plane());
        EXPECT_FALSE(scene->getPlane());
        EXPECT_FALSE(scene->getChildByTag(GameMainLayer::kTagPlane));
        return;
    }
    ASSERT_TRUE(plane());
    // The sprite and the scene each hold a plane record, and both must have gone back from plane 2
    // to the equipped plane 0.
    EXPECT_EQ(plane()->getPlane(), Plane::getPlaneById(0));
    EXPECT_EQ(scene->getPlane(), Plane::getPlaneById(0));
    EXPECT_EQ(scene->getChildByTag(GameMainLayer::kTagPlane), plane());
    EXPECT_NEAR(plane()->getPositionX(), 0.3f * 960.f, 0.5f);
    EXPECT_FALSE(plane()->getIsShowingSkill());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAPlane, RestartAfterTheScriptedPlane, ::testing::Bool());

}  // namespace
}  // namespace battletest
