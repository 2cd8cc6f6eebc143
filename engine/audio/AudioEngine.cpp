/*
 * Plays one background music and many overlapping effects through the mixer, and keeps its own
 * record of both so that the game gets the same answers when there is no mixer. A play call loads
 * the file on first use, which also opens the output, starts it on the mixer when one is open, and
 * then records its name and its timing. Queries read that record and ask the mixer only about
 * sounds that run on it; otherwise they compare the clock with the stored end time. Loaded sounds
 * stay cached by name until they are released or everything is ended, and sound data is freed only
 * after its playback has been halted.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxMixingChannels = 256;
// Copies of one sound started together add up in phase (a sweep bursts a whole wave in one frame):
// a copy within this gap of the last, or beyond this many at once, is not mixed in. It still
// counts as playing for its length, so the game sees no difference.
constexpr std::chrono::milliseconds kSameEffectGap{60};
constexpr int kMaxLayersOfOneEffect = 2;

// A double cannot convert to the clock's integer ticks implicitly, so the cast is explicit; it
// cuts any fraction of a tick toward zero.
Clock::duration toDuration(double seconds)
{
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// The mixer adds every channel and the music into one 16-bit stream and clips what passes full
// scale, so each source plays below it: a battle's shots, bursts, storm and sweep over the music
// then stay under -1 dBFS. Volumes the game sets (0 to 1) scale within these levels.
constexpr float kMusicLevel = 0.35f;
constexpr float kEffectsLevel = 0.25f;

// Maps a game volume to the mixer's scale, which ends at MIX_MAX_VOLUME (128). Full effects volume
// gives 1 * 0.25 * 128 = 32, and music at one half gives 0.5 * 0.35 * 128 = 22.4, rounded to 22.
int mixerVolume(float volume, float level)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * level * MIX_MAX_VOLUME));
}
int musicMixerVolume(float volume) { return mixerVolume(volume, kMusicLevel); }
int effectsMixerVolume(float volume) { return mixerVolume(volume, kEffectsLevel); }

struct LoadedEffect {
    Mix_Chunk* chunk = nullptr;  // null when there is no mixer
    double seconds = 0.0;
};

struct LoadedMusic {
    Mix_Music* music = nullptr;  // null when there is no mixer
    double seconds = 0.0;        // <= 0: unknown
};

// One playEffect the game asked for. With a mixer channel, the channel tells when it is over;
// without one, its length does.
struct PlayingEffect {
    unsigned int id = 0;
    std::string name;
    int channel = -1;
    bool loop = false;
    bool paused = false;
    Clock::time_point startedAt {};
    Clock::time_point endsAt {};
    // The time left, taken when the effect is paused and turned back into an end time on resume.
    // It means something only while paused is set.
    Clock::duration remaining {};
};

}  // namespace

// The state behind the public calls. Both the sound maps and the playing list refer to sounds by
// name, so an entry in the playing list never holds a chunk pointer that could dangle after an
// unload.
struct AudioEngine::Impl {
    AudioOutput output;
    std::string fallbackDriver = "dummy";
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;

    // The load functions return pointers into these maps. An unordered_map keeps its elements in
    // place when it grows, so such a pointer stays valid until that very entry is erased.
    std::unordered_map<std::string, LoadedEffect> effects;
    std::unordered_set<std::string> failedEffects;
    // Effects whose failure has been logged: an unloaded effect is tried again when asked for,
    // but its problem is not logged again (scenes unload and preload their sounds over and over).
    std::unordered_set<std::string> reportedEffects;
    // In start order: new entries go to the back and removals keep the order of the rest. Finished
    // effects linger here until the next prune, so readers must test alive() as well.
    std::vector<PlayingEffect> playing;
    // Survives end(), which is what keeps an old id from matching an effect started after a
    // reopen.
    unsigned int lastEffectId = 0;

    std::unordered_map<std::string, LoadedMusic> musics;
    std::unordered_set<std::string> failedMusics;
    std::string music;  // the music last started, until stopped
    bool musicLoop = false;
    bool musicPaused = false;
    Clock::time_point musicEndsAt {};
    Clock::duration musicRemaining {};

    Impl() { playing.reserve(64); }

    // Opens the output once. A failed attempt leaves a kind other than Closed, so it is not
    // repeated for every sound. Volumes set while nothing was open exist only in the fields, hence
    // they are handed to the mixer here.
    void ensureOpen()
    {
        if (output.kind() != Output::Closed) return;
        output.open(fallbackDriver);
        if (output.mixerOpen()) {
            Mix_VolumeMusic(musicMixerVolume(musicVolume));
            Mix_Volume(-1, effectsMixerVolume(effectsVolume));
        }
    }

    // Resolves quietly: a missing sound gets exactly one line, ours.
    std::string resolve(const std::string& name, std::string& reason) const
    {
        std::string path = FileUtils::shared().findFullPath(name);
        if (path.empty()) reason = "file not found";
        return path;
    }

    const LoadedEffect* loadEffect(const std::string& name)
    {
        auto found = effects.find(name);
        if (found != effects.end()) return &found->second;
        // A name that failed before returns at once, without another file search. An empty name is
        // refused without a log line.
        if (name.empty() || failedEffects.count(name) != 0) return nullptr;
        ensureOpen();

        std::string reason;
        LoadedEffect loaded;
        const std::string path = resolve(name, reason);
        if (!path.empty()) {
            if (output.mixerOpen()) {
                SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
                // The 1 makes the mixer close the file, whether or not decoding succeeds.
                // Mix_GetError reads SDL's shared error text, so the message below also covers a
                // file that could not be opened.
                loaded.chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
                if (loaded.chunk) {
                    loaded.seconds = output.secondsOf(*loaded.chunk);
                } else {
                    reason = Mix_GetError();
                }
            } else if (!wavFileSeconds(path, loaded.seconds)) {
                reason = "not a WAV file, and there is no audio output to decode it";
            }
        }
        // An empty reason is the sign of success; each failing path above has to fill it, or a
        // sound without data would be cached as loaded.
        if (!reason.empty()) {
            failedEffects.insert(name);
            if (reportedEffects.insert(name).second)
                log("audio: cannot load sound effect %s: %s", name.c_str(), reason.c_str());
            return nullptr;
        }
        return &effects.emplace(name, loaded).first->second;
    }

    const LoadedMusic* loadMusic(const std::string& name)
    {
        auto found = musics.find(name);
        if (found != musics.end()) return &found->second;
        // A failed music stays in this set until end(), so its problem is logged once without a
        // second set like the one effects need.
        if (failedMusics.count(name) != 0) return nullptr;
        ensureOpen();

        std::string reason;
        LoadedMusic loaded;
        const std::string path = resolve(name, reason);
        if (!path.empty()) {
            if (output.mixerOpen()) {
                // By content: the default pack has WAV data under ".mp3" names, and Mix_LoadMUS
                // would pick the decoder by extension.
                SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
                loaded.music = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
                if (loaded.music) {
                    // The mixer gives a negative number when the format does not tell its length.
                    loaded.seconds = Mix_MusicDuration(loaded.music);
                } else {
                    reason = Mix_GetError();
                }
            } else if (!wavFileSeconds(path, loaded.seconds)) {
                reason = "not a WAV file, and there is no audio output to decode it";
            }
        }
        if (!reason.empty()) {
            failedMusics.insert(name);
            log("audio: cannot load music %s: %s", name.c_str(), reason.c_str());
            return nullptr;
        }
        return &musics.emplace(name, loaded).first->second;
    }

    // Tells whether an effect is still unfinished, paused ones included: Mix_Playing also counts a
    // paused channel. Without a channel, a loop lasts until it is stopped, a paused effect lasts
    // if it had time left, and a running one lasts until its end time.
    bool alive(const PlayingEffect& effect, Clock::time_point now) const
    {
        if (effect.channel >= 0) return output.mixerOpen() && Mix_Playing(effect.channel) != 0;
        if (effect.loop) return true;
        return effect.paused ? effect.remaining > Clock::duration::zero() : now < effect.endsAt;
    }

    void prune()
    {
        const Clock::time_point now = Clock::now();
        playing.erase(std::remove_if(playing.begin(), playing.end(),
                                     [&](const PlayingEffect& effect) { return !alive(effect, now); }),
                      playing.end());
    }

    // Whether another copy of the one-shot `name` would only make the mix louder.
    bool layeredEnough(const std::string& name, Clock::time_point now) const
    {
        int layers = 0;
        for (const PlayingEffect& effect : playing) {
            // Entries without a channel add nothing to the mix, so they neither fill a layer nor
            // restart the gap. With copies asked for at 0, 30, 70 and 140 ms of a long sound, the
            // first is mixed, the second falls within 60 ms of it, the third becomes layer two,
            // and the fourth finds both layers taken.
            if (effect.channel < 0 || effect.loop || effect.name != name) continue;
            if (now - effect.startedAt < kSameEffectGap) return true;
            ++layers;
        }
        return layers >= kMaxLayersOfOneEffect;
    }

    // Starts the chunk on the first free channel. When all are busy it doubles their number, up to
    // the limit, and tries once more: 16 become 32. A result of -1 means that the sound could not
    // be started.
    int playOnChannel(Mix_Chunk* chunk, bool loop)
    {
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        // An argument of -1 only asks for the current number of channels.
        const int count = Mix_AllocateChannels(-1);
        if (channel < 0 && count < kMaxMixingChannels) {
            Mix_AllocateChannels(std::min(count * 2, kMaxMixingChannels));
            // New channels start at the mixer's full volume, far above the level effects are meant
            // to have.
            Mix_Volume(-1, effectsMixerVolume(effectsVolume));
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        return channel;
    }

    unsigned int nextEffectId()
    {
        if (++lastEffectId == 0) ++lastEffectId;  // 0 means "not played"
        return lastEffectId;
    }

    void haltEffect(const PlayingEffect& effect)
    {
        if (effect.channel >= 0 && output.mixerOpen()) Mix_HaltChannel(effect.channel);
    }

    // Counts paused music as alive, since Mix_PlayingMusic does not look at the pause. The stored
    // loop flag and times decide only when no mixer is open.
    bool musicAlive(Clock::time_point now) const
    {
        if (music.empty()) return false;
        if (output.mixerOpen()) return Mix_PlayingMusic() != 0;
        if (musicLoop) return true;
        return musicPaused ? musicRemaining > Clock::duration::zero() : now < musicEndsAt;
    }

    void freeMusic(const std::string& name)
    {
        auto found = musics.find(name);
        if (found == musics.end()) return;
        if (found->second.music) Mix_FreeMusic(found->second.music);
        musics.erase(found);
    }
};

AudioEngine& AudioEngine::shared()
{
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() : impl_(std::make_unique<Impl>()) {}

AudioEngine::~AudioEngine()
{
    end();
}

// Playback is halted first, then the data is freed, and the mixer is closed last because freeing
// goes through it. The volumes, the fallback driver and the last effect id are kept for a later
// reopen.
void AudioEngine::end()
{
    stopAllEffects();
    stopBackgroundMusic(false);
    for (auto& entry : impl_->effects) {
        if (entry.second.chunk) Mix_FreeChunk(entry.second.chunk);
    }
    impl_->effects.clear();
    impl_->failedEffects.clear();
    impl_->reportedEffects.clear();
    for (auto& entry : impl_->musics) {
        if (entry.second.music) Mix_FreeMusic(entry.second.music);
    }
    impl_->musics.clear();
    impl_->failedMusics.clear();
    impl_->output.close();
}

void AudioEngine::preloadBackgroundMusic(const std::string& file)
{
    if (!file.empty()) impl_->loadMusic(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    Impl& d = *impl_;
    if (file.empty()) {
        stopBackgroundMusic(false);
        return;
    }
    const LoadedMusic* loaded = d.loadMusic(file);
    if (!loaded) {
        stopBackgroundMusic(false);
        return;
    }
    // The mixer's music is replaced before the record changes. If the start fails, stopping also
    // clears the name of the previous music, so it is not reported as still playing.
    if (d.output.mixerOpen() && Mix_PlayMusic(loaded->music, loop ? -1 : 0) != 0) {
        log("audio: cannot play music %s: %s", file.c_str(), Mix_GetError());
        stopBackgroundMusic(false);
        return;
    }
    d.music = file;
    d.musicLoop = loop || loaded->seconds <= 0.0;  // unknown length: until stopped
    d.musicPaused = false;
    d.musicEndsAt = Clock::now() + toDuration(loaded->seconds);
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    Impl& d = *impl_;
    if (d.output.mixerOpen()) Mix_HaltMusic();
    // Only the music last started is freed; others that were preloaded stay cached. The name is
    // passed by reference, so it must not be cleared before this call.
    if (releaseData && !d.music.empty()) d.freeMusic(d.music);
    d.music.clear();
    d.musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic()
{
    Impl& d = *impl_;
    const Clock::time_point now = Clock::now();
    // Pausing twice would measure the remaining time again from an end time that has gone stale,
    // and pausing music that is over would make it look current.
    if (d.musicPaused || !d.musicAlive(now)) return;
    if (d.output.mixerOpen()) Mix_PauseMusic();
    d.musicRemaining = d.musicEndsAt - now;
    d.musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic()
{
    Impl& d = *impl_;
    if (!d.musicPaused) return;
    if (d.output.mixerOpen()) Mix_ResumeMusic();
    // Moves the end by the length of the pause. Music due to end at 10 s and paused at 4 s has 6 s
    // left; resumed at 20 s, it ends at 26 s.
    d.musicEndsAt = Clock::now() + d.musicRemaining;
    d.musicPaused = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    return !impl_->musicPaused && impl_->musicAlive(Clock::now());
}

std::string AudioEngine::currentBackgroundMusic() const
{
    const Impl& d = *impl_;
    return d.musicPaused || d.musicAlive(Clock::now()) ? d.music : std::string();
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop)
{
    Impl& d = *impl_;
    const LoadedEffect* loaded = d.loadEffect(file);
    if (!loaded) return 0;
    // Drops finished effects first, so that the layer count below sees only copies that are still
    // going.
    d.prune();

    const Clock::time_point now = Clock::now();
    PlayingEffect effect;
    effect.id = d.nextEffectId();
    effect.name = file;
    effect.loop = loop;
    effect.startedAt = now;
    // Loops skip the layer test: each one asked for gets a channel if there is one.
    if (d.output.mixerOpen() && (loop || !d.layeredEnough(file, now))) {
        effect.channel = d.playOnChannel(loaded->chunk, loop);
        if (effect.channel >= 0) {
            // The channel was free, so whatever played on it before is over.
            const int channel = effect.channel;
            // The mixer runs on by itself, so a sound may end after the prune above and free its
            // channel for this one. Its old entry would then look alive again, and stopping the
            // old id would halt the new sound.
            d.playing.erase(std::remove_if(d.playing.begin(), d.playing.end(),
                                           [channel](const PlayingEffect& old) { return old.channel == channel; }),
                            d.playing.end());
            Mix_Volume(channel, effectsMixerVolume(d.effectsVolume));
        }
    }
    // Without a channel (no mixer, or every channel busy) the effect is timed by its length.
    effect.endsAt = now + toDuration(loaded->seconds);
    d.playing.push_back(std::move(effect));
    return d.lastEffectId;
}

void AudioEngine::stopEffect(unsigned int id)
{
    Impl& d = *impl_;
    auto found = std::find_if(d.playing.begin(), d.playing.end(),
                              [id](const PlayingEffect& effect) { return effect.id == id; });
    if (found == d.playing.end()) return;
    d.haltEffect(*found);
    d.playing.erase(found);
}

void AudioEngine::pauseAllEffects()
{
    Impl& d = *impl_;
    d.prune();
    const Clock::time_point now = Clock::now();
    for (PlayingEffect& effect : d.playing) {
        if (effect.paused) continue;
        // No check for an open mixer is needed: prune has just removed every entry with a channel
        // if the mixer is closed.
        if (effect.channel >= 0) Mix_Pause(effect.channel);
        // Taken for effects on a channel too, though only those without one are judged by it.
        effect.remaining = effect.endsAt - now;
        effect.paused = true;
    }
}

void AudioEngine::resumeAllEffects()
{
    Impl& d = *impl_;
    const Clock::time_point now = Clock::now();
    for (PlayingEffect& effect : d.playing) {
        if (!effect.paused) continue;
        if (effect.channel >= 0 && d.output.mixerOpen()) Mix_Resume(effect.channel);
        effect.endsAt = now + effect.remaining;
        effect.paused = false;
    }
}

void AudioEngine::stopAllEffects()
{
    Impl& d = *impl_;
    if (d.output.mixerOpen()) Mix_HaltChannel(-1);
    d.playing.clear();
}

void AudioEngine::stopLoopingEffects()
{
    Impl& d = *impl_;
    d.playing.erase(std::remove_if(d.playing.begin(), d.playing.end(),
                                   [&d](const PlayingEffect& effect) {
                                       // The predicate halts channels as a side effect. This works
                                       // because remove_if calls it exactly once for each element.
                                       if (!effect.loop) return false;
                                       d.haltEffect(effect);
                                       return true;
                                   }),
                    d.playing.end());
}

void AudioEngine::preloadEffect(const std::string& file)
{
    impl_->loadEffect(file);
}

// Instances are halted and forgotten before the chunk is freed, as their channels read from its
// data. The name leaves the failed set even if nothing was loaded, which allows a new attempt.
void AudioEngine::unloadEffect(const std::string& file)
{
    Impl& d = *impl_;
    d.playing.erase(std::remove_if(d.playing.begin(), d.playing.end(),
                                   [&](const PlayingEffect& effect) {
                                       if (effect.name != file) return false;
                                       d.haltEffect(effect);
                                       return true;
                                   }),
                    d.playing.end());
    auto found = d.effects.find(file);
    if (found != d.effects.end()) {
        if (found->second.chunk) Mix_FreeChunk(found->second.chunk);
        d.effects.erase(found);
    }
    d.failedEffects.erase(file);
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    // The game's own value is stored, not the scaled one, so the getter returns what was set after
    // clamping.
    impl_->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (impl_->output.mixerOpen()) Mix_VolumeMusic(musicMixerVolume(impl_->musicVolume));
}

float AudioEngine::getBackgroundMusicVolume() const
{
    return impl_->musicVolume;
}

void AudioEngine::setEffectsVolume(float volume)
{
    impl_->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (impl_->output.mixerOpen()) Mix_Volume(-1, effectsMixerVolume(impl_->effectsVolume));
}

float AudioEngine::getEffectsVolume() const
{
    return impl_->effectsVolume;
}

// An id that is unknown, stopped or pruned gives false, and so does 0, which is never handed out.
// Being const, this cannot prune, so it tests the entry itself.
bool AudioEngine::isEffectPlaying(unsigned int id) const
{
    const Impl& d = *impl_;
    const Clock::time_point now = Clock::now();
    for (const PlayingEffect& effect : d.playing) {
        if (effect.id == id) return !effect.paused && d.alive(effect, now);
    }
    return false;
}

std::vector<std::string> AudioEngine::playingEffects() const
{
    const Impl& d = *impl_;
    const Clock::time_point now = Clock::now();
    std::vector<std::string> names;
    for (const PlayingEffect& effect : d.playing) {
        if (!effect.paused && d.alive(effect, now)) names.push_back(effect.name);
    }
    return names;
}

AudioEngine::Output AudioEngine::output() const
{
    return impl_->output.kind();
}

// Read only when the output opens, so a change made while it is open waits until after end().
void AudioEngine::setFallbackDriver(const std::string& driver)
{
    impl_->fallbackDriver = driver;
}

}  // namespace engine
