#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Background music and sound effects on SDL2_mixer; file names go through FileUtils.
//
// Without a usable audio device everything keeps working silently: the engine falls back to a
// silent output driver, or, if even that cannot open, only keeps the books. Either way it reports
// what the game asked for: what is playing, which effect ids are alive. A non-looping effect
// counts as playing until it has been heard out (its length, or the mixer's channel state while a
// mixer is open); a paused one does not count as playing. Game thread only.
class AudioEngine {
public:
    enum class Output {
        Closed,        // nothing opened yet (opened on first use)
        Device,        // the platform's audio device
        SilentDriver,  // the device failed; mixing into the fallback driver, nothing is heard
        None,          // no output could be opened; sounds are checked and tracked only
    };

    static AudioEngine& shared();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Stops everything, frees every sound and closes the output; the next call opens it again.
    // Effect ids stay unique across it. Call it before SDL_Quit at shutdown.
    void end();

    void preloadBackgroundMusic(const std::string& file);
    // An empty name stops the music. A file that cannot be played stops the music too.
    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // The music playing or paused, "" when there is none.
    std::string currentBackgroundMusic() const;

    // 0 when the file is missing or not audio (logged once per name).
    unsigned int playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Stops the looping effects only: what would otherwise go on being heard.
    void stopLoopingEffects();
    void preloadEffect(const std::string& file);
    // Stops the effect's instances and frees it; a failed name may be tried again afterwards.
    void unloadEffect(const std::string& file);

    // 0 (silent) to 1 (full); values outside are clamped.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;

    bool isEffectPlaying(unsigned int id) const;
    // The names of the effects playing now, in the order they were started.
    std::vector<std::string> playingEffects() const;

    Output output() const;
    // The driver tried when the device fails ("dummy" by default); "" tries none.
    void setFallbackDriver(const std::string& driver);

private:
    AudioEngine();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
