// Particle systems from property lists, driven by the real frame loop.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimFixture.h"
#include "ParticleFiles.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

// Runs particle systems through the frame loop and checks their counts, positions and log messages
// without looking at pixels. SetUp writes the white texture, and load() turns a ParticleFile into
// a property list on disk and creates a system from it. The tests then set rate or position type,
// add the system to the scene and step frames of 1/60 s, so a frame count stands for a time: 30
// frames are half a second. Expected values follow from the numbers put into the file.
class ParticleTest : public engine_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its texture.
        ASSERT_TRUE(engine_test::writeSolidPng(dir.file("particle.png"), 8, 8, {255, 255, 255, 255}));
        frames(1);
    }
    // The file is written at the moment of the call, so a test may change its ParticleFile
    // afterwards and load it again without touching systems already made. Loading under the same
    // name overwrites the earlier list.
    ParticleSystem* load(const engine_test::ParticleFile& file, const std::string& name = "fx.plist")
    {
        engine_test::writeText(dir.file(name), file.xml());
        return ParticleSystem::create(name);
    }
};

}  // namespace

TEST_F(ParticleTest, FiniteDurationEmitsThenEndsAndTheSystemRemovesItself)
{
    engine_test::ParticleFile file;
    file.reals["maxParticles"] = 10;
    file.reals["particleLifespan"] = 0.5;  // 20 particles a second
    file.reals["duration"] = 0.25;
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove);
        // The test's own reference keeps the system usable after it has removed itself from the
        // scene, since its count and parent are still read then.
        RefPtr<ParticleSystem> system(load(file));
        ASSERT_TRUE(system);
        EXPECT_NE(system->getTexture(), nullptr);
        system->setAutoRemoveOnFinish(autoRemove);
        scene->addChild(system.get());
        unsigned int most = 0;
        int activeFrames = 0;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            // Nothing dies before 0.5 s and emission stops at 0.25 s, so the peak equals the
            // number emitted: 20 a second * 0.25 s = 5, give or take one at the edges.
            most = std::max(most, system->getParticleCount());
            if (system->isActive()) ++activeFrames;
        }
        EXPECT_EQ(activeFrames, 15);  // 0.25 s
        EXPECT_GE(most, 4u);
        EXPECT_LE(most, 6u);
        // The last particle is born by 0.25 s and dead by 0.75 s, well within the 60 frames.
        EXPECT_EQ(system->getParticleCount(), 0u);
        EXPECT_EQ(system->getParent() == nullptr, autoRemove);
        if (!autoRemove) system->removeFromParent();
    }
}

TEST_F(ParticleTest, ThePoolNeverGrowsBeyondMaxParticles)
{
    engine_test::ParticleFile file;
    file.reals["maxParticles"] = 5;
    file.reals["particleLifespan"] = 10;
    ParticleSystem* system = load(file);
    ASSERT_NE(system, nullptr);
    system->setEmissionRate(1000);
    scene->addChild(system);
    // Half a second at 1000 a second would be 500 births, and with lives of 10 s no place becomes
    // free, so only the cap can hold the count at 5.
    frames(30);
    EXPECT_EQ(system->getParticleCount(), 5u);
    EXPECT_TRUE(system->isFull());
    EXPECT_EQ(system->getTotalParticles(), 5u);
}

TEST_F(ParticleTest, ALifespanOfZeroTakesEachLifeFromTheVarianceAndRefillsThePoolAsParticlesDie)
{
    ScopedLogCapture logs;
    engine_test::ParticleFile file;
    file.reals["maxParticles"] = 40;
    file.reals["particleLifespan"] = 0;
    file.reals["particleLifespanVariance"] = 1;  // lives of up to 1 s
    ParticleSystem* system = load(file, "burst.plist");
    ASSERT_NE(system, nullptr);
    scene->addChild(system);
    frames(1);
    // Pool size divided by lifespan gives no finite rate here, yet a good part of the pool must be
    // filled after a single frame.
    EXPECT_GT(system->getParticleCount(), 10u);
    frames(150);  // 2.5 s: every particle of the first frame has died and been replaced
    EXPECT_GT(system->getParticleCount(), 10u);
    EXPECT_LE(system->getParticleCount(), 40u);
    // The two systems have different file names so that one log capture can tell them apart: a
    // usable file stays unmentioned, the hopeless one is named once.
    EXPECT_FALSE(logs.contains("burst.plist"));

    // Without a variance nothing can ever show; the file says so.
    file.reals["particleLifespanVariance"] = 0;
    ASSERT_NE(load(file, "stillborn.plist"), nullptr);
    EXPECT_EQ(logs.count("stillborn.plist"), 1);
}

