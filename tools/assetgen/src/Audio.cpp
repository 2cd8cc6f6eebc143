/*
 * Synthesises one-shot effects, ambient loops and songs as vectors of float samples at
 * kSampleRate, and packs such vectors into WAV bytes. An effect is found by its recipe name in a
 * table of generator functions, which may produce any level; the result is then scaled to the
 * wanted peak and, unless it loops, faded at both ends. A song is summed into one buffer as long
 * as the whole track, and whatever rings past the end wraps round to the start so that it loops.
 * Noise and melodies draw from generators with fixed seeds, and filter state lives inside one
 * call, so the same arguments give the same samples.
 */
#include "Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>

#include "Canvas.h"

namespace assetgen {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(kSampleRate);

// Rounds to the nearest sample, so 0.5 s gives 11025. The time must not be negative: the cast to
// an unsigned size would turn it into a huge count.
std::size_t samplesFor(float seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// Phase counts cycles, not radians, and floor lets it grow without limit. The wave starts at its
// lowest point: phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
float tri(float phase)
{
    const float p = phase - std::floor(phase);
    return p < 0.5f ? 4.f * p - 1.f : 3.f - 4.f * p;
}

// A square with rounded edges (fewer harsh harmonics than a hard square).
float softSquare(float phase, float hardness = 4.f) { return std::tanh(hardness * std::sin(kTwoPi * phase)) / std::tanh(hardness); }

// Rises from -1 to 1 over each cycle and then drops back; phase is in cycles, as for tri.
float saw(float phase)
{
    const float p = phase - std::floor(phase);
    return 2.f * p - 1.f;
}

// A linear rise to 1 over the attack, then an exponential fall in which decay is a time constant:
// that many seconds after the attack the level is about 0.37. Times before zero are silent, which
// lets a caller delay a hit by passing t minus its start, as refit does. An attack of 0 skips the
// division.
float envelope(float t, float attack, float decay)
{
    if (t < 0.f)
        return 0.f;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / std::max(decay, 1e-4f));
}

// Equal temperament from A at 440 Hz: midi 69 gives 440, and 81, twelve semitones up, gives 880.
float noteFreq(int midi) { return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f); }

// A low-pass filter whose output y carries over from sample to sample, so each signal needs its
// own instance and must be fed in order.
struct OnePole {
    float y = 0.f;
    float low(float x, float cutoff)
    {
        // The share of the gap to the input closed per sample. At a cutoff of 250 Hz it is about
        // 0.07; for positive cutoffs it stays below 1, so the output never overshoots the input.
        const float k = 1.f - std::exp(-kTwoPi * cutoff / kRate);
        y += (x - y) * k;
        return y;
    }
};

// Scales so that the loudest sample lands exactly on peak, raising quiet signals as well as
// lowering loud ones. Silence is left alone, since there would be nothing to divide by.
void normalise(std::vector<float>& s, float peak)
{
    float m = 0.f;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    if (m <= 0.f)
        return;
    const float k = peak / m;
    for (float& v : s)
        v *= k;
}

