// The three bosses, played through the real inputs: their entry, the shots that beat them and
// those that make them dash, kind 1's regeneration, kind 2's decoy colour, stuns, the attacks
// on the turret's covers, and a boss the profile records as beaten.
#include <cmath>

#include "WaveFixture.h"
#include "battle/BarbetteSprite.h"
#include "battle/BossSprite.h"
#include "battle/MonsterSprite.h"
#include "data/Color.h"
#include "data/Profile.h"
#include "engine/armature/Armature.h"
#include "engine/base/Array.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace battletest {
namespace {

using engine::Color3B;

constexpr float kW = 960.f;

class Bosses : public WaveTest {
protected:
    void SetUp() override
    {
        WaveTest::SetUp();
        unlockColors(3);  // red, green, blue
    }
    // A wave of the boss alone (no monsters), entering the frame after the spawning starts.
    static WaveRow bossWave(int kind, float speed = 0.0005f)
    {
        WaveRow wave;
        wave.singles = 0;
        wave.bossId = kind;
        wave.bossSpeed = speed;
        wave.bossTime = 0.f;
        return wave;
    }
    BossSprite* enter(int kind, float speed = 0.0005f)
    {
        loadWaveLevels({{{bossWave(kind, speed)}}});
        play(0);
        EXPECT_FALSE(scene()->getIsBossDead());
        EXPECT_TRUE(runUntil([&] { return boss() != nullptr; }, 5));
        return boss();
    }
    // An unlocked colour that is neither of the two.
    static Color3B otherThan(const Color3B& a, const Color3B& b = Color3B::black())
    {
        for (engine::Ref* item : *Color::s_pDebloctingColorArray) {
            const Color3B c = static_cast<Color*>(item)->getColor();
            if (c != a && c != b) return c;
        }
        return Color3B::black();
    }
    // The colour a shot must have to hurt the boss.
    static Color3B target(const BossSprite* b) { return b->getType() == 2 ? b->getRealColor() : b->getColor(); }
    float distanceToTurret(const BossSprite* b) const
    {
        return b->getPositionX() - scene()->getBarbetteSprite()->getPositionX();
    }
};

TEST_F(Bosses, EachKindEntersBeyondTheRightEdgeInItsOwnBoxWithItsLifeBar)
{
    struct Case {
        int kind;
        float width;
        float aspect;
        const char* armature;
    };
    const Case cases[] = {{0, 0.12f, 251.f / 224.f, "Mask"}, {1, 0.3f, 207.f / 253.f, "SWORD"}, {2, 0.15f, 323.f / 205.f, "luoye"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        resetWorld();
        unlockColors(3);
        BossSprite* b = enter(c.kind);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->getTag(), GameMainLayer::kTagBoss);
        EXPECT_EQ(b->getZOrder(), scene()->getZOrder() + GameMainLayer::kZBoss);
        EXPECT_NEAR(b->getContentSize().width, c.width * kW, 0.5f);
        EXPECT_NEAR(b->getContentSize().height, c.width * c.aspect * kW, 0.5f);
        EXPECT_NEAR(b->getPositionX() + b->getSpeed() * kW, (1.f + c.width / 2.f) * kW, 0.5f);
        const BarbetteSprite* turret = scene()->getBarbetteSprite();
        const float bottom = turret->getPositionY() - turret->getContentSize().height / 2.f;
        EXPECT_NEAR(b->getPositionY(), bottom + b->getContentSize().height / 2.f, 0.5f);
        ASSERT_TRUE(b->getBossArmature());
        EXPECT_EQ(b->getBossArmature()->getName(), c.armature);
        EXPECT_FLOAT_EQ(b->getLife(), 5.f);
        EXPECT_EQ(b->getLifeBarMarks(), 4);
        EXPECT_EQ(b->getCoverSprite() != nullptr, c.kind == 2);
    }
}

TEST_F(Bosses, ABossOfSevenLivesShowsSevenSegments)
{
    Profile::s_bossLife[0] = 7;
    BossSprite* b = enter(0);
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(b->getMaxLife(), 7.f);
    EXPECT_EQ(b->getLifeBarMarks(), 6);
}

TEST_F(Bosses, KindZeroTakesFiveShotsOfItsCurrentColourAndEachShotGivesItANewOne)
{
    BossSprite* b = enter(0);
    ASSERT_TRUE(b);
    const engine::RefPtr<BossSprite> hold(b);
    // A wrong colour: a dash, no life lost, a new colour all the same.
    Color3B before = b->getColor();
    const float x = b->getPositionX();
    shoot(otherThan(before));
    EXPECT_FLOAT_EQ(b->getLife(), 5.f);
    EXPECT_NEAR(x - b->getPositionX(), b->getContentSize().width / 2.f, 0.01f);
    EXPECT_NE(b->getColor(), before);
    frames(40);  // the dodge is over

    for (int shot = 1; shot <= 5; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        EXPECT_FALSE(scene()->getIsBossDead());
        before = b->getColor();
        shoot(before);
        EXPECT_FLOAT_EQ(b->getLife(), 5.f - static_cast<float>(shot));
        EXPECT_NE(b->getColor(), before);
        EXPECT_NEAR(b->getLifeBar()->getPercentage(), (5.f - static_cast<float>(shot)) * 20.f, 0.01f);
    }
    // Beaten from the start of its death: the wave, and with it the level, ends meanwhile.
    EXPECT_TRUE(scene()->getIsBossDead());
    EXPECT_EQ(b->getSpeed(), 0.f);
    EXPECT_EQ(b->getBossArmature()->getAnimation()->getCurrentMovementIndex(), BossSprite::kDeath);
    ASSERT_TRUE(runUntil([&] { return scene()->getIsGameOver(); }, 3));
    EXPECT_FALSE(scene()->getIsGameFailed());
    EXPECT_TRUE(levelWon(0));
}

TEST_F(Bosses, WithASingleUnlockedColourEveryShotOfItHurtsAndNothingWaitsForAnotherColour)
{
    unlockColors(1);
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        resetWorld();
        unlockColors(1);
        BossSprite* b = enter(kind);
        ASSERT_TRUE(b);
        for (int shot = 0; shot < 10 && !scene()->getIsBossDead(); ++shot) shoot(Color3B(255, 0, 0));
        EXPECT_TRUE(scene()->getIsBossDead());
        EXPECT_EQ(target(b), Color3B(255, 0, 0));
    }
}

