// Counts heap allocations of whole frames once armatures, particle systems and a scrolling
// table are warm: their per-frame paths must allocate nothing.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"


#include "AnimFixture.h"
#include "NullRenderer.h"
#include "ParticleFiles.h"
#include "TableFixture.h"
#include "engine/particles/ParticleSystem.h"



using namespace engine;

namespace {

// Proves that warmed-up scenes run without touching the heap. Each test builds its scene, runs it
// until pools and lists have reached their size, then counts allocations while more frames are
// drawn by a NullRenderer, so that the real renderer's own allocations stay out of the count. A
// second check on quads, loops or reused cells shows that the scene was really at work, since an
// empty one would also allocate nothing. TearDown gives the director its usual renderer back.
class SteadyStateTest : public engine_test::ArmatureTest {
protected:
    void TearDown() override
    {
        // The director may still point at `null`, which dies with this fixture, so the pointer is
        // replaced before the base class tears down.
        Director::shared().setRenderer(renderer.get());
        ArmatureTest::TearDown();
    }
    // Frames drawn by a renderer that allocates nothing itself.
    long allocationsOver(int frameCount)
    {
        // Swapped before counting starts, so the change of renderer itself is not counted.
        Director::shared().setRenderer(&null);
        testsupport::startCountingAllocations();
        frames(frameCount);
        return testsupport::stopCountingAllocations();
    }
    engine_test::NullRenderer null;
};

}  // namespace

TEST_F(SteadyStateTest, PlayingArmaturesAllocateNothingPerFrame)
{
    int loops = 0;
    for (int i = 0; i < 4; ++i) {
        Armature* hero = addArmature("hero", {40.f + 60 * i, 100});
        hero->getAnimation()->setEventHandler([&loops](const ArmatureEvent& e) {
            if (e.type == ArmatureEventType::LoopComplete) ++loops;
        });
        // Armatures 0 and 2 play tint, 1 and 3 play walk, so both kinds of animation run side by
        // side in the counted frames.
        hero->getAnimation()->play(i % 2 ? "walk" : "tint");
        hero->getBone("body")->setColor(Color3B(255, 0, 0));
    }
    frames(30);  // warm
    EXPECT_EQ(allocationsOver(120), 0);
    // The handler only adds to an int, so it costs no allocation itself, and a count above zero
    // shows that loop events were really delivered.
    EXPECT_GT(loops, 0);
    EXPECT_GT(null.getLastFrameStats().quads, 0u);
}

TEST_F(SteadyStateTest, RunningParticleSystemsAllocateNothingPerFrame)
{
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("particle.png"), 8, 8, {255, 255, 255, 255}));
    engine_test::ParticleFile file;
    file.reals["maxParticles"] = 200;
    file.reals["particleLifespan"] = 0.5;
    file.reals["particleLifespanVariance"] = 0.3;
    file.reals["speed"] = 80;
    file.reals["angleVariance"] = 180;
    file.reals["gravityy"] = -50;
    engine_test::writeText(dir.file("fx.plist"), file.xml());
    // fx.plist is already written, so these changes reach only ring.plist: one system moves by
    // gravity, the other in radius mode, with equal pools and lives.
    file.reals["emitterType"] = 1;
    file.reals["maxRadius"] = 60;
    engine_test::writeText(dir.file("ring.plist"), file.xml());
    for (const char* name : {"fx.plist", "ring.plist"}) {
        ParticleSystem* system = ParticleSystem::create(name);
        ASSERT_NE(system, nullptr);
        system->setPosition(160, 100);
        scene->addChild(system);
    }
    // Lives last 0.5 s plus or minus 0.3, at most 0.8 s, so one second of warming outlasts every
    // particle of the first frame.
    frames(60);  // full pools, particles dying and being born every frame
    EXPECT_EQ(allocationsOver(120), 0);
    EXPECT_GT(null.getLastFrameStats().quads, 100u);
}

TEST_F(SteadyStateTest, ArmaturesRunningParticleDisplaysAllocateNothingPerFrame)
{
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("particle.png"), 8, 8, {255, 255, 255, 255}));
    engine_test::ParticleFile file;
    file.reals["maxParticles"] = 50;
    file.reals["particleLifespan"] = 0;  // refilled as they die
    file.reals["particleLifespanVariance"] = 0.4;
    file.reals["speed"] = 60;
    file.reals["angleVariance"] = 180;
    engine_test::writeText(dir.file("jet.plist"), file.xml());
    // The jet swings on its bone and goes out and on again every pass.
    engine_test::writeText(dir.file("jet.ExportJson"), R"({
 "armature_data": [ { "name": "jet", "bone_data": [
   { "name": "nozzle", "parent": "", "dI": 0, "display_data": [ { "displayType": 2, "plist": "jet.plist" } ] } ] } ],
 "animation_data": [ { "name": "jet", "mov_data": [ { "name": "swing", "dr": 20, "lp": true, "to": 0,
   "mov_bone_data": [ { "name": "nozzle", "frame_data": [
     { "fi": 0, "dI": 0, "x": 0, "kX": 0, "kY": 0 }, { "fi": 8, "dI": -1, "x": 30, "kX": -1, "kY": 1 },
     { "fi": 11, "dI": 0, "x": 30, "kX": -1, "kY": 1 }, { "fi": 20, "dI": 0 } ] } ] } ] } ]
})");
    ASSERT_TRUE(ArmatureDataManager::shared().addArmatureFileInfo("", "", "jet.ExportJson"));
    for (int i = 0; i < 3; ++i) {
        Armature* jet = addArmature("jet", {60.f + 80 * i, 100});
        ASSERT_NE(jet, nullptr);
        jet->getAnimation()->play("swing");
    }
    frames(60);  // warm
    // The swing sets the display index to -1 at frame 8 and back to 0 at frame 11 of 20, so a
    // particle system rebuilt at each return would show up in this count.
    EXPECT_EQ(allocationsOver(120), 0);
    EXPECT_GT(null.getLastFrameStats().quads, 20u);
}

TEST_F(SteadyStateTest, ScrollingATableRecyclesCellsWithoutAllocating)
{
    engine_test::CountingCells cells;
    TableView* table = TableView::create(&cells, {300, 100});
    table->setDirection(ScrollViewDirection::Horizontal);
    table->setDelegate(&cells);
    table->reloadData();
    scene->addChild(table);
    frames(1);
    // Steps of 37 from -100 make 106 frames and end at -3985. The offset must change between
    // frames, which is why this test counts for itself and doesn't use allocationsOver().
    auto sweep = [&]() {
        for (float x = -100; x >= -4000; x -= 37) {
            table->setContentOffset(Vec2(x, 0));
            frames(1);
        }
    };
    sweep();  // warm: every cell the sweep needs exists and the lists have their size
    Director::shared().setRenderer(&null);
    testsupport::startCountingAllocations();
    // The second sweep starts with a jump from -3985 back to -100, so replacing all visible cells
    // at once is counted too.
    sweep();
    EXPECT_EQ(testsupport::stopCountingAllocations(), 0);
    // `cells` is not reset between the sweeps, so this covers the warm one as well.
    EXPECT_GT(cells.reused, 50);
}
