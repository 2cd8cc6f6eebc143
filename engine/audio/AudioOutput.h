#pragma once

#include <SDL_mixer.h>

#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

// Opens SDL_mixer on the platform's device, else on a fallback driver, else on nothing.
class AudioOutput {
public:
    AudioEngine::Output open(const std::string& fallbackDriver);
    void close();

    AudioEngine::Output kind() const { return kind_; }
    bool mixerOpen() const { return kind_ == AudioEngine::Output::Device || kind_ == AudioEngine::Output::SilentDriver; }
    // How long a decoded chunk plays.
    double secondsOf(const Mix_Chunk& chunk) const;

private:
    bool tryOpen(std::string& error);

    AudioEngine::Output kind_ = AudioEngine::Output::Closed;
    int bytesPerSecond_ = 0;
};

// The length of a PCM WAV file without decoding it through a mixer; false when it is not one.
bool wavFileSeconds(const std::string& path, double& seconds);

}  // namespace engine
