/*
 * Prepares the engine and the game's tables around each test and plays a battle through its input.
 * A test loads a level table, usually one written by levelTable, and then calls startBattle; the
 * helpers that read battle_ need that call first. Touches go straight into the dispatcher and take
 * effect during the call, while host key codes are posted and need a frame to arrive. Mixing and
 * firing are built from those touches, aimed at the centres of the keys.
 */
#include "BattleFixture.h"

#include <cstdlib>

#include "battle/BarbetteSprite.h"
#include "battle/MonsterSprite.h"
#include "battle/VirtualKeySprite.h"
#include "data/Color.h"
#include "data/Dialog.h"
#include "data/GameData.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "mi/MIResource.h"
#include "mi/util/Random.h"
#include "platform/HostBridge.h"
#include "platform/HostEvent.h"
#include "ui/ToturialPopupLayer.h"

namespace battletest {

// Levels are numbered from 0 in the order given, and wave ids start at 0 again in each level: one
// wave followed by two gives level 0 with wave 0 and level 1 with waves 0 and 1. Numbers go
// through std::to_string, which writes six decimals, so a speed of 0.002 is kept but one below a
// millionth would be lost.
std::string levelTable(const std::vector<std::vector<FixtureWave>>& levels, float dropChance)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><levels version=\"1\">";
    int levelId = 0;
    for (const auto& waves : levels) {
        xml += "<level id=\"" + std::to_string(levelId) +
               "\" name=\"Fixture\" description=\"Fixture\" level_logo=\"level_logo_1.png\" deblocking_color_num=\"1\""
               " prop_drop_pro=\"" + std::to_string(dropChance) +
               "\" prop_1=\"0.2\" prop_2=\"0.2\" prop_3=\"0.2\" prop_4=\"0.2\" prop_5=\"0.2\">";
        int waveId = 0;
        for (const FixtureWave& w : waves) {
            // The two single kinds are the only ones with a count other than zero, so their sum is
            // the whole wave: one normal and one bigger monster give monster_num 2.
            const int total = w.singles + w.biggerSingles;
            xml += "<wave id=\"" + std::to_string(waveId++) + "\" level_id=\"" + std::to_string(levelId) +
                   "\" monster_num=\"" + std::to_string(total) + "\" monster_speed=\"" + std::to_string(w.speed) +
                   "\" monster_speed_var=\"" + std::to_string(w.speedVar) + "\" monster_create_space=\"" +
                   std::to_string(w.space) + "\" monster_num_type_single=\"" + std::to_string(w.singles) +
                   "\" monster_num_type_double_single=\"0\" monster_num_type_double_double=\"0\""
                   " monster_num_type_three_single=\"0\" monster_num_type_three_double=\"0\""
                   " bigger_monster_num_type_single=\"" + std::to_string(w.biggerSingles) +
                   "\" bigger_monster_num_type_double_single=\"0\" bigger_monster_num_type_double_double=\"0\""
                   " bigger_monster_num_type_three_single=\"0\" bigger_monster_num_type_three_double=\"0\""
                   " hostage_speed=\"0.001\" hostage_speed_var=\"0\" hostage_create_space=\"0\""
                   " primary_hostage_num=\"0\" discolor_hostage_num=\"0\" boss_id=\"" + std::to_string(w.bossId) +
                   "\" boss_speed=\"0\" boss_create_time=\"0\" choas_type=\"" + std::to_string(w.chaos) +
                   "\" choas_duation_time=\"0\"/>";
        }
        xml += "</level>";
        ++levelId;
    }
    return xml + "</levels>";
}

void BattleTest::SetUp()
{
    testsupport::pointEngineAtPack(writable_.path());
    // A fixed seed makes the draws taken from Random repeat from run to run.
    Random::seed(12345);
    MIResource::initStatic();
    GameData::initAll();
    loadDialogs("<dialogs></dialogs>");
    unlockColors(1);
}

void BattleTest::loadDialogs(const std::string& table)
{
    // A failed ASSERT leaves only this helper. Called from SetUp it also keeps the test body from
    // running, but called from a test body it lets the rest of the test go on.
    ASSERT_TRUE(Dialog::initFromData(table, true));
}

// The order matters: the scene goes first and the pool is drained, so that nodes are released
// while the tables and caches still exist. Only then are the data, armatures, frames, textures and
// search paths cleared. Tests may also call this in mid-test, followed by SetUp, to get a fresh
// engine.
void BattleTest::TearDown()
{
    touches_.clear();
    HostBridge::setServices(nullptr);
    engine::Director& director = engine::Director::shared();
    director.reset();
    engine::AutoreleasePool::current().drain();
    // A plain pointer to a node the director's scene was holding, so it must not outlive the reset
    // above.
    battle_ = nullptr;
    MIResource::finalizeStatic();
    GameData::finalizeAll();
    engine::ArmatureDataManager::shared().removeAll();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::FileUtils::shared().setSearchPaths({});
    engine::FileUtils::shared().purgeCachedEntries();
    // Releases whatever the steps since the first drain have put into the pool.
    engine::AutoreleasePool::current().drain();
}

Profile* BattleTest::profile() const
{
    return Profile::sharedProfile();
}

void BattleTest::unlockColors(int count)
{
    profile()->setDeblockingColorNum(count);
    Color::classifyColor();
}

void BattleTest::loadLevels(const std::string& table)
{
    ASSERT_TRUE(Level::initFromData(table, true));
}