TEST_F(ParticleTest, GravityModeMovesBySpeedAndGravity)
{
    engine_test::ParticleFile file;
    file.reals["particleLifespan"] = 10;
    file.reals["speed"] = 60;
    file.reals["angle"] = 90;  // up
    ParticleSystem* rising = load(file, "rising.plist");
    file.reals["speed"] = 0;
    file.reals["gravityy"] = -120;
    ParticleSystem* falling = load(file, "falling.plist");
    for (ParticleSystem* system : {rising, falling}) {
        ASSERT_NE(system, nullptr);
        system->setEmissionRate(1000);  // the first frame emits the only particle
        // Grouped positions are relative to the emitter, so the 100, 100 set below doesn't appear
        // in the expected values.
        system->setPositionType(ParticleSystem::PositionType::Grouped);
        system->setPosition(100, 100);
        scene->addChild(system);
    }
    frames(60);
    Vec2 up = rising->getParticlePosition(0);
    EXPECT_NEAR(up.x, 0.f, 1e-3f);
    EXPECT_NEAR(up.y, 60.f, 1e-2f);  // 1 s at 60 points a second
    Vec2 down = falling->getParticlePosition(0);
    // The exact fall is 120 * 1 / 2 = 60. Adding gravity before each of 60 moves gives 61 and
    // adding it after gives 59; the tolerance takes both.
    EXPECT_NEAR(down.y, -60.f, 1.5f);  // -g t^2 / 2, stepped a frame at a time
}

TEST_F(ParticleTest, RadiusModeCirclesInwardsFromTheStartRadius)
{
    engine_test::ParticleFile file;
    file.reals["emitterType"] = 1;
    file.reals["particleLifespan"] = 2;
    file.reals["maxRadius"] = 50;
    file.reals["minRadius"] = 0;
    file.reals["rotatePerSecond"] = 90;
    ParticleSystem* system = load(file);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), ParticleEmitterMode::Radius);
    system->setEmissionRate(1000);
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    scene->addChild(system);
    // The radius shrinks by 50 / 2 = 25 a second and the angle grows by 90 degrees a second, which
    // gives 37.5 and 45 after 30 frames.
    frames(30);  // half a second: radius 50 - 25 / 2, angle 45 degrees
    Vec2 p = system->getParticlePosition(0);
    const float radius = 37.5f;
    const float angle = degreesToRadians(45);
    // Both coordinates are negative, about -26.5 each: the particle sits on the far side of the
    // emitter from its angle.
    EXPECT_NEAR(p.x, -std::cos(angle) * radius, 0.05f);
    EXPECT_NEAR(p.y, -std::sin(angle) * radius, 0.05f);
}

TEST_F(ParticleTest, UnreadableFilesAreLoggedAndGiveNoSystem)
{
    ScopedLogCapture logs;
    EXPECT_EQ(ParticleSystem::create("absent.plist"), nullptr);
    EXPECT_TRUE(logs.contains("particle file not loaded: absent.plist"));
    // This parses as a property list, but its root is an array where the reader needs a dictionary
    // of settings.
    engine_test::writeText(dir.file("list.plist"), "<plist><array><real>1</real></array></plist>");
    EXPECT_EQ(ParticleSystem::create("list.plist"), nullptr);
    EXPECT_TRUE(logs.contains("list.plist"));

    engine_test::ParticleFile greedy;
    greedy.reals["maxParticles"] = 5e6;
    ParticleSystem* capped = load(greedy);
    ASSERT_NE(capped, nullptr);
    // An oversized pool is cut to the limit and logged, not refused, so the system still exists.
    EXPECT_EQ(capped->getTotalParticles(), ParticleConfig::kMaxParticlesLimit);
    EXPECT_TRUE(logs.contains("asks for 5000000 particles"));
}