// Short fade at both ends removes clicks of one-shot effects.
void edgeFade(std::vector<float>& s, float seconds = 0.004f)
{
    // Half the length is the limit, so the two ramps never overlap; the default 4 ms is 88
    // samples. With fewer than two samples n is 0 and the loop, with its division, does not run.
    const std::size_t n = std::min(s.size() / 2, samplesFor(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

using Synth = std::function<std::vector<float>(const Args&)>;

std::vector<float> click(const Args&)
{
    std::vector<float> s(samplesFor(0.07f));
    Rng rng(11);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = std::sin(kTwoPi * 1250.f * t) * envelope(t, 0.001f, 0.018f) + (rng.uniform() - 0.5f) * envelope(t, 0.0005f, 0.004f);
    }
    return s;
}

std::vector<float> laser(const Args& a)
{
    const float dur = a.num("dur", 0.32f);
    std::vector<float> s(samplesFor(dur));
    // The pitch changes all the time, so phase is summed step by step; sin(f * t) with a moving f
    // would give the wrong pitch. The sweep starts at 2120 Hz and sinks towards 220.
    float phase = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = 1900.f * std::exp(-t * 9.f) + 220.f;
        phase += f / kRate;
        s[i] = (softSquare(phase, 2.5f) * 0.7f + std::sin(kTwoPi * phase * 0.5f) * 0.3f) * envelope(t, 0.003f, dur * 0.45f);
    }
    return s;
}

std::vector<float> explode(const Args& a)
{
    const float dur = a.num("dur", 0.7f);
    std::vector<float> s(samplesFor(dur));
    Rng rng(23);
    // Two filters in a row cut the highs more steeply than one. Each needs its own state, though
    // they share the falling cutoff.
    OnePole lp, lp2;
    float phase = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float cutoff = 2600.f * std::exp(-t * 6.f) + 120.f;
        const float n = lp2.low(lp.low(rng.uniform() * 2.f - 1.f, cutoff), cutoff);
        phase += (90.f * std::exp(-t * 5.f) + 38.f) / kRate;
        s[i] = n * 1.6f * envelope(t, 0.002f, dur * 0.3f) + std::sin(kTwoPi * phase) * envelope(t, 0.002f, 0.16f);
    }
    return s;
}

std::vector<float> chime(const Args& a)
{
    const float dur = a.num("dur", 0.55f);
    std::vector<float> s(samplesFor(dur));
    Rng rng(5);
    const float partials[] = {1318.5f, 1975.5f, 2637.f, 3520.f};
    const float gains[] = {1.f, 0.6f, 0.35f, 0.2f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0.f;
        // Higher partials die sooner: the decay is 0.22 s for the first, 0.11 for the second and
        // 0.055 for the fourth, so the tone grows purer as it rings.
        for (int k = 0; k < 4; ++k)
            v += std::sin(kTwoPi * partials[k] * t) * gains[k] * envelope(t, 0.001f, 0.22f / static_cast<float>(k + 1));
        s[i] = v + (rng.uniform() - 0.5f) * envelope(t, 0.0005f, 0.01f);
    }
    return s;
}

// Notes: {midi, start seconds, length seconds}.
struct Note {
    int midi;
    float start, length;
};

// Adds each note into the buffer, so notes with the same start form a chord and overlaps sum
// beyond 1; synthEffect levels the result. Notes that run past dur are cut off there.
std::vector<float> melodyNotes(const std::vector<Note>& notes, float dur, int voice)
{
    std::vector<float> s(samplesFor(dur));
    for (const Note& n : notes) {
        const float f = noteFreq(n.midi);
        const std::size_t i0 = samplesFor(n.start);
        const std::size_t len = samplesFor(n.length);
        for (std::size_t i = 0; i < len && i0 + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            float v = 0.f;
            if (voice == 0)
                v = softSquare(f * t, 2.f) * 0.6f + std::sin(kTwoPi * f * 2.f * t) * 0.2f;
            else
                v = tri(f * t) * 0.8f + std::sin(kTwoPi * f * t) * 0.3f;
            // The last 30 ms ramp down to zero. The envelope alone would still be at roughly a
            // quarter of its height when the note stops, which would click.
            const float rel = std::clamp((n.length - t) / 0.03f, 0.f, 1.f);
            s[i0 + i] += v * envelope(t, 0.006f, n.length * 0.7f) * rel;
        }
    }
    return s;
}

std::vector<float> sad(const Args&)
{
    return melodyNotes({{76, 0.f, 0.2f}, {72, 0.2f, 0.2f}, {67, 0.4f, 0.45f}}, 0.9f, 1);
}

std::vector<float> lose(const Args&)
{
    return melodyNotes({{67, 0.f, 0.25f}, {63, 0.25f, 0.25f}, {60, 0.5f, 0.3f}, {55, 0.8f, 0.6f}, {48, 0.8f, 0.6f}}, 1.5f, 1);
}