// A tutorial battle has no level, so levelId is ignored for it. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value; when no battle could be created the
// result is null and nothing is run.
GameMainLayer* BattleTest::startBattle(int levelId, bool tutorial)
{
    Level* level = tutorial ? nullptr : Level::getLevelById(levelId);
    EXPECT_TRUE(tutorial || level);
    battle_ = GameMainLayer::create(level, tutorial);
    EXPECT_TRUE(battle_);
    if (!battle_) return nullptr;
    engine::Scene* scene = battle_->createScene();
    engine::Director::shared().runWithScene(scene);
    frames(1);
    if (skipTutorialPictures_ && battle_->getIsTutorialPopupShown()) {
        for (engine::Node* child : battle_->getChildren()) {
            if (auto* pictures = dynamic_cast<ToturialPopupLayer*>(child)) {
                pictures->removeFromParentAndCleanup(true);
                // The removal has just changed the list of children, so the walk must not
                // continue.
                break;
            }
        }
        // Taking the layer away by hand does not go through its last page, so the battle is told
        // here that the pictures are over.
        battle_->showToturialPopupLayerEnd();
    }
    return battle_;
}

void BattleTest::frames(int n)
{
    for (int i = 0; i < n; ++i) engine::Director::shared().mainLoop();
}

// Holds for count or more, so a test that needs an exact number must choose its wave and spacing
// to suit.
bool BattleTest::waitForMonstersInView(std::size_t count, int limit)
{
    return runUntil([&] { return battle_->getMonsterInViewArray()->count() >= count; }, limit);
}

// The result is a snapshot of plain pointers. A monster that later leaves the view is still listed
// in it, which lets tests ask a monster they have shot whether it is dead.
std::vector<MonsterSprite*> BattleTest::monstersInView() const
{
    std::vector<MonsterSprite*> result;
    for (engine::Ref* item : *battle_->getMonsterInViewArray()) result.push_back(static_cast<MonsterSprite*>(item));
    return result;
}

engine::Touch* BattleTest::touchDown(int id, const engine::Vec2& point)
{
    engine::Touch* touch = engine::Touch::create();
    touch->setTouchInfo(id, point.x, point.y);
    // The fixture holds a reference until TearDown, so the returned pointer stays usable over the
    // frames run between landing and lifting.
    touches_.emplace_back(touch);
    engine::Director::shared().getTouchDispatcher()->touchesBegan({touch});
    return touch;
}

std::vector<engine::Touch*> BattleTest::touchDownTogether(const std::vector<engine::Vec2>& points)
{
    std::vector<engine::Touch*> event;
    // These ids stay clear of 10 to 12, which mix and tapFire use. Each call starts again at 20,
    // so one group has to be lifted before the next lands.
    int id = 20;
    for (const engine::Vec2& point : points) {
        engine::Touch* touch = engine::Touch::create();
        touch->setTouchInfo(id++, point.x, point.y);
        touches_.emplace_back(touch);
        event.push_back(touch);
    }
    engine::Director::shared().getTouchDispatcher()->touchesBegan(event);
    return event;
}

void BattleTest::touchMove(engine::Touch* touch, const engine::Vec2& point)
{
    touch->setTouchInfo(touch->getID(), point.x, point.y);
    engine::Director::shared().getTouchDispatcher()->touchesMoved({touch});
}

// The finger lifts where touchDown or the last touchMove left it.
void BattleTest::touchUp(engine::Touch* touch)
{
    engine::Director::shared().getTouchDispatcher()->touchesEnded({touch});
}

engine::Vec2 BattleTest::centreOf(const engine::Node* node) const
{
    // The middle is taken in the node's own coordinates and then converted: a 100 x 60 node is
    // touched at its local point (50, 30), wherever it stands on the screen.
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
}

engine::Vec2 BattleTest::keyCentre(int tag) const
{
    return centreOf(battle_->getKey(tag));
}

engine::Vec2 BattleTest::fireKeyCentre() const
{
    return centreOf(battle_->getFireKeyInside());
}

// A capital asks for the light key and a small letter for the dark one; 'r' is turned into 'R' to
// find its colour key. Letters other than R and G end at the blue key. The modifier lands first
// and stays down while the colour key is pressed, as the stroke depends on both.
void BattleTest::mix(char letter)
{
    const bool light = letter >= 'A' && letter <= 'Z';
    const char channel = static_cast<char>(light ? letter : letter - 'a' + 'A');
    const int colorKey = channel == 'R' ? GameMainLayer::kTagRedKey
                         : channel == 'G' ? GameMainLayer::kTagGreenKey
                                          : GameMainLayer::kTagBlueKey;
    engine::Touch* modifier =
        touchDown(10, keyCentre(light ? GameMainLayer::kTagLightKey : GameMainLayer::kTagDarkKey));
    engine::Touch* key = touchDown(11, keyCentre(colorKey));
    touchUp(key);
    touchUp(modifier);
}

void BattleTest::tapFire()
{
    engine::Touch* finger = touchDown(12, fireKeyCentre());
    touchUp(finger);
}

void BattleTest::hostKeyDown(int code)
{
    // Posting only queues the code; the frame that follows delivers it, so the caller sees its
    // effect on return.
    HostBridge::post(HostEvent::TouchKeyCode, code);
    frames(1);
}

void BattleTest::hostKeyUp(int code)
{
    HostBridge::post(HostEvent::GamepadKeyUp, code);
    frames(1);
}

}  // namespace battletest
