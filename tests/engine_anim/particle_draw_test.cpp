// What particle systems look like on screen, read back from headless frames.
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "ParticleFiles.h"
#include "engine/base/Log.h"
#include "support/TempDirectory.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;
using engine_test::describe;
using engine_test::near;
using engine_test::PixelProbe;

namespace {

// Draws particle systems in headless frames and compares single pixels. A test writes a
// solid-colour PNG and a property list into the temporary folder, creates the system by name,
// places it and adds it to the scene, and frame() then gives the pixels to probe. Because each
// image has one flat colour, the colour at the particle's centre tells where its texture came
// from. Probes on the black background show where the particle ends or where it must not be.
const Color4B kBlack{0, 0, 0, 255};
const Color4B kWhite{255, 255, 255, 255};

class ParticleDrawTest : public engine_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        frames(1);
    }
    // One still particle of 20 points, living long, emitted at the first frame.
    ParticleSystem* still(engine_test::ParticleFile file, const std::string& name = "still.plist")
    {
        file.reals["startParticleSize"] = 20;
        file.reals["particleLifespan"] = 100;
        engine_test::writeText(dir.file(name), file.xml());
        ParticleSystem* system = ParticleSystem::create(name);
        // At 1000 births a second a frame of 1/60 s is due about 16, so the particle is there in
        // the first frame. A failed load skips this and returns null for the test's own assertion.
        if (system) system->setEmissionRate(1000);
        return system;
    }
};

}  // namespace

TEST_F(ParticleDrawTest, MissingTextureFileFallsBackToTheEmbeddedImage)
{
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("source.png"), 8, 8, {0, 255, 0, 255}));
    std::string png = testsupport::readFile(dir.file("source.png"));
    ASSERT_FALSE(png.empty());
    engine_test::ParticleFile file;
    file.strings["textureFileName"] = "missing.png";
    // source.png is on disk but the property list never names it, so green can reach the screen
    // only through these embedded bytes.
    file.strings["textureImageData"] = engine_test::base64(engine_test::gzip(png));
    ParticleSystem* system = still(file);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    system->setPosition(160, 100);
    scene->addChild(system);
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(160, 100), {0, 255, 0, 255})) << describe(shot.at(160, 100));
    // The particle is 20 points wide around y = 100 and reaches from 90 to 110, so 114 lies just
    // outside it.
    EXPECT_TRUE(near(shot.at(160, 114), kBlack)) << describe(shot.at(160, 114));
}

TEST_F(ParticleDrawTest, AFileWithALifespanOfZeroShowsItsParticles)
{
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("particle.png"), 8, 8, {255, 0, 255, 255}));
    engine_test::ParticleFile file;
    file.reals["maxParticles"] = 20;
    file.reals["particleLifespan"] = 0;
    file.reals["particleLifespanVariance"] = 3;
    file.reals["startParticleSize"] = 16;
    engine_test::writeText(dir.file("exported.plist"), file.xml());
    ParticleSystem* system = ParticleSystem::create("exported.plist");
    ASSERT_NE(system, nullptr);
    system->setPosition(160, 100);
    scene->addChild(system);
    frames(60);
    // After a second of frames the pool must still show something at the centre. A 16 point
    // particle ends at y = 108, which leaves 112 black.
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(160, 100), {255, 0, 255, 255})) << describe(shot.at(160, 100));
    EXPECT_TRUE(near(shot.at(160, 112), kBlack)) << describe(shot.at(160, 112));
}

TEST_F(ParticleDrawTest, WithoutAnyImageParticlesDrawUntexturedAndTheLossIsLogged)
{
    ScopedLogCapture logs;
    engine_test::ParticleFile file;
    file.strings["textureFileName"] = "missing.png";
    // An asterisk is no base64 character, so the second source of an image fails as well as the
    // first.
    file.strings["textureImageData"] = "not*base64";
    // Without blue the expected colour is yellow, which proves that an untextured particle still
    // takes its colour from the file and isn't plain white.
    file.reals["startColorBlue"] = 0;
    file.reals["finishColorBlue"] = 0;
    ParticleSystem* system = still(file);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), nullptr);
    EXPECT_TRUE(logs.contains("particle texture not loaded: missing.png"));
    system->setPosition(160, 100);
    scene->addChild(system);
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(160, 100), {255, 255, 0, 255})) << describe(shot.at(160, 100));

    system->setOpacity(128);  // what a fade-out action changes
    // The particle was born before the opacity changed and lives 100 s, so the change has to reach
    // living particles: 255 * 128 / 255 = 128 in red and green over black.
    PixelProbe faded = frame();
    EXPECT_TRUE(near(faded.at(160, 100), {128, 128, 0, 255}, 8)) << describe(faded.at(160, 100));
}

TEST_F(ParticleDrawTest, PositionTypeDecidesWhetherParticlesFollowTheEmitterOrItsParent)
{
    ASSERT_TRUE(engine_test::writeSolidPng(dir.file("particle.png"), 8, 8, kWhite));
    struct Case {
        ParticleSystem::PositionType type;
        bool moveParent;  // else the emitter moves
        float expectedX;
    };
    // Emitted at x = 60 (parent at 0, emitter at 60); then one of them moves by 100.
    const Case cases[] = {{ParticleSystem::PositionType::Free, false, 60},
                          {ParticleSystem::PositionType::Free, true, 60},
                          {ParticleSystem::PositionType::Grouped, false, 160},
                          {ParticleSystem::PositionType::Relative, false, 60},
                          {ParticleSystem::PositionType::Relative, true, 160}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        Node* parent = Node::create();
        scene->addChild(parent);
        ParticleSystem* system = still(engine_test::ParticleFile());
        ASSERT_NE(system, nullptr);
        system->setPositionType(c.type);
        system->setPosition(60, 100);
        parent->addChild(system);
        // The particle must exist before the move. Born after it, a Free or Relative particle of a
        // moved emitter would show at 160 instead of 60.
        frames(2);
        if (c.moveParent) {
            parent->setPosition(100, 0);
        } else {
            system->setPosition(160, 100);
        }
        PixelProbe shot = frame();
        // The two candidate places are 60 and 160. Checking that the other one is black catches a
        // particle that went the wrong way or was drawn twice.
        float other = c.expectedX == 60 ? 160 : 60;
        EXPECT_TRUE(near(shot.at(c.expectedX, 100), kWhite)) << describe(shot.at(c.expectedX, 100));
        EXPECT_TRUE(near(shot.at(other, 100), kBlack)) << describe(shot.at(other, 100));
        // Takes this case's particle off the screen, or its white square would spoil the black
        // probe of a later case.
        parent->removeFromParent();
    }
}