std::vector<float> win(const Args&)
{
    return melodyNotes({{60, 0.f, 0.14f}, {64, 0.14f, 0.14f}, {67, 0.28f, 0.14f}, {72, 0.42f, 0.3f}, {67, 0.72f, 0.14f},
                        {72, 0.86f, 0.7f}, {76, 0.86f, 0.7f}, {79, 0.86f, 0.7f}},
                       1.7f, 0);
}

std::vector<float> levelUp(const Args&)
{
    return melodyNotes({{72, 0.f, 0.09f}, {76, 0.09f, 0.09f}, {79, 0.18f, 0.09f}, {84, 0.27f, 0.35f}, {88, 0.27f, 0.35f}}, 0.7f, 0);
}

std::vector<float> buzz(const Args&)
{
    std::vector<float> s(samplesFor(0.45f));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float gate = (t < 0.16f || (t > 0.22f && t < 0.4f)) ? 1.f : 0.f;
        // Restarts the clock for the second burst so that it gets a fresh attack: at t = 0.23 the
        // envelope sees 0.01. The switch at 0.2 falls inside the silent gap, where the gate hides
        // the jump.
        const float local = t < 0.2f ? t : t - 0.22f;
        s[i] = softSquare(150.f * t, 3.f) * gate * envelope(local, 0.005f, 0.12f);
    }
    return s;
}

std::vector<float> whoosh(const Args&)
{
    std::vector<float> s(samplesFor(0.45f));
    Rng rng(77);
    OnePole lp, hp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Half a sine over the effect's length: the cutoff climbs from 400 Hz to 2800 in the
        // middle and returns. The same curve shapes the loudness below.
        const float cutoff = 400.f + 2400.f * std::sin(3.14159f * t / 0.45f);
        const float n = lp.low(rng.uniform() * 2.f - 1.f, cutoff);
        // Subtracting the low-passed part from the signal leaves what lies above about 250 Hz,
        // which makes a high-pass out of OnePole.
        const float h = n - hp.low(n, 250.f);
        s[i] = h * std::sin(3.14159f * t / 0.45f);
    }
    return s;
}

std::vector<float> refit(const Args&)
{
    std::vector<float> s(samplesFor(1.0f));
    Rng rng(31);
    float phase = 0.f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float clank = ((rng.uniform() - 0.5f) * 0.6f + std::sin(kTwoPi * 523.f * t) * 0.5f + std::sin(kTwoPi * 1187.f * t) * 0.3f) *
                            (envelope(t, 0.001f, 0.05f) + envelope(t - 0.16f, 0.001f, 0.05f));
        // The pitch climbs from 300 Hz at 0.3 s to 1000 Hz at 0.8 s and then holds. Before 0.3 s
        // the phase runs on unheard.
        phase += (300.f + 700.f * std::clamp((t - 0.3f) / 0.5f, 0.f, 1.f)) / kRate;
        const float rise = t > 0.3f ? softSquare(phase, 2.f) * 0.35f * envelope(t - 0.3f, 0.05f, 0.35f) : 0.f;
        s[i] = clank + rise;
    }
    return s;
}

std::vector<float> zapLoop(const Args& a)
{
    // The length should be a whole number of seconds, or the hum and tremolo do not close at the
    // seam. In 2 s they make 220, 330 and 16 cycles; in 0.5 s the 165 Hz saw would stop after
    // 82.5.
    const float dur = a.num("dur", 2.f);
    const std::size_t n = samplesFor(dur);
    std::vector<float> s(n);
    Rng rng(91);
    OnePole lp;
    // Every component makes whole cycles in the loop; one pass settles the filter, the
    // second is kept, so the end runs smoothly into the start.
    for (std::size_t i = 0; i < 2 * n; ++i) {
        const float t = static_cast<float>(i % n) / kRate;
        const float hum = saw(110.f * t) * 0.35f + saw(165.f * t) * 0.2f;
        const float trem = 0.6f + 0.4f * std::sin(kTwoPi * 8.f * t);
        const float crackle = rng.uniform() < 0.02f ? (rng.uniform() - 0.5f) * 2.f : 0.f;
        const float v = lp.low(hum * trem, 1800.f) + crackle * 0.5f;
        if (i >= n)
            s[i - n] = v;
    }
    return s;
}