TEST_F(Bosses, KindOneRegainsHalfALifePerSecondUpToItsMaximum)
{
    BossSprite* b = enter(1);
    ASSERT_TRUE(b);
    shoot(b->getColor());
    shoot(b->getColor());
    EXPECT_NEAR(b->getLife(), 3.f, 0.02f);
    EXPECT_TRUE(b->getIsRegenerating());
    frames(120);
    EXPECT_NEAR(b->getLife(), 4.f, 0.03f);
    frames(150);
    EXPECT_FLOAT_EQ(b->getLife(), 5.f);
    EXPECT_FALSE(b->getIsRegenerating());
    // A wrong colour makes it dash and keeps its colour.
    const Color3B colour = b->getColor();
    shoot(otherThan(colour));
    EXPECT_EQ(b->getColor(), colour);
    EXPECT_FLOAT_EQ(b->getLife(), 5.f);
}

TEST_F(Bosses, KindOneIsBeatenByShotsFasterThanItHeals)
{
    BossSprite* b = enter(1);
    ASSERT_TRUE(b);
    for (int shot = 0; shot < 6 && !scene()->getIsBossDead(); ++shot) shoot(b->getColor());
    EXPECT_TRUE(scene()->getIsBossDead());
    ASSERT_TRUE(runUntil([&] { return scene()->getIsGameOver(); }, 200));
    EXPECT_TRUE(levelWon(0));
}

