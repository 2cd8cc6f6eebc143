/*
 * Checks the shared audio engine through its public calls in three output modes: a device that
 * opens, a device that fails with a fallback driver, and no output. The fixture writes small sound
 * files to a temporary folder, makes it the resource root, and closes the engine so that the next
 * sound call opens it under the mode's settings. Tests follow effects by the id playEffect returns
 * and music by its file name. Sounds end in real time, so tests that wait for an ending poll with
 * eventually().
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDirectory.h"
#include "support/WavFile.h"

namespace {

using engine::AudioEngine;
using Output = AudioEngine::Output;

using testsupport::wavFile;

// Returns as soon as the condition holds, so the 20 s limit costs time only when a test is
// failing. The steady clock keeps a change of system time from altering the wait.
bool eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more look, as the condition may have come true during the last sleep.
    return condition();
}

struct Mode {
    const char* name;
    const char* driver;    // SDL_AUDIODRIVER
    const char* fallback;  // AudioEngine::setFallbackDriver
    Output expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Mode's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const Mode& mode, std::ostream* out)
{
    *out << mode.name;
}

// Every behaviour holds with a working device, with a device that fails to open (silent
// fallback), and with no output at all.
class AudioEngineTest : public testing::TestWithParam<Mode> {
protected:
    // Driver and fallback must be in place before the test's first sound call, and end() drops
    // whatever output an earlier test had opened.
    void SetUp() override
    {
        ASSERT_FALSE(temp.path().empty());
        setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
        audio.end();
        audio.setFallbackDriver(GetParam().fallback);
        temp.write("short.wav", wavFile(0.5));  // long enough to outlast a loaded machine between two calls
        temp.write("long.wav", wavFile(2.0));
        temp.write("named.mp3", wavFile(0.5));  // content decides, not the extension
        // The length is explicit because the zero bytes would otherwise cut the string short. The
        // RIFF size of 16 is right (4 for WAVE, 12 of junk), so it is the content behind the
        // header that cannot be decoded.
        temp.write("garbage.wav", std::string("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24));
        temp.write("text.mp3", "this is not a sound at all");
        engine::FileUtils::shared().setResourceRoot(temp.path());
        engine::FileUtils::shared().setSearchPaths({});
    }
    // The engine outlives the fixture and its volumes survive end(), so without these resets one
    // test's settings would reach the next.
    void TearDown() override
    {
        audio.end();
        audio.setFallbackDriver("dummy");
        audio.setBackgroundMusicVolume(1.0f);
        audio.setEffectsVolume(1.0f);
    }

    testsupport::TempDirectory temp;
    AudioEngine& audio = AudioEngine::shared();
};

TEST_P(AudioEngineTest, OpensTheExpectedOutput)
{
    // Must exist before the preload, since that first sound call opens the output and logs the
    // outcome.
    engine::ScopedLogCapture logs;
    audio.preloadEffect("short.wav");
    EXPECT_EQ(audio.output(), GetParam().expected);
    // A working device logs neither line, the silent fallback just the first, no output just the
    // second.
    const int deviceLines = GetParam().expected == Output::SilentDriver ? 1 : 0;
    const int outputLines = GetParam().expected == Output::None ? 1 : 0;
    EXPECT_EQ(logs.count("no audio device"), deviceLines) << logs.text();
    EXPECT_EQ(logs.count("no audio output"), outputLines) << logs.text();
}

TEST_P(AudioEngineTest, EffectsHaveUniqueIdsAndPlayUntilHeardOut)
{
    const unsigned int first = audio.playEffect("short.wav");
    const unsigned int second = audio.playEffect("named.mp3");
    const unsigned int looping = audio.playEffect("short.wav", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    EXPECT_NE(looping, second);
    EXPECT_NE(looping, first);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    // One entry per playing instance, in starting order, so short.wav appears twice.
    EXPECT_EQ(audio.playingEffects(), (std::vector<std::string>{"short.wav", "named.mp3", "short.wav"}));

    // One-shot sounds must run out even without an output, so their time has to pass with no
    // device to drive it.
    EXPECT_TRUE(eventually([&] { return !audio.isEffectPlaying(first) && !audio.isEffectPlaying(second); }));
    EXPECT_TRUE(audio.isEffectPlaying(looping));
    EXPECT_EQ(audio.playingEffects(), std::vector<std::string>{"short.wav"});

    audio.stopEffect(looping);
    EXPECT_FALSE(audio.isEffectPlaying(looping));
    EXPECT_TRUE(audio.playingEffects().empty());
    audio.stopEffect(looping);  // twice, and unknown ids, are harmless
    audio.stopEffect(0);

    // Ids keep rising across end(), so an id kept from before cannot match a sound started later.
    audio.end();
    const unsigned int afterEnd = audio.playEffect("short.wav");
    EXPECT_GT(afterEnd, looping);
}

TEST_P(AudioEngineTest, ManyEffectsAtOnceAreAllTracked)
{
    std::vector<unsigned int> ids;
    // Looping, so that no sound runs out while the others are started and the count below is
    // exact.
    for (int i = 0; i < 100; ++i) ids.push_back(audio.playEffect("long.wav", true));
    for (unsigned int id : ids) EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
    EXPECT_EQ(audio.playingEffects().size(), ids.size());
    audio.stopAllEffects();
    EXPECT_TRUE(audio.playingEffects().empty());
}

TEST_P(AudioEngineTest, PausedEffectsDoNotPlayUntilResumed)
{
    const unsigned int looping = audio.playEffect("short.wav", true);
    // The longer file leaves time to spare, so this one-shot is still unfinished when it is
    // checked after the resume.
    const unsigned int once = audio.playEffect("long.wav");
    audio.pauseAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(looping));
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.playingEffects().empty());

    // The pause covers the effects that existed when it was called; one started afterwards plays
    // at once.
    const unsigned int during = audio.playEffect("short.wav", true);
    EXPECT_TRUE(audio.isEffectPlaying(during));

    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(looping));
    EXPECT_TRUE(audio.isEffectPlaying(once));

    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(looping));
    EXPECT_FALSE(audio.isEffectPlaying(during));
}

// A failed load is remembered: the preload logs it, and the two plays after it return 0 without
// adding a line.
TEST_P(AudioEngineTest, MissingAndUndecodableSoundsAreLoggedOnceAndReturnZero)
{
    engine::ScopedLogCapture logs;
    for (const char* name : {"missing.wav", "garbage.wav", "text.mp3"}) {
        audio.preloadEffect(name);
        EXPECT_EQ(audio.playEffect(name), 0u) << name;
        EXPECT_EQ(audio.playEffect(name, true), 0u) << name;
        EXPECT_EQ(logs.count(name), 1) << logs.text();
    }
    EXPECT_TRUE(audio.playingEffects().empty());
    EXPECT_NE(audio.playEffect("short.wav"), 0u);

    // Music the same way; asking for it stops what played before.
    audio.playBackgroundMusic("long.wav", true);
    for (const char* name : {"missing.mp3", "garbage.wav", "text.mp3"}) {
        audio.playBackgroundMusic(name, true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << name;
        EXPECT_EQ(audio.currentBackgroundMusic(), "");
        audio.preloadBackgroundMusic(name);
        audio.playBackgroundMusic(name, true);
        // The prefix separates music lines from effect lines, as garbage.wav and text.mp3 were
        // already logged once as effects above.
        EXPECT_EQ(logs.count(std::string("music ") + name), 1) << logs.text();
    }
}

TEST_P(AudioEngineTest, UnloadingStopsAnEffectAndAllowsAFreshLoad)
{
    audio.preloadEffect("short.wav");
    const unsigned int id = audio.playEffect("short.wav", true);
    audio.unloadEffect("short.wav");
    EXPECT_FALSE(audio.isEffectPlaying(id));

    // No new preload is needed: playEffect loads the file itself.
    const unsigned int again = audio.playEffect("short.wav", true);
    EXPECT_TRUE(audio.isEffectPlaying(again));

    // A sound that failed can be tried again once it has been fixed and unloaded.
    EXPECT_EQ(audio.playEffect("late.wav"), 0u);
    temp.write("late.wav", wavFile(0.05));
    // Still 0 although the file now exists, because the remembered failure answers until
    // unloadEffect clears it.
    EXPECT_EQ(audio.playEffect("late.wav"), 0u);
    audio.unloadEffect("late.wav");
    EXPECT_NE(audio.playEffect("late.wav"), 0u);
}

TEST_P(AudioEngineTest, BackgroundMusicPlaysPausesResumesAndStops)
{
    // Preloading neither starts the music nor makes it current.
    audio.preloadBackgroundMusic("long.wav");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentBackgroundMusic(), "");

    audio.playBackgroundMusic("long.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentBackgroundMusic(), "long.wav");

    // A paused piece is not playing but stays current, which tells a pause from a stop.
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentBackgroundMusic(), "long.wav");
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("named.mp3", true);
    EXPECT_EQ(audio.currentBackgroundMusic(), "named.mp3");

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentBackgroundMusic(), "");

    audio.playBackgroundMusic("long.wav", false);
    audio.stopBackgroundMusic(true);
    // After a stop with true, the same piece must start again without a new preload.
    audio.playBackgroundMusic("long.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_P(AudioEngineTest, MusicThatDoesNotLoopEnds)
{
    audio.playBackgroundMusic("short.wav", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(eventually([&] { return !audio.isBackgroundMusicPlaying(); }));
    EXPECT_EQ(audio.currentBackgroundMusic(), "");
}

// The range is 0 to 1: 1.5 becomes 1 and -0.5 becomes 0. The compared values are exact in binary,
// so plain equality works.
TEST_P(AudioEngineTest, VolumesAreClampedAndKeptAcrossEnd)
{
    audio.setBackgroundMusicVolume(1.5f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.setEffectsVolume(-0.5f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    audio.setEffectsVolume(0.25f);
    // Playing something first gives end() an open output to close, which the volume must survive.
    audio.playEffect("short.wav");
    audio.end();
    EXPECT_EQ(audio.getEffectsVolume(), 0.25f);
}

// SDL's dummy driver plays to nowhere, so no sound hardware is needed, while an unknown driver
// name makes opening fail. The lambda supplies the last part of the test name, where GoogleTest
// accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Outputs, AudioEngineTest,
                         testing::Values(Mode {"Device", "dummy", "dummy", Output::Device},
                                         Mode {"DeviceFails", "no-such-driver", "dummy", Output::SilentDriver},
                                         Mode {"NoOutput", "no-such-driver", "", Output::None}),
                         [](const testing::TestParamInfo<Mode>& mode) { return std::string(mode.param.name); });

}  // namespace