std::vector<float> windLoop(const Args& a)
{
    // Must be at least the half second of the crossfade, because that loop writes this many
    // samples from the start of s.
    const float dur = a.num("dur", 3.f);
    const std::size_t n = samplesFor(dur);
    Rng rng(101);
    OnePole lp1, lp2;
    std::vector<float> raw(n + samplesFor(0.5f));
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The two sines make two and three whole cycles in dur, so the gusts meet at the seam for
        // any length. The value stays between 0.1 and 1.
        const float gust = 0.55f + 0.45f * std::sin(kTwoPi * t / dur * 2.f) * std::sin(kTwoPi * t / dur * 3.f + 1.f);
        const float cutoff = 500.f + 900.f * gust;
        raw[i] = lp2.low(lp1.low(rng.uniform() * 2.f - 1.f, cutoff), cutoff) * gust;
    }
    // Crossfade the extra half second into the start.
    std::vector<float> s(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    const std::size_t fade = raw.size() - n;
    for (std::size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 this is raw[n], the sample that followed raw[n - 1] when the noise was made, so
        // the jump from the loop's last sample to its first is continuous.
        s[i] = s[i] * k + raw[n + i] * (1.f - k);
    }
    return s;
}

// Keys are the names a recipe gives as synth; a new effect becomes reachable by its entry here.
// The table is built on the first call and kept.
const std::map<std::string, Synth>& effects()
{
    static const std::map<std::string, Synth> table = {
        {"click", click},     {"laser", laser},   {"explode", explode}, {"chime", chime},     {"sad", sad},
        {"lose", lose},       {"win", win},       {"levelup", levelUp}, {"buzz", buzz},       {"whoosh", whoosh},
        {"refit", refit},     {"zap_loop", zapLoop}, {"wind_loop", windLoop},
    };
    return table;
}

// ---------------------------------------------------------------- music

struct Song {
    int bpm;
    int root;                       // midi note of the key
    std::vector<int> scale;         // semitones
    std::vector<std::vector<int>> chords;  // per bar, scale degrees of the triad root
    std::uint32_t seed;
    float swing;
    bool drive;
};

// Any style other than boss or adventure gets the major-scale song, so a misspelt name still
// yields music.
Song songFor(const std::string& style)
{
    if (style == "boss")
        return {138, 50, {0, 2, 3, 5, 7, 8, 10}, {{0}, {5}, {3}, {4}, {0}, {5}, {6}, {4}}, 7u, 0.f, true};
    if (style == "adventure")
        return {108, 57, {0, 2, 3, 5, 7, 8, 10}, {{0}, {5}, {2}, {6}, {0}, {3}, {4}, {4}}, 3u, 0.08f, false};
    return {124, 60, {0, 2, 4, 5, 7, 9, 11}, {{0}, {4}, {5}, {3}, {0}, {4}, {3}, {4}}, 1u, 0.f, false};
}

// Degrees may run past the scale or below zero; each full turn moves an octave. In a seven-note
// scale on root 60, degree 7 at octave 0 gives 72.
int degreeToMidi(const Song& s, int degree, int octave)
{
    const int n = static_cast<int>(s.scale.size());
    // Rounds down for negative degrees, where plain division would round towards zero and leave a
    // negative index. For degree -1 of 7 it gives octave -1 and d = 6, the note just under the
    // root.
    const int oct = (degree >= 0 ? degree / n : (degree - n + 1) / n);
    const int d = degree - oct * n;
    return s.root + 12 * (octave + oct) + s.scale[static_cast<std::size_t>(d)];
}

