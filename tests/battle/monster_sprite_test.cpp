/*
 * Checks the monster sprite by itself: walking, hits, death, the effects that change its speed,
 * and its score weight. spawn() makes a record and puts a sprite for it on the field of ActorTest;
 * the tests then call the sprite directly and step frames where walking, breaking free or dying
 * takes time. The field may drop a dead monster, so tests that look at one afterwards hold a
 * reference of their own. Behind the speed tests stands one rule: the end of snow or light
 * restores the initial speed, not the speed found at the start, and a monster held still stays
 * still until released.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "ActorFixture.h"
#include "battle/MonsterSprite.h"
#include "data/Color.h"
#include "data/Monster.h"
#include "engine/armature/Armature.h"
#include "engine/base/Array.h"

namespace battletest {
namespace {

class MonsterSpriteTest : public ActorTest {
protected:
    // A monster of the colour type and kind at (x, 0.5) of the field.
    MonsterSprite* spawn(int colorType, int kind, float speed, float x = 0.8f)
    {
        // The record's reference here ends with this function, so whatever the sprite needs later
        // it must take during create().
        auto record = engine::RefPtr<Monster>::adopt(new Monster(colorType, kind));
        return MonsterSprite::create(record.get(), engine::Rect(x, 0.5f, 0.15f, 0.3f), field(), 15, speed, false);
    }
    // -1 when no monster could be made.
    int levelOf(int colorType)
    {
        const MonsterSprite* monster = spawn(colorType, 0, 0.001f);
        return monster ? monster->getLevel() : -1;
    }
    bool inGroup(int type, engine::Color3B color)
    {
        for (engine::Ref* item : *Color::groupForType(type))
            if (static_cast<Color*>(item)->getColor() == color) return true;
        return false;
    }
};

TEST_F(MonsterSpriteTest, WalksAFixedFractionOfTheFieldEveryFrame)
{
    MonsterSprite* monster = spawn(11, 0, 0.002f);
    ASSERT_TRUE(monster && monster->getArmature());
    EXPECT_FLOAT_EQ(monster->getAramtureTime(), 1.f);
    EXPECT_FLOAT_EQ(monster->getArmature()->getAnimation()->getSpeedScale(), 1.f);
    monster->move();
    // Read after move() but before any frame, so that one frame makes exactly one step.
    const float start = monster->getPositionX();
    frames(1);
    // 0.002 of the 960 point width is 1.92 points a frame, and 19.2 after ten frames. The second
    // check is looser because rounding adds up over the steps.
    EXPECT_NEAR(start - monster->getPositionX(), 1.92f, 1e-3f);
    frames(9);
    EXPECT_NEAR(start - monster->getPositionX(), 19.2f, 1e-2f);
}

TEST_F(MonsterSpriteTest, ABiggerMonsterTakesANewColourOfItsTypeAndDiesAtTheSecondHit)
{
    // Three colours give type 11 another colour to change to; with red alone the monster would
    // keep its own, as the next test shows.
    unlockColors(3);
    MonsterSprite* monster = spawn(11, 1, 0.002f);
    ASSERT_TRUE(monster);
    EXPECT_EQ(monster->getLife(), 100);
    // The same colour type weighs 1 on a normal monster, as the last test shows.
    EXPECT_EQ(monster->getLevel(), 6);
    const engine::Color3B before = monster->getColor();
    // Leaves 50 of 100 life, so it survives and must change colour within its group.
    monster->reduceLife(50);
    EXPECT_FALSE(monster->getIsDead());
    EXPECT_NE(monster->getColor(), before);
    EXPECT_TRUE(inGroup(11, monster->getColor()));
    monster->reduceLife(50);
    EXPECT_TRUE(monster->getIsDead());
}

TEST_F(MonsterSpriteTest, ASurvivorWhoseGroupHasNoOtherColourKeepsItsColour)
{
    MonsterSprite* monster = spawn(11, 1, 0.002f);  // only red is unlocked
    ASSERT_NE(monster, nullptr);
    monster->reduceLife(50);
    EXPECT_FALSE(monster->getIsDead());
    EXPECT_EQ(monster->getColor(), engine::Color3B(255, 0, 0));
}

TEST_F(MonsterSpriteTest, AHitOnADeadMonsterOnlyLowersItsLife)
{
    MonsterSprite* monster = spawn(11, 0, 0.002f);
    ASSERT_NE(monster, nullptr);
    monster->reduceLife(50);
    ASSERT_TRUE(monster->getIsDead());
    const engine::Color3B color = monster->getColor();
    // Life goes from 0 to -50: it is not held at zero, so a test for death has to accept negative
    // values. The new colour that a survivor takes must not be given here.
    monster->reduceLife(50);
    EXPECT_TRUE(monster->getIsDead());
    EXPECT_EQ(monster->getLife(), -50);
    EXPECT_EQ(monster->getColor(), color);
}

TEST_F(MonsterSpriteTest, TheDeathAnimationRemovesTheMonster)
{
    MonsterSprite* monster = spawn(11, 0, 0.002f);
    ASSERT_NE(monster, nullptr);
    // Keeps the object valid once the field has let go of it, so getParent() can still be asked.
    engine::RefPtr<MonsterSprite> hold(monster);
    monster->reduceLife(50);
    // The hit only marks the monster dead; this call stops it and starts the animation that ends
    // with its removal.
    monster->showDead();
    EXPECT_EQ(monster->getSpeed(), 0.f);
    EXPECT_TRUE(runUntil([&] { return monster->getParent() == nullptr; }, 600));
}

TEST_F(MonsterSpriteTest, SnowThenVinesThenTheEndOfSnowKeepsItStillUntilTheVinesEnd)
{
    MonsterSprite* monster = spawn(11, 0, 0.002f);
    ASSERT_NE(monster, nullptr);
    monster->speedCut();
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.001f);
    EXPECT_TRUE(monster->getSnowSprite());
    monster->stop();
    EXPECT_EQ(monster->getSpeed(), 0.f);
    // The end of the snow takes the snow sprite away but must not set a bound monster walking.
    monster->speedUp();
    EXPECT_EQ(monster->getSpeed(), 0.f);
    EXPECT_FALSE(monster->getSnowSprite());
    // The vines do not wear off with time: without continueMove() it stays bound.
    frames(120);
    EXPECT_EQ(monster->getSpeed(), 0.f);
    monster->continueMove();
    EXPECT_TRUE(runUntil([&] { return monster->getSpeed() > 0.f; }, 600));
    // The snow ended while it was bound, so it comes back at full speed and not at the 0.001 it
    // had before the vines.
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.002f);
}

TEST_F(MonsterSpriteTest, BreakingFreeDuringTheSnowGivesHalfTheInitialSpeed)
{
    MonsterSprite* monster = spawn(11, 0, 0.002f);
    ASSERT_NE(monster, nullptr);
    monster->speedCut();
    monster->stop();
    monster->continueMove();
    EXPECT_TRUE(runUntil([&] { return monster->getSpeed() > 0.f; }, 900));
    // Here the snow still lasts, so the release gives 0.002 / 2 and not the full speed.
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.001f);
}

TEST_F(MonsterSpriteTest, EffectsDoNotStack)
{
    MonsterSprite* monster = spawn(11, 0, 0.003f);
    ASSERT_NE(monster, nullptr);
    monster->speedCut();
    monster->speedCut();
    // A second cut would have given 0.00075.
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.0015f);
    monster->speedUp();
    monster->speedUp();
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.003f);
    monster->speedCutedByLight();
    monster->speedCutedByLight();
    // One third of 0.003; applied twice it would be about 0.00033.
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.001f);
    monster->recoverSpeed();
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.003f);
    monster->recoverSpeed();
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.003f);
    monster->continueMove();  // not bound: nothing happens
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.003f);
    monster->pause();
    // The second pause finds speed 0 and must not store that as the speed to go back to, or
    // resume() would leave the monster standing.
    monster->pause();
    EXPECT_EQ(monster->getSpeed(), 0.f);
    monster->resume();
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.003f);
}

// Effects that overlap, started and ended in each order. Snow halves the speed it finds, the
// single-colour world takes a third of it; each one's end, and the wind, set the initial speed;
// a bound, paused or dying monster does not walk, whatever ends meanwhile.
TEST_F(MonsterSpriteTest, OverlappingEffectsFollowTheirOrderOfStartAndEnd)
{
    enum Step { SnowOn, SnowOff, LightOn, LightOff, VinesOn, VinesOff, Wind, Pause, Resume, Die };
    struct Case {
        const char* name;
        std::vector<std::pair<Step, float>> steps;  // each step, then the speed as a share of the creation speed
    };
    // In the first case light leaves 1/3 and snow halves that to 1/6. The end of the snow then
    // gives the full speed although the light still lasts, and the end of the light changes
    // nothing more. Wind differs because it lowers the initial speed itself: after wind and snow
    // (0.25) the end of the snow gives 0.5, not 1.
    const Case cases[] = {
        {"light, snow, snow ends, light ends", {{LightOn, 1 / 3.f}, {SnowOn, 1 / 6.f}, {SnowOff, 1}, {LightOff, 1}}},
        {"light, snow, light ends, snow ends", {{LightOn, 1 / 3.f}, {SnowOn, 1 / 6.f}, {LightOff, 1}, {SnowOff, 1}}},
        {"snow, light, light ends, snow ends", {{SnowOn, 0.5f}, {LightOn, 1 / 6.f}, {LightOff, 1}, {SnowOff, 1}}},
        {"snow, light, snow ends, light ends", {{SnowOn, 0.5f}, {LightOn, 1 / 6.f}, {SnowOff, 1}, {LightOff, 1}}},
        {"vines, light, light ends, vines end", {{VinesOn, 0}, {LightOn, 0}, {LightOff, 0}, {VinesOff, 1}}},
        {"vines, light, vines end, light ends", {{VinesOn, 0}, {LightOn, 0}, {VinesOff, 1}, {LightOff, 1}}},
        {"light, vines, vines end, light ends", {{LightOn, 1 / 3.f}, {VinesOn, 0}, {VinesOff, 1}, {LightOff, 1}}},
        {"snow, wind, snow ends", {{SnowOn, 0.5f}, {Wind, 0.5f}, {SnowOff, 0.5f}}},
        {"wind, snow, snow ends", {{Wind, 0.5f}, {SnowOn, 0.25f}, {SnowOff, 0.5f}}},
        {"light, pause, light ends, resume", {{LightOn, 1 / 3.f}, {Pause, 0}, {LightOff, 0}, {Resume, 1}}},
        {"snow, pause, snow ends, resume", {{SnowOn, 0.5f}, {Pause, 0}, {SnowOff, 0}, {Resume, 1}}},
        {"light, death, light ends", {{LightOn, 1 / 3.f}, {Die, 0}, {LightOff, 0}}},
    };
    // Even the smallest moving share, 1/6, is 0.001 here, far above the tolerance of 1e-6.
    constexpr float kSpeed = 0.006f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonsterSprite* monster = spawn(11, 0, kSpeed);
        ASSERT_TRUE(monster && monster->getArmature());
        const engine::RefPtr<MonsterSprite> hold(monster);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const auto [step, share] = c.steps[i];
            switch (step) {
                case SnowOn: monster->speedCut(); break;
                case SnowOff: monster->speedUp(); break;
                case LightOn: monster->speedCutedByLight(); break;
                case LightOff: monster->recoverSpeed(); break;
                case VinesOn: monster->stop(); break;
                // Breaking free takes frames, so this step waits until the monster moves before
                // its speed is compared.
                case VinesOff:
                    monster->continueMove();
                    EXPECT_EQ(monster->getSpeed(), 0.f) << "breaking free takes a moment";
                    ASSERT_TRUE(runUntil([&] { return monster->getSpeed() > 0.f; }, 900));
                    break;
                case Wind: monster->resetSpeed(monster->getInitialSpeed() * 0.5f); break;
                case Pause: monster->pause(); break;
                case Resume: monster->resume(); break;
                case Die:
                    // More than the 50 life of a normal monster, so one call kills it.
                    monster->reduceLife(100);
                    monster->showDead();
                    break;
            }
            // Compared after every step, so a wrong speed in the middle is reported even when the
            // last one is right.
            EXPECT_NEAR(monster->getSpeed(), share * kSpeed, 1e-6f) << "after step " << i + 1;
        }
        // Clears the field, so that monsters of finished cases are not there during the frames of
        // later ones.
        monster->removeFromParentAndCleanup(true);
    }
}

TEST_F(MonsterSpriteTest, TheSecondWindIsClampedAtHalfTheCreationSpeed)
{
    MonsterSprite* monster = spawn(11, 0, 0.002f);
    ASSERT_NE(monster, nullptr);
    monster->resetSpeed(monster->getInitialSpeed() * 0.5f);
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.001f);
    // The first wind lowered the initial speed to 0.001, so this one asks for 0.0005 and is held
    // at half of the creation speed, 0.001.
    monster->resetSpeed(monster->getInitialSpeed() * 0.5f);
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.001f);
    // The animation slows with the walk: its time scale is 1 at creation.
    EXPECT_FLOAT_EQ(monster->getAramtureTime(), 0.5f);
}

TEST_F(MonsterSpriteTest, ReachingTheTurretLineKillsItThere)
{
    // Starts at 432 points, 48 short of the line at 384. At 9.6 points a frame it gets there in
    // about five frames, so ten leave room.
    MonsterSprite* monster = spawn(11, 0, 0.01f, 0.45f);
    ASSERT_NE(monster, nullptr);
    // Dead, it may leave the field before the checks below.
    const engine::RefPtr<MonsterSprite> hold(monster);
    monster->move();
    frames(10);
    EXPECT_TRUE(monster->getIsDead());
    // It stands on the line itself: the steps after its death must not carry it further.
    EXPECT_FLOAT_EQ(monster->getPositionX(), 0.4f * 960.f);
    EXPECT_LT(monster->getLife(), 1);
}

TEST_F(MonsterSpriteTest, TheScoreWeightFollowsTheColourType)
{
    // Unlocks enough colours for each type asked below; a type without a monster would show as -1
    // from levelOf().
    unlockColors(19);
    EXPECT_EQ(levelOf(11), 1);
    EXPECT_EQ(levelOf(21), 2);
    EXPECT_EQ(levelOf(31), 3);
    // The weight does not follow the type's number: 22 counts for more than 31.
    EXPECT_EQ(levelOf(22), 4);
    EXPECT_EQ(levelOf(32), 5);
    // A real weight of 0, distinct from the -1 for no monster.
    EXPECT_EQ(levelOf(0), 0);
}

}  // namespace
}  // namespace battletest
