// Picking props up and using them, by touch and by the host's prop keys.
#include "PropsFixture.h"
#include "battle/MonsterSprite.h"
#include "battle/PropSprite.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"

namespace battletest {
namespace {

class PropsPickUp : public PropsTest {
protected:
    // Monsters every second; each shot kill drops vines.
    void loadVines(int monsters = 6)
    {
        FixtureWave wave;
        wave.singles = monsters;
        wave.speed = 0.002f;
        wave.space = 1.f;
        loadLevels(propsLevelTable({{wave}}, always(0)));
    }
    engine::Vec2 bottomCentre() const { return {0.5f * 960.f, 0.15f * 640.f}; }
};

TEST_F(PropsPickUp, ATouchPicksThePropUpToTheBottomCentreAndASecondTouchUsesIt)
{
    FixtureWave wave;
    wave.singles = 2;
    wave.speed = 0.002f;
    wave.space = 21.f;  // nothing walks in while the prop waits
    loadLevels(propsLevelTable({{wave}}, always(0)));
    startBattle(0);
    PropSprite* prop = dropProp();
    ASSERT_TRUE(prop);
    tap(centreOf(prop));
    EXPECT_EQ(pickedUpProp(), prop);
    EXPECT_TRUE(prop->getIsSelected());
    EXPECT_FALSE(battle()->getPropsInViewArray()->containsObject(prop));
    EXPECT_EQ(prop->getPosition(), bottomCentre());

    // It waits there well past its time on the field.
    frames(20 * kFps);
    EXPECT_EQ(prop->getParent(), battle());
    EXPECT_EQ(prop->getPosition(), bottomCentre());
    EXPECT_FALSE(prop->getIsUsed());

    ASSERT_TRUE(waitForMonstersInView(1, 300));
    tap(centreOf(prop));
    EXPECT_TRUE(prop->getIsUsed());
    EXPECT_TRUE(battle()->isPropsUsed(1));
    for (MonsterSprite* monster : monstersInView()) EXPECT_TRUE(monster->getIsStop());
    // It flies to its place at the top as a small icon and goes when the effect ends.
    frames(30);
    EXPECT_NEAR(prop->getPositionX(), 0.36f * 960.f, 0.5f);
    EXPECT_NEAR(prop->getPositionY(), 0.9f * 640.f, 0.5f);
    EXPECT_NEAR(prop->getScale(), 1.f / 3.f, 1e-4f);
    ASSERT_TRUE(runUntil([&] { return prop->getParent() == nullptr; }, 7 * kFps));
    EXPECT_FALSE(battle()->isPropsUsed(1));
}

TEST_F(PropsPickUp, TheHostsPropKeysPickUpTheFirstPropAndUseIt)
{
    loadVines();
    startBattle(0);
    engine::ScopedLogCapture log;
    hostRequest(HostEvent::UseProp);  // nothing picked up: nothing happens
    hostRequest(HostEvent::SelectProp);
    EXPECT_TRUE(log.contains("m_pPropsInViewArray->count() is 0"));
    EXPECT_FALSE(pickedUpProp());

    ASSERT_TRUE(waitForMonstersInView(1, 300));
    shootRed();
    ASSERT_EQ(battle()->getPropsInViewArray()->count(), 1u);
    auto* prop = static_cast<PropSprite*>(battle()->getPropsInViewArray()->objectAtIndex(0));
    ASSERT_TRUE(prop);
    // Taken while still hidden at the start of its drop, it shows where it waits.
    ASSERT_FALSE(prop->isVisible());
    hostRequest(HostEvent::SelectProp);
    EXPECT_TRUE(log.contains("m_pPropsInViewArray->count() is 1"));
    EXPECT_EQ(pickedUpProp(), prop);
    EXPECT_TRUE(prop->isVisible());
    EXPECT_EQ(prop->getPosition(), bottomCentre());
    frames(kFps);
    EXPECT_EQ(prop->getPosition(), bottomCentre()) << "its drop does not go on";

    ASSERT_TRUE(waitForMonstersInView(1, 300));
    hostRequest(HostEvent::UseProp);
    EXPECT_TRUE(prop->getIsUsed());
    EXPECT_TRUE(monstersInView()[0]->getIsStop());
    hostRequest(HostEvent::UseProp);  // used already: nothing more
    EXPECT_EQ(battle()->getActivePropTypes().size(), 1u);
}

TEST_F(PropsPickUp, PickingUpASecondPropDiscardsTheOneWaitingUnused)
{
    loadVines();
    startBattle(0);
    engine::RefPtr<PropSprite> first(dropProp());
    PropSprite* second = dropProp();
    ASSERT_TRUE(first && second);
    tap(centreOf(first.get()));
    ASSERT_EQ(pickedUpProp(), first.get());
    tap(centreOf(second));
    EXPECT_EQ(pickedUpProp(), second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(battle()->getPropHaveSelectedArray()->count(), 1u);
}

TEST_F(PropsPickUp, AUsedPropStaysWhenTheNextOneIsPickedUpAndTouchingItAgainDoesNothing)
{
    loadVines();
    startBattle(0);
    PropSprite* first = dropProp();
    pickUpAndUse(first);
    // Touched during its flight to the top.
    tap(centreOf(first));
    EXPECT_EQ(battle()->getActivePropTypes().size(), 1u);
    PropSprite* second = dropProp();
    tap(centreOf(second));
    EXPECT_EQ(pickedUpProp(), second);
    EXPECT_EQ(first->getParent(), battle()) << "its effect is still running";
}

TEST_F(PropsPickUp, ARestartTakesTheUsedPropsIconsOffTheTop)
{
    loadVines();
    Profile::s_levelsState[0] = 1;  // played before: the restart shows no first-play pictures
    startBattle(0);
    PropSprite* first = dropProp();
    pickUpAndUse(first);
    PropSprite* second = dropProp();
    tap(centreOf(second));
    ASSERT_EQ(pickedUpProp(), second);
    ASSERT_EQ(first->getParent(), battle());
    const engine::RefPtr<PropSprite> icon(first);
    battle()->restart();
    EXPECT_FALSE(icon->getParent()) << "no icon stands for an effect that no longer runs";
    for (engine::Node* child : battle()->getChildren()) EXPECT_FALSE(dynamic_cast<PropSprite*>(child));
}

TEST_F(PropsPickUp, APickedUpListOutOfStepRefusesTheNextPickUp)
{
    loadVines();
    startBattle(0);
    PropSprite* prop = dropProp();
    ASSERT_TRUE(prop);
    // A picked-up list that does not hold exactly one prop refuses the next pick-up.
    engine::Array* picked = battle()->getPropHaveSelectedArray();
    picked->addObject(prop);
    picked->addObject(prop);
    engine::ScopedLogCapture log;
    tap(centreOf(prop));
    EXPECT_TRUE(log.contains("The prop's num that have selected is wrong."));
    EXPECT_TRUE(battle()->getPropsInViewArray()->containsObject(prop));
    EXPECT_FALSE(prop->getIsSelected());
}

TEST_F(PropsPickUp, WhileADialogOrThePauseScreenIsShownPropsAreNeitherTakenNorUsed)
{
    loadVines();
    startBattle(0);
    PropSprite* prop = dropProp();
    battle()->setIsShowingDiaOrPause(true);
    tap(centreOf(prop));
    hostRequest(HostEvent::SelectProp);
    EXPECT_FALSE(pickedUpProp());
    battle()->setIsShowingDiaOrPause(false);
    hostRequest(HostEvent::SelectProp);
    ASSERT_EQ(pickedUpProp(), prop);
    battle()->setIsShowingDiaOrPause(true);
    tap(centreOf(prop));
    hostRequest(HostEvent::UseProp);
    EXPECT_FALSE(prop->getIsUsed());
}

}  // namespace
}  // namespace battletest