// Mixes one note into the track. Positions wrap at the end of out, so a last note's tail sounds
// over the first bar when the track loops; out must not be empty.
void addTone(std::vector<float>& out, float start, float length, float freq, float gain, int voice, float vibrato = 0.f)
{
    const std::size_t i0 = samplesFor(start);
    const std::size_t len = samplesFor(length + 0.12f);
    float phase = 0.f;
    for (std::size_t i = 0; i < len; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Vibrato swings 5.5 times a second and fades in over the first 0.15 s, so the note starts
        // in tune.
        const float f = freq * (1.f + vibrato * std::sin(kTwoPi * 5.5f * t) * std::clamp(t / 0.15f, 0.f, 1.f));
        phase += f / kRate;
        float v = 0.f;
        switch (voice) {
        case 0:  // lead
            v = softSquare(phase, 1.6f) * 0.55f + std::sin(kTwoPi * phase * 2.f) * 0.15f;
            break;
        case 1:  // bass
            v = tri(phase) * 0.9f + std::sin(kTwoPi * phase * 0.5f) * 0.2f;
            break;
        default:  // pad / arpeggio
            v = std::sin(kTwoPi * phase) * 0.6f + tri(phase * 2.f) * 0.15f;
            break;
        }
        // The second factor does most of the release: it starts to fall 0.03 s before length, is
        // 0.4 at length and reaches zero 0.02 s after it.
        const float rel = std::clamp((length + 0.12f - t) / 0.12f, 0.f, 1.f) * std::clamp((length - t) / 0.05f + 0.4f, 0.f, 1.f);
        const float env = std::min(1.f, t / 0.008f) * rel * (voice == 2 ? std::exp(-t * 2.5f) : std::exp(-t * 0.9f));
        out[(i0 + i) % out.size()] += v * env * gain;
    }
}

// The pitch drops quickly from 185 Hz towards 45, which gives the thump its hard front. It wraps
// at the end of the track as addTone does.
void addKick(std::vector<float>& out, float start, float gain)
{
    const std::size_t i0 = samplesFor(start);
    float phase = 0.f;
    for (std::size_t i = 0; i < samplesFor(0.25f); ++i) {
        const float t = static_cast<float>(i) / kRate;
        phase += (140.f * std::exp(-t * 25.f) + 45.f) / kRate;
        out[(i0 + i) % out.size()] += std::sin(kTwoPi * phase) * std::exp(-t * 12.f) * gain;
    }
}

// The generator is the caller's and runs on from hit to hit, so no two hats use the same stretch
// of noise.
void addHat(std::vector<float>& out, float start, float gain, Rng& rng)
{
    const std::size_t i0 = samplesFor(start);
    float prev = 0.f;
    for (std::size_t i = 0; i < samplesFor(0.06f); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float n = rng.uniform() * 2.f - 1.f;
        const float h = n - prev;  // crude high-pass
        prev = n;
        out[(i0 + i) % out.size()] += h * std::exp(-t * 60.f) * gain;
    }
}

// A track is a row of four-bar sections; each kind plays the song's chords its own way, so the
// loop changes every few seconds instead of repeating one phrase.
enum class Section { Theme, Answer, Breakdown, Lift };

struct SectionStyle {
    int chordOffset;    // where in the eight-bar progression its four bars start
    int leadOctave;     // -1: no lead
    int leadSteps;      // notes in a phrase's first bar
    bool arpeggio;      // eighths over the chord, else one held chord per bar
    bool arpDown;       // the arpeggio falls instead of rising
    bool kick;          // kick drum on the beats
    bool offHats;       // a hat between the beats as well
    float bassLength;   // in beats, one note per this many beats
};

SectionStyle styleOf(Section section)
{
    switch (section) {
    case Section::Theme: return {0, 0, 6, true, false, true, false, 1.f};
    case Section::Answer: return {4, 1, 4, true, true, true, false, 1.f};
    case Section::Breakdown: return {0, -1, 0, false, false, false, true, 4.f};
    case Section::Lift: return {4, 0, 8, true, false, true, true, 0.5f};
    }
    return {0, 0, 6, true, false, true, false, 1.f};
}

