/*
 * Checks the turret sprite by itself on the field of ActorTest: what each level brings, how key
 * letters mix its colour, how a shot runs and how covers are lost and restored. The tests get
 * their sprite from turret() and drive it by direct calls, without touches. A shot ends only as
 * frames pass, so frames() must run before its end state is read.
 */
#include "ActorFixture.h"
#include "battle/BarbetteSprite.h"
#include "data/Barbette.h"
#include "engine/scene/Sprite.h"

namespace battletest {
namespace {

class BarbetteSpriteTest : public ActorTest {
protected:
    BarbetteSprite* turret(int id)
    {
        // Position and size are fractions of the 960 x 640 field: x 0.31 is about 298 points.
        return BarbetteSprite::create(Barbette::getBarbetteByLevel(id), engine::Rect(0.31f, 0.45f, 0.22f, 0.3f),
                                      field(), 10);
    }
};

TEST_F(BarbetteSpriteTest, CoversAttackAndChaosImmunityFollowTheLevel)
{
    struct Case {
        int id;
        bool first, second, immune;
        int atk;
    };
    // Each level adds one thing to the level before: first cover, second cover, attack 100 instead
    // of 50, chaos immunity.
    const Case cases[] = {{0, false, false, false, 50}, {1, true, false, false, 50}, {2, true, true, false, 50},
                          {3, true, true, false, 100}, {4, true, true, true, 100}};
    for (const Case& c : cases) {
        BarbetteSprite* sprite = turret(c.id);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getIsHaveFirstCover(), c.first) << c.id;
        EXPECT_EQ(sprite->getIsHaveSecondCover(), c.second) << c.id;
        EXPECT_EQ(sprite->getIsImmnueChaos(), c.immune) << c.id;
        EXPECT_EQ(sprite->getATK(), c.atk) << c.id;
        if (c.second) {
            EXPECT_EQ(sprite->getSecondCoverSprite()->getOpacity(), 150);
        }
    }
}

TEST_F(BarbetteSpriteTest, LettersSetChannelsAndTheContainerShowsTheMix)
{
    BarbetteSprite* sprite = turret(0);
    sprite->refreshColor("r");
    // The capital replaces the small letter's value: red goes from 166 to 255 and is neither added
    // up nor kept.
    sprite->refreshColor("R");
    EXPECT_EQ(sprite->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(sprite->getBrowState(), BarbetteSprite::kBrowAfraid);
    sprite->refreshColor("g");
    // A letter that names no channel must leave the mix as it is.
    sprite->refreshColor("x");
    sprite->refresh();
    EXPECT_EQ(sprite->getColor(), engine::Color3B(255, 166, 0));
    EXPECT_EQ(sprite->getContainerSprite()->getColor(), engine::Color3B(255, 166, 0));
    sprite->setColor(engine::Color3B(166, 0, 255));
    // The bright colour lifts each non-zero channel to 255, so 166 becomes 255 while 0 stays 0.
    EXPECT_EQ(sprite->getBrightColor(), engine::Color3B(255, 0, 255));
    sprite->resetColor();
    EXPECT_EQ(sprite->getColor(), engine::Color3B(0, 0, 0));
}

TEST_F(BarbetteSpriteTest, FiringShowsOneLaserAtATime)
{
    BarbetteSprite* sprite = turret(0);
    sprite->setColor(engine::Color3B(166, 0, 255));
    sprite->fire();
    EXPECT_FALSE(sprite->getIsReleased());
    EXPECT_TRUE(sprite->getIsFiring());
    EXPECT_EQ(sprite->getBrowState(), BarbetteSprite::kBrowAttacked);
    engine::Sprite* laser = sprite->getLaserSprite();
    ASSERT_TRUE(laser && sprite->getInnerLaserSprite());
    EXPECT_EQ(laser->getColor(), engine::Color3B(166, 0, 255));
    EXPECT_EQ(sprite->getInnerLaserSprite()->getColor(), engine::Color3B(255, 0, 255));
    const std::size_t children = sprite->getChildrenCount();
    // The first shot cleared this flag; setting it again leaves the running laser as the reason
    // why no second one appears.
    sprite->setIsReleased(true);
    sprite->fire();
    EXPECT_EQ(sprite->getChildrenCount(), children);
    EXPECT_EQ(sprite->getLaserSprite(), laser);
    frames(60);
    EXPECT_FALSE(sprite->getIsFiring());
    EXPECT_FALSE(sprite->getLaserSprite());
    // Both laser sprites, outer and inner, are gone from the children.
    EXPECT_EQ(sprite->getChildrenCount(), children - 2);
    EXPECT_EQ(sprite->getBrowState(), BarbetteSprite::kBrowNormal);
}

TEST_F(BarbetteSpriteTest, CoversGoOuterFirstAndComeBackOnReset)
{
    BarbetteSprite* sprite = turret(2);
    sprite->showProctedCoverEx();
    EXPECT_TRUE(sprite->getIsHaveFirstCover());
    EXPECT_FALSE(sprite->getIsHaveSecondCover());
    sprite->showProctedCoverEx();
    EXPECT_FALSE(sprite->isHaveProcted());
    // A hit with no cover left must change nothing.
    sprite->showProctedCoverEx();
    EXPECT_FALSE(sprite->isHaveProcted());
    frames(130);
    sprite->resetCover();
    EXPECT_TRUE(sprite->getIsHaveFirstCover());
    EXPECT_TRUE(sprite->getIsHaveSecondCover());
    EXPECT_EQ(sprite->getFirstCoverSprite()->getOpacity(), 255);
}

}  // namespace
}  // namespace battletest
