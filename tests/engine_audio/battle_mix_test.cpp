// The busiest moment of a battle, played through the real mixer into SDL's disk driver: the boss
// music, the snow storm and the plane's sweep looping, shots every tenth of a second and the sweep
// bursting a whole wave at once. The recorded stream must keep its peaks below -1 dBFS.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "support/GeneratedPack.h"
#include "support/TempDirectory.h"

namespace {

using engine::AudioEngine;

// The largest magnitude of the signed 16-bit samples of `raw`.
int peakOf(const std::string& raw)
{
    int peak = 0;
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, raw.data() + i, sizeof sample);
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

double dbfs(int peak) { return 20.0 * std::log10(std::max(peak, 1) / 32768.0); }

TEST(BattleMix, TheBusiestMomentStaysBelowMinusOneDecibelFullScale)
{
    testsupport::TempDirectory scratch;
    testsupport::pointEngineAtPack(scratch.path());
    const std::string recording = scratch.file("mix.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    AudioEngine& audio = AudioEngine::shared();
    audio.end();
    audio.setFallbackDriver("");
    for (const char* effect : {"fire_sound.mp3", "ex_sound.mp3", "diamond_attacted.wav", "hostage_dead_sound.wav"})
        audio.preloadEffect(effect);

    audio.playBackgroundMusic("bg_music_15.mp3", true);
    ASSERT_EQ(audio.output(), AudioEngine::Output::Device);
    audio.playEffect("strom_sound.wav", true);
    audio.playEffect("plane_skill_sound_3.mp3", true);
    for (int tenth = 0; tenth < 25; ++tenth) {
        audio.playEffect("fire_sound.mp3");
        if (tenth == 5 || tenth == 15) {
            // The sweep takes the whole wave in one frame.
            for (int monster = 0; monster < 40; ++monster) audio.playEffect("ex_sound.mp3");
        }
        // A hostage shot and the gem hit, between the bursts.
        if (tenth == 10) audio.playEffect("hostage_dead_sound.wav");
        if (tenth == 20) audio.playEffect("diamond_attacted.wav");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    audio.end();
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::string raw = testsupport::readFile(recording);
    // 44.1 kHz stereo 16-bit: at least two of the three seconds made it to the file.
    ASSERT_GT(raw.size(), 2u * 44100u * 4u);
    const int peak = peakOf(raw);
    EXPECT_LT(dbfs(peak), -1.0) << "peak " << peak;
    // Loud enough to be heard: the headroom is not silence.
    EXPECT_GT(dbfs(peak), -12.0) << "peak " << peak;
}

}  // namespace