// The order of the sections, repeated as long as the track lasts: the theme comes back between
// the others, each time with a melody of its own (the lead keeps drawing from the song's seed).
constexpr Section kPlan[] = {Section::Theme, Section::Answer, Section::Theme, Section::Breakdown,
                             Section::Lift,  Section::Answer, Section::Breakdown, Section::Lift};

// Builds the song bar by bar, adding bass, chords, lead and drums to the same buffer. The order
// matters only for the random draws and lastDegree, which carry on from bar to bar.
std::vector<float> music(const Args& a)
{
    const Song song = songFor(a.str("style", "bright"));
    const float beat = 60.f / static_cast<float>(song.bpm);
    const float barSeconds = beat * 4.f;
    // Whole sections, at least as long as asked (a minute by default).
    const float wanted = a.num("seconds", 60.f);
    // Rounds up to whole four-bar sections. At 138 bpm a section lasts about 6.96 s, so 60 s needs
    // nine and the plan starts over for the last. At least one section is made, even when zero
    // seconds are asked for.
    const int sections = std::max(1, static_cast<int>(std::ceil(wanted / (barSeconds * 4.f))));
    const int bars = sections * 4;
    std::vector<float> out(samplesFor(barSeconds * static_cast<float>(bars)), 0.f);
    Rng rng(song.seed);
    // Hats have their own generator, so changing the drums does not shift the draws that make the
    // melody.
    Rng hats(song.seed + 1000u);
    int lastDegree = 4;
    for (int bar = 0; bar < bars; ++bar) {
        const SectionStyle style = styleOf(kPlan[static_cast<std::size_t>(bar / 4) % std::size(kPlan)]);
        // The offset picks which half of the progression a section plays: with 4, its bars take
        // chords 4 to 7.
        const std::size_t chordIndex = static_cast<std::size_t>(style.chordOffset + bar % 4) % song.chords.size();
        const int chord = song.chords[chordIndex][0];
        const float t0 = static_cast<float>(bar) * barSeconds;
        // Bass: root on the beats, fifth on the off-beats (or held through a quiet section).
        const int bassNotes = static_cast<int>(4.f / style.bassLength);
        for (int b = 0; b < bassNotes; ++b) {
            // Four scale degrees above the chord's root is its fifth.
            const int deg = (b % 2 == 0) ? chord : chord + 4;
            addTone(out, t0 + static_cast<float>(b) * style.bassLength * beat, style.bassLength * beat * 0.8f,
                    noteFreq(degreeToMidi(song, deg, -2)), 0.32f, 1);
        }
        if (style.arpeggio) {
            // Arpeggio of the chord in eighths.
            for (int e = 0; e < 8; ++e) {
                const int step = style.arpDown ? 3 - e % 4 : e % 4;
                // Steps 0 to 3 are root, third, fifth, third. Downwards, the order is third,
                // fifth, third, root.
                const int deg = chord + (step == 0 ? 0 : step == 1 ? 2 : step == 2 ? 4 : 2);
                // Swing delays each second eighth: 0.08 of a beat at 108 bpm is about 0.044 s.
                const float sw = (e % 2 == 1) ? song.swing * beat : 0.f;
                addTone(out, t0 + static_cast<float>(e) * beat * 0.5f + sw, beat * 0.45f,
                        noteFreq(degreeToMidi(song, deg, 0)), 0.12f, 2);
            }
        } else {
            // The chord held, softly, under the quiet section.
            for (int tone : {0, 2, 4})
                addTone(out, t0, barSeconds * 0.9f, noteFreq(degreeToMidi(song, chord + tone, 0)), 0.09f, 2);
        }
        // Lead: a stepwise walk over chord tones, one phrase per two bars.
        if (style.leadOctave >= 0) {
            const bool answer = bar % 2 == 1;
            const int steps = answer ? 3 : style.leadSteps;
            // Notes go short, short, double, so three of them last four units; the 0.75 makes the
            // phrase fit the bar. Six steps give 0.5 beats, and two groups of 0.5, 0.5 and 1 fill
            // all four. Four or eight steps end at 3.75.
            const float shortNote = 4.f / static_cast<float>(std::max(style.leadSteps, 1)) * 0.75f;
            float pos = 0.f;
            for (int n = 0; n < steps; ++n) {
                const float len = answer ? (n == steps - 1 ? 2.f : 1.f) : (n % 3 == 2 ? shortNote * 2.f : shortNote);
                // A step of -2 to 2 degrees. The cast comes before the subtraction because the
                // remainder is unsigned and would wrap below zero.
                int move = static_cast<int>(rng.next() % 5) - 2;
                if (n == steps - 1 && answer)
                    move = 0;
                int deg = lastDegree + move;
                // Keep the phrase near the chord.
                if (std::abs(deg - (chord + 7)) > 5)
                    deg = chord + 7 + (deg > chord + 7 ? 2 : -2);
                // The answering bar ends on the chord's root, held for two beats, which closes the
                // two-bar phrase.
                if (n == steps - 1 && answer)
                    deg = chord + 7;
                lastDegree = deg;
                addTone(out, t0 + pos * beat, len * beat * 0.9f, noteFreq(degreeToMidi(song, deg, style.leadOctave)),
                        0.22f, 0, 0.006f);
                pos += len;
                if (pos >= 4.f)
                    break;
            }
        }
        // Drums.
        for (int b = 0; b < 4; ++b) {
            // Beats one and three get a kick; a driving song gets it on all four.
            if (style.kick && (b % 2 == 0 || song.drive))
                addKick(out, t0 + static_cast<float>(b) * beat, 0.5f);
            // This hat falls between the beats in every section. The quieter one below falls on
            // the beat itself.
            addHat(out, t0 + static_cast<float>(b) * beat + beat * 0.5f, style.kick ? 0.18f : 0.1f, hats);
            if (song.drive || style.offHats)
                addHat(out, t0 + static_cast<float>(b) * beat, 0.1f, hats);
        }
        // A breakdown still marks its first beat, so the section is heard to start.
        if (!style.kick && bar % 4 == 0)
            addKick(out, t0, 0.35f);
    }
    // Gentle limiter.
    for (float& v : out)
        v = std::tanh(v * 1.2f);
    // Comes after the tanh, which squeezes the summed voices below 1 and so changes the peak.
    normalise(out, 0.8f);
    return out;
}

}  // namespace