TEST_F(Bosses, KindTwoIgnoresItsDecoyDashesAtOtherColoursAndIsHurtOnlyByItsRealColour)
{
    BossSprite* b = enter(2);
    ASSERT_TRUE(b);
    const engine::RefPtr<BossSprite> hold(b);
    // Neither colour: a dash; both colours move on, the real one away from the reference and
    // the decoy away from the real one.
    float x = b->getPositionX();
    shoot(otherThan(b->getRealColor(), b->getFakeColor()));
    EXPECT_FLOAT_EQ(b->getLife(), 5.f);
    EXPECT_NEAR(x - b->getPositionX(), b->getContentSize().width / 2.f, 0.01f);
    EXPECT_NE(b->getRealColor(), b->getColor());
    EXPECT_NE(b->getFakeColor(), b->getRealColor());
    frames(40);
    // The decoy: no life lost, no dash.
    x = b->getPositionX();
    shoot(b->getFakeColor());
    EXPECT_FLOAT_EQ(b->getLife(), 5.f);
    EXPECT_NEAR(b->getPositionX(), x, b->getSpeed() * kW + 0.01f);
    // Each refresh puts the real colour on a half drawn anew, and the body shows it there.
    engine::Armature* body = b->getBossArmature();
    ASSERT_TRUE(body);
    const auto boneColour = [&](const char* bone) { return body->getBone(bone)->getColor(); };
    bool left = false, right = false;
    for (int i = 0; i < 24; ++i) {
        b->refreash();
        (b->isRealColorLeft() ? left : right) = true;
        const Color3B onLeft = b->isRealColorLeft() ? b->getRealColor() : b->getFakeColor();
        const Color3B onRight = b->isRealColorLeft() ? b->getFakeColor() : b->getRealColor();
        ASSERT_EQ(boneColour("left_change_01"), onLeft);
        ASSERT_EQ(boneColour("left_change_02"), onLeft);
        ASSERT_EQ(boneColour("change_01"), onRight);
        ASSERT_EQ(boneColour("change_02"), onRight);
    }
    EXPECT_TRUE(left && right);
    // The real colour hurts, whichever half shows it.
    while (!scene()->getIsBossDead()) {
        const float life = b->getLife();
        shoot(b->getRealColor());
        ASSERT_FLOAT_EQ(b->getLife(), life - 1.f);
    }
    ASSERT_TRUE(runUntil([&] { return scene()->getIsGameOver(); }, 200));
    EXPECT_TRUE(levelWon(0));
}

TEST_F(Bosses, KindTwoHitJustAfterItsDashWalksOnOnceTheHitIsOver)
{
    BossSprite* b = enter(2);
    ASSERT_TRUE(b);
    const engine::RefPtr<BossSprite> hold(b);
    engine::ArmatureAnimation* animation = b->getBossArmature()->getAnimation();
    shoot(otherThan(b->getRealColor(), b->getFakeColor()));
    // The real colour the moment the dodge is over, while the walk after the dash is still due.
    ASSERT_TRUE(runUntil([&] { return animation->getCurrentMovementIndex() == BossSprite::kWalk; }, 29));
    ASSERT_TRUE(b->isScheduled(&BossSprite::showMoveAnimationSchedule));
    shoot(b->getRealColor());
    EXPECT_FLOAT_EQ(b->getLife(), 4.f);
    EXPECT_EQ(b->getSpeed(), 0.f);
    frames(90);
    EXPECT_FLOAT_EQ(b->getSpeed(), b->getSavedSpeed()) << "it stands only while it is hit";
    const float x = b->getPositionX();
    frames(1);
    EXPECT_LT(b->getPositionX(), x);
}

TEST_F(Bosses, ADashNearTheTurretStopsAtTheTurret)
{
    BossSprite* b = enter(1, 0.004f);
    ASSERT_TRUE(b);
    const float half = b->getContentSize().width / 2.f;
    ASSERT_TRUE(runUntil([&] { return distanceToTurret(b) < half * 0.9f || b->getIsAttacking(); }, 600));
    ASSERT_FALSE(b->getIsAttacking()) << "the boss should still be walking";
    shoot(otherThan(b->getColor()));
    EXPECT_NEAR(distanceToTurret(b), 0.f, 0.01f);
}

