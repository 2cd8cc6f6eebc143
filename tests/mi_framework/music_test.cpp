// Background music through the service object: the music already playing is never restarted.
#include <cmath>
#include <fstream>

#include "FrameworkFixture.h"
#include "engine/audio/AudioEngine.h"

using namespace mi_test;

namespace {

void put16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Two seconds of a quiet tone, 16-bit mono PCM.
std::string wav()
{
    const std::uint32_t rate = 22050;
    std::string data;
    for (std::uint32_t i = 0; i < 2 * rate; ++i)
        put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(2000 * std::sin(i * 0.1))));
    std::string out = "RIFF";
    put32(out, 36 + static_cast<std::uint32_t>(data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, static_cast<std::uint32_t>(data.size()));
    return out + data;
}

class MusicTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        for (const char* name : {"menu.wav", "battle.wav"}) std::ofstream(dir.file(name), std::ios::binary) << wav();
    }
    void TearDown() override
    {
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

    MI::sharedMI()->playMusic("battle.wav", true);
    EXPECT_EQ(audio().currentBackgroundMusic(), "battle.wav");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(MusicTest, NoFileStopsTheMusicAndForgetsIt)
{
    MI::sharedMI()->playMusic("menu.wav", true);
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
    EXPECT_EQ(MI::sharedMI()->playSound("missing.wav", false), 0);
}