// Writes a 44-byte header and then the samples. Numbers go out byte by byte, lowest first, as WAV
// requires, whatever the machine's own byte order.
std::string wavBytes(const std::vector<float>& samples, int rate)
{
    std::string out;
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out its own first eight bytes, hence 36 of the 44 header bytes plus the
    // data: one second at 22050 Hz gives 44136.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two-byte samples. It must change together with the block
    // size and bit depth below.
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (float v : samples) {
        // Clamping first keeps loud samples from wrapping round to the opposite sign. The scale is
        // symmetric, so -1 becomes -32767.
        const long q = std::lround(std::clamp(v, -1.f, 1.f) * 32767.f);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return out;
}

// Leaves out untouched when the name is unknown. The gain argument is the final peak, not a
// factor, because normalise discards the generator's own level.
bool synthEffect(const Args& a, std::vector<float>& out)
{
    const auto& table = effects();
    auto it = table.find(a.str("synth"));
    if (it == table.end())
        return false;
    out = it->second(a);
    // Loops keep their edges: fading them would put a dip at every repeat.
    const bool loop = a.flag("loop");
    normalise(out, a.num("gain", 0.8f));
    if (!loop)
        edgeFade(out);
    return true;
}

// Takes no gain and applies no fade: music has already set its peak to 0.8, and its ends must
// join.
bool synthMusic(const Args& a, std::vector<float>& out)
{
    out = music(a);
    return !out.empty();
}

}  // namespace assetgen
