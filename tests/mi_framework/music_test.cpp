// Background music through the service object: the music already playing is never restarted.
#include <cmath>
#include <fstream>

#include "FrameworkFixture.h"
#include "engine/audio/AudioEngine.h"
#include "support/WavFile.h"

using namespace mi_test;

namespace {

std::string wav()
{
    // One generator serves both music files, so the tests can tell the tracks apart only by file
    // name, not by content.
    return testsupport::wavFile(2.0);
}

class MusicTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Binary mode keeps the sound bytes exactly as generated; text mode would alter newline
        // bytes on platforms that translate them.
        for (const char* name : {"menu.wav", "battle.wav"}) std::ofstream(dir.file(name), std::ios::binary) << wav();
    }
    void TearDown() override
    {
        // The audio engine is a shared object that outlives each test, so it is ended here to keep
        // music from one test out of the next.
        engine::AudioEngine::shared().end();
        FrameworkTest::TearDown();
    }
    engine::AudioEngine& audio() { return engine::AudioEngine::shared(); }
};

}  // namespace

TEST_F(MusicTest, TheCurrentMusicIsNeverRestarted)
{
    MI::sharedMI()->playMusic("menu.wav", true);
    EXPECT_EQ(audio().currentBackgroundMusic(), "menu.wav");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // Paused, so a restart would show as playing again.
    audio().pauseBackgroundMusic();
    MI::sharedMI()->playMusic("menu.wav", true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(MI::s_backgroundMusicFile, "menu.wav");

    // A different name replaces the current track and plays, even though that track was left
    // paused.
    MI::sharedMI()->playMusic("battle.wav", true);
    EXPECT_EQ(audio().currentBackgroundMusic(), "battle.wav");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(MusicTest, NoFileStopsTheMusicAndForgetsIt)
{
    MI::sharedMI()->playMusic("menu.wav", true);
    // An empty name means stop. The remembered name has to be cleared too, or the request for
    // menu.wav below would count as the current music and stay silent.
    MI::sharedMI()->playMusic("", true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().currentBackgroundMusic(), "");
    EXPECT_EQ(MI::s_backgroundMusicFile, "");
    MI::sharedMI()->playMusic("menu.wav", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(MusicTest, SoundsPlayAsEffects)
{
    const int id = MI::sharedMI()->playSound("battle.wav", false);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(audio().isEffectPlaying(static_cast<unsigned int>(id)));
    // Zero is the failure value, which is why a started effect must have an id above zero.
    EXPECT_EQ(MI::sharedMI()->playSound("missing.wav", false), 0);
}
