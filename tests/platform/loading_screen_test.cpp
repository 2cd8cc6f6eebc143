/*
 * Drives the real loading screen on a headless renderer and measures its progress from the pixels
 * drawn. The fixture writes a content pack, starts the game singletons and runs a plain first
 * scene; a test then switches to a layer that needs a given number of images, which brings up the
 * loading screen in between. Frames are run until the transition is over, and each later step is
 * compared with the bar's right end and the monster's mean position. Fixed image colours make it
 * possible to tell the parts apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/MonsterSprite.h"
#include "data/GameData.h"
#include "data/Monster.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "mi/util/Random.h"
#include "platform/ScreenProbe.h"
#include "platform/ShellContent.h"
#include "platform/ShellTestSupport.h"
#include "ui/GameMI.h"
#include "ui/TamoLoadingLayer.h"

namespace {

using shelltest::ScreenProbe;

// A scene that needs `count` images the loading screen has to load first.
class HeavyLayer : public TamoMainLayer {
public:
    explicit HeavyLayer(int count)
    {
        // A count of 3 asks for res0.png, res1.png and res2.png.
        for (int i = 0; i < count; ++i) addUsedImageName("res" + std::to_string(i) + ".png");
    }
};

// Geometry of the screen at 960 x 640: the bar covers x 96 .. 864 (0.8 of the width) around
// y = 147 (0.2 + half its height of 0.06); the monster's box is 96 px wide, so it walks
// 768 - 96 = 672 px from start to end.
constexpr int kBarRow = 147;
constexpr int kBarLeft = 96;
constexpr int kBarWidth = 768;
constexpr double kMonsterTravel = 672.0;
// The bar's top edge is at 0.26 of 640, about 166, so this band starts just above it and sees the
// monster without the bar.
constexpr int kMonsterRowsFrom = 170;
constexpr int kMonsterRowsTo = 300;

class LoadingScreenTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(shelltest::writeShellContent(content_.path()));
        engine::FileUtils::shared().setSearchPaths({content_.path()});
        renderer_ = engine::createHeadlessRenderer(960, 640);
        ASSERT_NE(renderer_, nullptr);
        director().setRenderer(renderer_.get());
        MI::initStatic(new GameMI());
        GameData::initAll();  // the colour table and the tips
        // A fixed seed keeps random choices the same from run to run.
        Random::seed(7);
        auto* first = new TamoMainLayer();
        first->init();
        director().runWithScene(first->createScene());
        first->release();
        frames(1);
    }
    // The director lets go of its scenes while the game singletons still exist, and of the
    // renderer before the fixture destroys it. The caches are shared by the whole process, so they
    // are emptied for the next test.
    void TearDown() override
    {
        director().reset();
        MI::finalizeStatic();
        GameData::finalizeAll();
        director().setRenderer(nullptr);
        ShellTest::TearDown();
        engine::ArmatureDataManager::shared().removeAll();
        engine::TextureCache::shared().removeAllTextures();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
    }

    TamoLoadingLayer* loadingScreen() const
    {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* loading = dynamic_cast<TamoLoadingLayer*>(child)) return loading;
        return nullptr;
    }

    // What the frame just drawn shows of the progress.
    struct Progress {
        int barEnd = -1;        // right-most bar pixel, -1 for none
        double monsterX = -1;   // mean x of the monster's pixels
        int monsterPixels = 0;
    };
    // Reads back the last drawn frame, so call it after frames(). The monster is found by its tint
    // at full opacity; monsterPixels tells whether the mean x rests on anything.
    Progress progress(const engine::Color3B& monster)
    {
        ScreenProbe screen(*renderer_);
        Progress p;
        p.barEnd = screen.lastXOf(kBarRow, shelltest::kBar);
        p.monsterX = screen.meanXOf({monster.r, monster.g, monster.b, 255}, kMonsterRowsFrom, kMonsterRowsTo,
                                    &p.monsterPixels);
        return p;
    }

    // Switches to a scene needing `count` files and records the screen at 0 % and after each
    // reported step.
    std::vector<Progress> loadThrough(int count, std::vector<int>* doneSteps)
    {
        MI::sharedMI()->replaceMainLayer(new HeavyLayer(count), nullptr);
        std::vector<Progress> shots;
        TamoLoadingLayer* loading = nullptr;
        // Waits until the loading layer is in the running scene and no transition is left, which
        // would blend or shift the pixels. The limit of 120 frames turns a screen that fails to
        // appear into a test failure instead of a hang.
        for (int i = 0; i < 120 && !(loading && !director().getRunningTransition()); ++i) {
            frames(1);
            loading = loadingScreen();
        }
        if (!loading || !loading->getMonster()) {
            ADD_FAILURE() << "no loading screen with a monster";
            return shots;
        }
        // Taken from the live monster, because its tint comes from its record and not from a
        // fixture constant.
        const engine::Color3B colour = loading->getMonster()->getColor();
        EXPECT_EQ(loading->getDone(), 0);
        shots.push_back(progress(colour));
        int seen = 0;
        // Ten frames at most, so a stalled load ends the loop and the caller's check on the number
        // of shots fails.
        for (int i = 0; i < 10 && seen < count; ++i) {
            frames(1);
            // A frame without progress adds no shot, so the shots stay paired with the steps:
            // shots[0] is 0 % and shots[k] follows the k-th step.
            if (loading->getDone() == seen) continue;
            seen = loading->getDone();
            doneSteps->push_back(seen);
            shots.push_back(progress(colour));
        }
        return shots;
    }

    testsupport::TempDirectory content_;
    // The director is given only the raw pointer, so TearDown must take it back while this object
    // is alive.
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

TEST_F(LoadingScreenTest, OneResourceTakesTheBarAndTheMonsterStraightToTheEnd)
{
    std::vector<int> steps;
    std::vector<Progress> shots = loadThrough(1, &steps);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_EQ(shots[0].barEnd, -1) << "the bar shows before anything loaded";
    // Without enough pixels the mean x would be meaningless and the travel check below could not
    // be trusted.
    ASSERT_GT(shots[0].monsterPixels, 100) << "no monster on the bar";
    // The last bar pixel is 96 + 768 - 1 = 863.
    EXPECT_NEAR(shots[1].barEnd, kBarLeft + kBarWidth - 1, 2);
    EXPECT_NEAR(shots[1].monsterX - shots[0].monsterX, kMonsterTravel, 2.0);
}

TEST_F(LoadingScreenTest, ThreeResourcesMoveTheBarAndTheMonsterInThirdsOnConsecutiveFrames)
{
    std::vector<int> steps;
    std::vector<Progress> shots = loadThrough(3, &steps);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // The bar should end at 351, 607 and 863, while the monster has moved 224, 448 and 672 px.
        EXPECT_NEAR(shots[k].barEnd, kBarLeft + kBarWidth * k / 3 - 1, 2);
        EXPECT_NEAR(shots[k].monsterX - shots[0].monsterX, kMonsterTravel * k / 3, 2.0);
    }
}

TEST_F(LoadingScreenTest, TheScreenAroundTheBar)
{
    MI::sharedMI()->replaceMainLayer(new HeavyLayer(2), nullptr);
    TamoLoadingLayer* loading = nullptr;
    // Stops at the same point as loadThrough, before any image is reported, so the bar is still
    // empty.
    for (int i = 0; i < 120 && !(loading && !director().getRunningTransition()); ++i) {
        frames(1);
        loading = loadingScreen();
    }
    ASSERT_NE(loading, nullptr);
    ScreenProbe screen(*renderer_);
    // Probe rows count from the bottom, so 600 lies near the top, clear of title and bar.
    EXPECT_TRUE(ScreenProbe::near(screen.at(20, 600), shelltest::kLoadingBackground));
    // The title: 0.6 of the width around (0.5, 0.65).
    EXPECT_TRUE(ScreenProbe::near(screen.at(480, 416), shelltest::kLoadingTitle));
    // The title is 576 px wide around 480 and so covers 192 to 768: 200 is just inside it and 186
    // just outside.
    EXPECT_TRUE(ScreenProbe::near(screen.at(200, 416), shelltest::kLoadingTitle));
    EXPECT_TRUE(ScreenProbe::near(screen.at(186, 416), shelltest::kLoadingBackground));
    // The empty bar's background.
    EXPECT_TRUE(ScreenProbe::near(screen.at(100, kBarRow), shelltest::kBarBackground));
    EXPECT_TRUE(ScreenProbe::near(screen.at(860, kBarRow), shelltest::kBarBackground));
    // The bar begins at 96, so 90 already shows the screen's background.
    EXPECT_TRUE(ScreenProbe::near(screen.at(90, kBarRow), shelltest::kLoadingBackground));
    // The monster faces left: mirrored.
    MonsterSprite* monster = loading->getMonster();
    EXPECT_LT(monster->getScaleX(), 0.f);
    // A battle monster of a passing record of colour type 0, at speed 0.004 (its walk plays at
    // twice the usual pace), without its shadow, that only the progress moves.
    ASSERT_TRUE(monster->getMonster());
    EXPECT_EQ(monster->getMonster()->getColorType(), 0);
    // The sprite wears its record's colour unchanged, which is what lets progress() find it by
    // pixel colour.
    EXPECT_EQ(monster->getColor(), monster->getMonster()->getColor());
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.004f);
    ASSERT_TRUE(monster->getArmature());
    EXPECT_FLOAT_EQ(monster->getArmature()->getAnimation()->getSpeedScale(), 2.f);
    ASSERT_TRUE(monster->getArmature()->getBone("Layer1"));
    // The shadow bone is still in the armature and is only made invisible.
    EXPECT_EQ(monster->getArmature()->getBone("Layer1")->getOpacity(), 0);
    // With this schedule running the monster would also walk by itself between steps, and its
    // distance would no longer match the share of files loaded.
    EXPECT_FALSE(monster->isScheduled(&MonsterSprite::updatPositionSchedule));
}

}  // namespace
