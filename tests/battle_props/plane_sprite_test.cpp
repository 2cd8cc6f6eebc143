// The plane widget on its own: what it shows of the profile, still or animated, and a plane
// without a skill.
#include "battle/ActorFixture.h"
#include "battle/PlaneSprite.h"
#include "data/Plane.h"
#include "data/Profile.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MIIconText.h"
#include "mi/ui/MILabelAtlas.h"

namespace battletest {
namespace {

class PlaneSpriteTest : public ActorTest {
protected:
    PlaneSprite* make(Plane* plane, bool animated)
    {
        return PlaneSprite::create(plane, engine::Rect(0.3f, 0.7f, 0.2f, 0.2f), field(), 10, animated);
    }
};

TEST_F(PlaneSpriteTest, ItShowsTheProfilesEnergyExperienceAndLevel)
{
    // The profile arrays are indexed by plane id, so slot 1 belongs to the plane from
    // getPlaneById(1). They are filled before make() because the sprite must show these values
    // straight after creation.
    Profile::s_planeLevel[1] = 4;
    Profile::s_planeEnergy[1] = 3;
    Profile::s_planeEx[1] = 75;
    PlaneSprite* sprite = make(Plane::getPlaneById(1), false);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getEnergyNumLabel()->getString(), "3");
    EXPECT_EQ(sprite->getExperienceLabel()->getString(), "75/150");
    // Despite its name, this timer shows experience, not energy: 75 of 150 is 50 percent. Further
    // down, energy rises to 4 while experience drops to 0, and the bar must fall to 0.
    EXPECT_FLOAT_EQ(sprite->getEnergyProgerssTimer()->getPercentage(), 50.f);
    EXPECT_EQ(sprite->getLevelIcon()->getLabelNum(), 4);
    // The display sits above the plane's box: the bar just over its top edge.
    EXPECT_GT(sprite->getEnergyBarBackground()->getPositionY(), sprite->getContentSize().height);

    Profile::s_planeEnergy[1] = 4;
    Profile::s_planeEx[1] = 0;
    // The same sprite must take up the new numbers here; the test does not build a second one.
    sprite->refresh();
    EXPECT_EQ(sprite->getEnergyNumLabel()->getString(), "4");
    EXPECT_EQ(sprite->getExperienceLabel()->getString(), "0/150");
    EXPECT_FLOAT_EQ(sprite->getEnergyProgerssTimer()->getPercentage(), 0.f);
}

TEST_F(PlaneSpriteTest, StillOnlyThePropellerPlaneShowsItsRotorAnimatedTheJetsBurn)
{
    PlaneSprite* still = make(Plane::getPlaneById(0), false);
    ASSERT_TRUE(still && still->getPropeller());
    EXPECT_TRUE(still->getPropeller()->isVisible());
    EXPECT_EQ(still->getPropeller()->numberOfRunningActions(), 0u);
    EXPECT_EQ(still->numberOfRunningActions(), 0u);
    EXPECT_FALSE(make(Plane::getPlaneById(1), false)->getJetFlame());

    PlaneSprite* rotor = make(Plane::getPlaneById(0), true);
    // Animation means one action on the propeller and one on the whole sprite; the still plane
    // above has none on either.
    EXPECT_EQ(rotor->getPropeller()->numberOfRunningActions(), 1u);
    EXPECT_EQ(rotor->numberOfRunningActions(), 1u) << "it hovers";
    for (int id : {1, 2}) {
        PlaneSprite* jet = make(Plane::getPlaneById(id), true);
        ASSERT_TRUE(jet->getJetFlame()) << id;
        EXPECT_EQ(jet->getJetFlame()->getParent(), jet);
        // The flame needs the lower z-order so that it is drawn behind the plane's image.
        EXPECT_LT(jet->getJetFlame()->getZOrder(), jet->getPlaneImage()->getZOrder());
        EXPECT_FALSE(jet->getPropeller());
        // A replay lights one flame again, not a second one.
        engine::ParticleSystem* first = jet->getJetFlame();
        jet->replay();
        EXPECT_NE(jet->getJetFlame(), first);
        EXPECT_EQ(first->getParent(), nullptr);
    }
}

TEST_F(PlaneSpriteTest, APlaneWithoutASkillShowsNoEnergyAndSpendsNone)
{
    // A record built by hand can be given the type without a skill while the planes from
    // getPlaneById() stay untouched. The RefPtr keeps it for the whole test.
    auto record = engine::RefPtr<Plane>::adopt(new Plane());
    record->setId(0);
    record->setType(PlaneSprite::kTypeNoSkill);
    record->setImage("plane_1.png");
    // Two charges are put in slot 0, matching the record's id, so that a charge spent by mistake
    // would show at the end as 1.
    Profile::s_planeEnergy[0] = 2;
    PlaneSprite* sprite = make(record.get(), true);
    ASSERT_TRUE(sprite);
    // The energy label and the timer are null here, not merely hidden, so code using these getters
    // has to check them first.
    EXPECT_FALSE(sprite->getEnergyNumLabel());
    EXPECT_FALSE(sprite->getEnergyProgerssTimer());
    sprite->showSkill();
    EXPECT_FALSE(sprite->getIsShowingSkill());
    EXPECT_EQ(Profile::s_planeEnergy[0], 2);
}

}  // namespace
}  // namespace battletest
