/*
 * Starts and stops SDL's audio subsystem together with SDL_mixer, and turns byte counts into
 * playing times. A call to open() tries the platform's device, then the fallback driver, and
 * remembers the outcome in kind_, so a repeated call returns it without trying again until close()
 * resets it. A successful tryOpen() also sets the byte rate that secondsOf() divides by.
 * wavFileSeconds() needs none of this state, so it gives a length even with no mixer open.
 */
#include "engine/audio/AudioOutput.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixingChannels = 32;

}  // namespace

bool AudioOutput::tryOpen(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        error = Mix_GetError();
        // Undoes the init above, so a failed attempt leaves no subsystem reference behind and the
        // next attempt can start with another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Read back from the mixer, which may have settled on another format than requested; 44100 Hz,
    // 2 channels and 16 bits give 176400 bytes per second.
    bytesPerSecond_ = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(kMixingChannels);
    return true;
}

AudioEngine::Output AudioOutput::open(const std::string& fallbackDriver)
{
    if (kind_ != AudioEngine::Output::Closed) return kind_;
    // MP3 and OGG decoders are optional; WAV needs none.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);

    std::string error;
    if (tryOpen(error)) {
        kind_ = AudioEngine::Output::Device;
        return kind_;
    }
    // A second attempt may overwrite error, while the silent-driver message reports the first
    // failure.
    const std::string deviceError = error;
    if (!fallbackDriver.empty()) {
        // The driver is chosen when the subsystem starts, so the override only lasts for this open.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, fallbackDriver.c_str(), SDL_HINT_OVERRIDE);
        const bool opened = tryOpen(error);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (opened) {
            log("audio: no audio device (%s); sounds play silently", deviceError.c_str());
            kind_ = AudioEngine::Output::SilentDriver;
            return kind_;
        }
    }
    log("audio: no audio output (%s); sounds are only tracked", error.c_str());
    kind_ = AudioEngine::Output::None;
    return kind_;
}

void AudioOutput::close()
{
    if (mixerOpen()) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // open() calls Mix_Init before it tries any output, so this is due even when the result was
    // None.
    if (kind_ != AudioEngine::Output::Closed) Mix_Quit();
    kind_ = AudioEngine::Output::Closed;
    bytesPerSecond_ = 0;
}

double AudioOutput::secondsOf(const Mix_Chunk& chunk) const
{
    return bytesPerSecond_ > 0 ? static_cast<double>(chunk.alen) / bytesPerSecond_ : 0.0;
}

bool wavFileSeconds(const std::string& path, double& seconds)
{
    SDL_AudioSpec wav {};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) return false;
    SDL_FreeWAV(buffer);
    const int bytesPerSecond = wav.freq * wav.channels * static_cast<int>(SDL_AUDIO_BITSIZE(wav.format) / 8);
    if (bytesPerSecond <= 0) return false;
    seconds = static_cast<double>(length) / bytesPerSecond;
    return true;
}

}  // namespace engine
