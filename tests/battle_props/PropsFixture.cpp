/*
 * Builds levels with chosen drops and plays the player's part in prop and plane tests. The table
 * helpers rewrite the level text, so they must run before the level is loaded. The gestures go
 * through the same touches and host events as play does, and the waiting helpers run frames until
 * the field has settled. Failed checks inside a helper end that helper, not the test that called
 * it.
 */
#include "PropsFixture.h"

#include "battle/MonsterSprite.h"
#include "battle/PlaneSprite.h"
#include "battle/PropSprite.h"
#include "data/Profile.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "mi/MI.h"
#include "mi/util/Random.h"
#include "platform/HostBridge.h"
#include "ui/GameMI.h"

namespace battletest {

// Indexes 0 to 3 give one kind the whole chance. Any other index leaves all four at 0, so the
// fifth kind takes the rest.
Drops always(int kindIndex)
{
    Drops drops;
    float* chances[] = {&drops.p1, &drops.p2, &drops.p3, &drops.p4};
    if (kindIndex >= 0 && kindIndex < 4) *chances[kindIndex] = 1.f;
    return drops;
}

std::string propsLevelTable(const std::vector<std::vector<FixtureWave>>& levels, const Drops& drops)
{
    std::string xml = levelTable(levels, drops.drop);
    // This must match the text levelTable writes, character for character; if it differs, nothing
    // is replaced and no error shows.
    const std::string fixed = "prop_1=\"0.2\" prop_2=\"0.2\" prop_3=\"0.2\" prop_4=\"0.2\"";
    const std::string chosen = "prop_1=\"" + std::to_string(drops.p1) + "\" prop_2=\"" + std::to_string(drops.p2) +
                               "\" prop_3=\"" + std::to_string(drops.p3) + "\" prop_4=\"" +
                               std::to_string(drops.p4) + "\"";
    for (std::size_t at = xml.find(fixed); at != std::string::npos; at = xml.find(fixed, at + chosen.size()))
        xml.replace(at, fixed.size(), chosen);
    return xml;
}

std::string withWaveAttribute(std::string xml, const std::string& name, const std::string& value)
{
    // The leading space and the quote pin the whole attribute name, so a longer name that merely
    // ends in it is left alone.
    const std::string key = " " + name + "=\"";
    for (std::size_t at = xml.find(key); at != std::string::npos; at = xml.find(key, at + 1)) {
        const std::size_t start = at + key.size();
        const std::size_t end = xml.find('"', start);
        if (end == std::string::npos) break;
        xml.replace(start, end - start, value);
    }
    return xml;
}

void PropsTest::SetUp()
{
    BattleTest::SetUp();
    // The service object must exist before the seed is set, since making it seeds again; a fixed
    // seed keeps the draws the same from run to run.
    MI::initStatic(new GameMI());
    Random::seed(12345);  // the service object seeds with the clock
    engine::AudioEngine::shared().stopAllEffects();
}

void PropsTest::TearDown()
{
    // The battle goes first, while the service object it may call is still there.
    BattleTest::TearDown();
    engine::AudioEngine::shared().stopAllEffects();
    MI::finalizeStatic();
}

void PropsTest::equipPlane(int id, int level, int energy, int experience)
{
    Profile::s_planeLevel[id] = level;
    Profile::s_planeEnergy[id] = energy;
    Profile::s_planeEx[id] = experience;
    profile()->setCurrentEquipedPlane(id);
}

PlaneSprite* PropsTest::plane() const
{
    return battle()->getPlaneSprite();
}

void PropsTest::tap(const engine::Vec2& point)
{
    engine::Touch* finger = touchDown(30, point);
    touchUp(finger);
}

void PropsTest::shootRed()
{
    mix('R');
    tapFire();
}

void PropsTest::shoot(const engine::Color3B& colour)
{
    const std::uint8_t channels[] = {colour.r, colour.g, colour.b};
    const char letters[] = {'R', 'G', 'B'};
    for (int i = 0; i < 3; ++i) {
        // 255 needs the upper-case letter and 166 the lower-case one; 0 needs none. So (255, 166,
        // 0) mixes 'R' and 'g'.
        if (channels[i] == 255) mix(letters[i]);
        if (channels[i] == 166) mix(static_cast<char>(letters[i] - 'A' + 'a'));
    }
    tapFire();
}

bool PropsTest::answerLines(int limit)
{
    // Each request also runs one frame, so the dialog can move on before it is looked at again.
    // The limit stops a dialog that does not close.
    for (int i = 0; i < limit && battle()->getDialogsBoxLayer(); ++i) hostRequest(HostEvent::AnswerDialogOrPause);
    return battle()->getDialogsBoxLayer() == nullptr;
}

bool PropsTest::propLanded(const PropSprite* prop) const
{
    return prop && prop->isVisible() && prop->numberOfRunningActions() == 0;
}

PropSprite* PropsTest::dropProp()
{
    const std::size_t before = battle()->getPropsInViewArray()->count();
    EXPECT_TRUE(waitForMonstersInView(1, 600));
    shootRed();
    engine::Array* props = battle()->getPropsInViewArray();
    EXPECT_EQ(props->count(), before + 1) << "the kill drops a prop";
    // The check above does not stop the helper, so this keeps lastObject from handing back an
    // older prop or none at all.
    if (props->count() <= before) return nullptr;
    auto* prop = static_cast<PropSprite*>(props->lastObject());
    EXPECT_TRUE(runUntil([&] { return propLanded(prop); }, 300));
    return prop;
}

PropSprite* PropsTest::pickedUpProp() const
{
    engine::Array* picked = battle()->getPropHaveSelectedArray();
    return picked->count() == 1 ? static_cast<PropSprite*>(picked->objectAtIndex(0)) : nullptr;
}

void PropsTest::pickUpAndUse(PropSprite* prop)
{
    ASSERT_TRUE(prop);
    // The first tap picks the prop up and the second uses it. Its centre is read anew for each
    // tap, in case it has moved.
    tap(centreOf(prop));
    ASSERT_EQ(pickedUpProp(), prop);
    tap(centreOf(prop));
    ASSERT_TRUE(prop->getIsUsed());
}

void PropsTest::paint(MonsterSprite* monster, const engine::Color3B& color)
{
    monster->setColor(color);
    monster->updateDataToUI();
}

bool PropsTest::effectPlaying(const std::string& file)
{
    // The playing names may carry a path, so part of a name is enough for a match.
    for (const std::string& name : engine::AudioEngine::shared().playingEffects())
        if (name.find(file) != std::string::npos) return true;
    return false;
}

int PropsTest::stormLoops()
{
    int loops = 0;
    for (const std::string& name : engine::AudioEngine::shared().playingEffects())
        if (name.find("strom_sound.wav") != std::string::npos) ++loops;
    return loops;
}

void PropsTest::hostRequest(HostEvent event)
{
    HostBridge::post(event);
    frames(1);
}

}  // namespace battletest