TEST_F(Bosses, AtTheTurretEachAttackStripsOneCoverAndTheOneAfterTheLastLosesTheLevel)
{
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        resetWorld();
        unlockColors(3);
        profile()->barbetteLevelUp();
        profile()->barbetteLevelUp();  // two covers
        BossSprite* b = enter(kind, 0.01f);
        ASSERT_TRUE(b);
        const engine::RefPtr<BossSprite> hold(b);
        BarbetteSprite* turret = scene()->getBarbetteSprite();
        ASSERT_TRUE(turret->getIsHaveSecondCover());
        ASSERT_TRUE(runUntil([&] { return b->getIsAttacking(); }, 300));
        EXPECT_EQ(b->getSpeed(), 0.f);
        EXPECT_TRUE(turret->boundingBox().containsPoint(b->getPosition()));
        ASSERT_TRUE(runUntil([&] { return !turret->getIsHaveSecondCover(); }, 120));
        EXPECT_TRUE(turret->getIsHaveFirstCover());
        ASSERT_TRUE(runUntil([&] { return !turret->isHaveProcted(); }, 200));
        EXPECT_FALSE(scene()->getIsGameFailed());
        ASSERT_TRUE(runUntil([&] { return scene()->getIsGameFailed(); }, 300));
        EXPECT_EQ(Profile::s_levelsState[0], 1);
        // The turret is thrown away: spinning, shrinking, flying to the top left.
        const engine::Vec2 before = turret->getPosition();
        frames(15);
        EXPECT_LT(turret->getRotation(), -300.f);
        EXPECT_LT(turret->getScale(), 1.f);
        EXPECT_LT(turret->getPositionX(), before.x);
        EXPECT_GT(turret->getPositionY(), before.y);
    }
}

TEST_F(Bosses, APlaneSkillStunsItAndADeathDuringTheStunWaitsForTheNextShot)
{
    BossSprite* b = enter(2);
    ASSERT_TRUE(b);
    const engine::RefPtr<BossSprite> hold(b);
    b->attackedByType(BossSprite::kByPlane);
    EXPECT_TRUE(b->getIsStunned());
    EXPECT_EQ(b->getSpeed(), 0.f);
    EXPECT_TRUE(b->getCoverSprite()->isVisible());
    // Shots still take life while it is stunned, but it does not die.
    for (int shot = 0; shot < 5; ++shot) shoot(b->getRealColor());
    EXPECT_FLOAT_EQ(b->getLife(), 0.f);
    EXPECT_FALSE(scene()->getIsBossDead());
    // Without a plane showing its skill it recovers and walks on.
    ASSERT_TRUE(runUntil([&] { return !b->getIsStunned(); }, 300));
    EXPECT_FLOAT_EQ(b->getSpeed(), b->getSavedSpeed());
    EXPECT_TRUE(runUntil([&] { return !b->getCoverSprite()->isVisible(); }, 60)) << "its cover goes";
    shoot(b->getFakeColor());
    EXPECT_TRUE(scene()->getIsBossDead());
}

TEST_F(Bosses, APropHitShowsOnlyAnAnimation)
{
    BossSprite* b = enter(0);
    ASSERT_TRUE(b);
    b->attackedByType(BossSprite::kByProp);
    EXPECT_FLOAT_EQ(b->getLife(), 5.f);
    EXPECT_EQ(b->getBossArmature()->getAnimation()->getCurrentMovementIndex(), BossSprite::kHitByProp);
    EXPECT_FALSE(b->getIsStunned());
}

TEST_F(Bosses, ABossTheProfileRecordsAsBeatenDoesNotComeBack)
{
    // Winning level 36 records bosses 1 and 2 as beaten for good.
    std::vector<LevelRow> levels = quickLevels(Profile::kLevelCount);
    WaveRow withBoss;
    withBoss.singles = 1;
    withBoss.speed = 0.004f;
    withBoss.bossId = 2;
    withBoss.bossTime = 0.1f;
    levels[1].waves = {withBoss};
    loadWaveLevels(levels);
    profile()->setDeblockingLevelsNum(Profile::kLevelCount);
    Profile::s_levelsState[36] = 1;
    play(36);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    shoot(monstersInView()[0]->getColor());
    ASSERT_TRUE(runUntil([&] { return scene()->getIsGameOver(); }, 5));
    ASSERT_EQ(Profile::s_bossState[2], 1);

    resetWorldKeepingSave();
    ASSERT_EQ(Profile::s_bossState[2], 1) << "saved";
    unlockColors(3);
    loadWaveLevels(levels);
    play(1);
    EXPECT_TRUE(scene()->getIsBossDead());
    frames(30);  // well past the boss's entry time
    EXPECT_EQ(boss(), nullptr);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    shoot(monstersInView()[0]->getColor());
    frames(1);
    EXPECT_TRUE(scene()->getIsGameOver()) << "the wave ends with its monsters";
    EXPECT_TRUE(levelWon(1));
}

}  // namespace
}  // namespace battletest
