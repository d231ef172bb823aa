/*
 * Builds the game's sounds from formulas instead of loading them. Each clip function hands a name
 * and a generator to Cached, which runs the generator on the first request, sets the level,
 * usually fades the ends and returns the same clip from then on. Generators describe sound as a
 * function of time, which Render samples in order, so filters and noise sources can carry their
 * state from one sample to the next. The engine sound is not a clip but a synth patch, with pitch
 * and volume worked out from speed and load.
 */
#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::sounds {
namespace {

constexpr int kRate = AudioClip::kDefaultSampleRate;
constexpr double kTwoPi = 6.283185307179586;

// Builds `seconds` of sound sample by sample: fn(t) gives the value at t.
std::vector<float> Render(float seconds, const std::function<float(float)>& fn) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    // Calls fn once per sample in rising order of t; the filters and noise sources inside the
    // generators depend on that.
    for (size_t i = 0; i < out.size(); ++i) out[i] = fn(static_cast<float>(i) / kRate);
    return out;
}

// Scales to the given peak so every sound sits at a known level.
void Normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float x : s) m = std::max(m, std::abs(x));
    // Silence is left alone, which avoids dividing by zero. A loudest sample of 2 with peak 0.8
    // scales everything by 0.4.
    if (m > 0)
        for (float& x : s) x *= peak / m;
}

// A short fade at both ends, so a clip never starts or stops with a click.
void Fades(std::vector<float>& s, float seconds = 0.003f) {
    // Half the length is the limit, so the two fades never overlap: a 10-sample clip fades over 5
    // at each end.
    size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

// The name alone is the key: on a hit make, peak and fades are ignored, so whatever changes the
// sound must be part of the name. The map has no lock, so calls must not overlap between threads,
// and it keeps its clips until the program ends.
ClipPtr Cached(const std::string& name, const std::function<std::vector<float>()>& make, float peak = 0.8f,
               bool fades = true) {
    static std::map<std::string, ClipPtr> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::vector<float> s = make();
    Normalise(s, peak);
    // Fading after the scaling can only lower samples, so peak is an upper bound for the finished
    // clip.
    if (fades) Fades(s);
    ClipPtr clip = std::make_shared<const AudioClip>(name, std::move(s), kRate);
    cache.emplace(name, clip);
    return clip;
}

float Sine(double f, float t) { return static_cast<float>(std::sin(kTwoPi * f * t)); }

// A struck tone: a few partials with their own decays.
float Bell(double f, float t, float decay) {
    // The outer decay also acts on the upper partials, so they die faster than their own figures
    // say: with decay 0.35 the second falls with a time constant of about 0.117 s. Nothing cuts
    // off t below 0, where the exponentials grow, so a delayed bell must be gated by its caller.
    return std::exp(-t / decay) * (Sine(f, t) + 0.5f * std::exp(-t / (decay * 0.5f)) * Sine(f * 2.76, t) +
                                   0.25f * std::exp(-t / (decay * 0.3f)) * Sine(f * 5.4, t));
}

// A tone of `length` seconds with a quick attack and release.
float Note(double f, float t, float length, Waveform wave = Waveform::Sine) {
    // Silence outside the note lets Phrase add up all its steps at every moment without checking
    // which one is sounding.
    if (t < 0 || t >= length) return 0.0f;
    // The release shrinks with short notes: 0.13 s gives 0.039 s, while 0.6 s gets the full 0.05
    // s.
    Envelope env{0.004f, 0.06f, 0.6f, std::min(0.05f, length * 0.3f)};
    NoiseSource unused;
    double phase = f * t - std::floor(f * t);
    return env.LevelAt(t, length - env.release) * WaveAt(wave, phase, unused);
}

// Notes played one after another: (frequency, start, length).
struct Step {
    double frequency;
    float start, length;
};
std::vector<float> Phrase(const std::vector<Step>& steps, Waveform wave, float cutoff) {
    float end = 0;
    // Steps may overlap or come in any order, so the length is taken from the latest end, not from
    // the last entry.
    for (const Step& s : steps) end = std::max(end, s.start + s.length);
    // One filter outside the lambda smooths the summed notes and keeps its memory across note
    // borders.
    OnePoleFilter lp;
    lp.SetLowPass(cutoff, kRate);
    return Render(end + 0.02f, [&](float t) {
        float x = 0;
        for (const Step& s : steps) x += Note(s.frequency, t - s.start, s.length, wave);
        return lp.LowPass(x);
    });
}

}  // namespace

ClipPtr CountdownBeep(bool last) {
    // The two beeps need separate names, or whichever was asked for first would be returned for
    // both.
    return Cached(last ? "countdown-go" : "countdown-beep", [last] {
        const double f = last ? 1318.5 : 659.25;  // E6 for go, E5 for the count
        const float length = last ? 0.45f : 0.16f;
        return Render(length + 0.02f, [=](float t) { return Note(f, t, length) + 0.2f * Note(f * 2, t, length); });
    }, 0.7f);
}

ClipPtr WheelSwapClunk() {
    return Cached("wheel-clunk", [] {
        NoiseSource noise;
        BandPassFilter body;
        body.Set(180.0f, 1.2f, kRate);
        return Render(0.22f, [&](float t) {
            // The falling frequency is multiplied by the whole time, so the pitch heard drops
            // twice as fast as the formula reads: at 0.1 s it is 87 Hz, not 91.
            float thump = std::exp(-t / 0.035f) * Sine(95.0 - 40.0 * t, t);
            float metal = std::exp(-t / 0.05f) * (Sine(740, t) * 0.3f + Sine(1130, t) * 0.2f);
            float knock = body.Process(noise.Next()) * std::exp(-t / 0.02f) * 3.0f;
            return thump + metal + knock;
        });
    });
}

ClipPtr WheelSameClick() {
    return Cached("wheel-click", [] {
        NoiseSource noise;
        BandPassFilter tick;
        tick.Set(3200.0f, 2.0f, kRate);
        return Render(0.05f, [&](float t) { return tick.Process(noise.Next()) * std::exp(-t / 0.006f); });
    }, 0.45f);
}

ClipPtr WrongSetBuzz() {
    return Cached("wrong-buzz", [] {
        OnePoleFilter lp;
        lp.SetLowPass(1200.0f, kRate);
        NoiseSource unused;
        return Render(0.32f, [&](float t) {
            // The hold of 0.26 s used below plus this 0.06 s release fills the 0.32 s clip
            // exactly; change them together.
            Envelope env{0.01f, 0.05f, 0.9f, 0.06f};
            double phase = 110.0 * t - std::floor(110.0 * t);
            float x = WaveAt(Waveform::Square, phase, unused) * 0.7f + WaveAt(Waveform::Saw, phase * 1.01 - std::floor(phase * 1.01), unused) * 0.3f;
            return lp.LowPass(x) * env.LevelAt(t, 0.26f);
        });
    }, 0.6f);
}

ClipPtr ObstacleThud() {
    return Cached("obstacle-thud", [] {
        NoiseSource noise;
        OnePoleFilter lp;
        lp.SetLowPass(400.0f, kRate);
        BandPassFilter rattle;
        rattle.Set(2500.0f, 1.5f, kRate);
        NoiseSource hits;
        // A separate seed keeps the debris pattern from following the noise used for the thud.
        hits.state = 12345u;
        return Render(0.5f, [&](float t) {
            float thud = std::exp(-t / 0.06f) * (Sine(60.0 + 50.0 * std::exp(-t / 0.02f), t) + lp.LowPass(noise.Next()) * 1.5f);
            // Debris: sparse little hits, thinning out.
            float chance = 0.004f * std::exp(-t / 0.15f);
            // The chance is tested once per sample and shrinks with time: 0.004 at the start,
            // about 0.0015 after 0.15 s.
            float grit = (hits.Next() * 0.5f + 0.5f) < chance ? 1.0f : 0.0f;
            float debris = rattle.Process(grit * 8.0f + noise.Next() * 0.05f * std::exp(-t / 0.1f));
            // The gate holds the debris back for 20 ms so the thud lands first, while the rattle
            // filter already runs.
            return thud + debris * (t > 0.02f ? 1.0f : 0.0f);
        });
    });
}

ClipPtr FinishBell() {
    return Cached("finish-bell", [] {
        return Render(1.2f, [](float t) { return Bell(1046.5, t, 0.35f) + 0.6f * Bell(1568.0, t - 0.0f, 0.3f); });
    }, 0.7f);
}

ClipPtr MultiplierChime(int step) {
    // Clamping before the name is built makes every step above 12 share the clip of step 12.
    step = std::clamp(step, 0, 12);
    return Cached(std::string("multiplier-chime-").append(std::to_string(step)), [step] {
        // Up a major scale, one degree per step.
        static const int kDegrees[] = {0, 2, 4, 5, 7, 9, 11};
        // Step 9 is degree 2 of the second octave: 4 + 12 = 16 semitones, about 2217 Hz.
        int semis = kDegrees[step % 7] + 12 * (step / 7);
        double f = 880.0 * std::pow(2.0, semis / 12.0);
        // The second bell, a fifth higher, enters 40 ms later; the comparison is 0 before that and
        // so mutes its growing values at negative time.
        return Render(0.5f, [f](float t) { return Bell(f, t, 0.12f) + 0.5f * Bell(f * 1.5, t - 0.04f, 0.1f) * (t > 0.04f); });
    }, 0.55f);
}

ClipPtr CoinTick() {
    return Cached("coin-tick", [] {
        // The same gate starts the higher bell 30 ms after the first.
        return Render(0.09f, [](float t) { return Bell(1975.5, t, 0.025f) + 0.7f * Bell(2637.0, t - 0.03f, 0.02f) * (t > 0.03f); });
    }, 0.4f);
}

ClipPtr LevelFanfare() {
    return Cached("level-fanfare", [] {
        // C, E, G, then a held high C with its fifth.
        return Phrase({{523.25, 0.0f, 0.13f}, {659.25, 0.13f, 0.13f}, {783.99, 0.26f, 0.13f},
                       {1046.5, 0.39f, 0.6f}, {783.99, 0.39f, 0.6f}},
                      Waveform::Square, 2600.0f);
    }, 0.6f);
}

ClipPtr GameOverPhrase() {
    return Cached("game-over", [] {
        // Down by semitones, the last note long and sagging.
        std::vector<Step> steps{{392.0, 0.0f, 0.22f}, {369.99, 0.24f, 0.22f}, {349.23, 0.48f, 0.22f}};
        std::vector<float> s = Phrase(steps, Waveform::Triangle, 1800.0f);
        std::vector<float> tail = Render(0.9f, [](float t) {
            // As the frequency is multiplied by t again below, the slide heard is twice as steep:
            // near 0.9 s the tone is at about 282 Hz.
            double f = 329.63 * (1.0 - 0.08 * t);  // slides down as it fades
            return static_cast<float>(std::exp(-t / 0.45f) * std::sin(kTwoPi * f * t) * std::min(1.0f, t / 0.01f));
        });
        // The tail begins at 0.72 s, keeping the 0.24 s spacing of the three notes before it; the
        // buffer grows to about 1.62 s to hold it.
        size_t at = static_cast<size_t>(0.72f * kRate);
        s.resize(std::max(s.size(), at + tail.size()), 0.0f);
        for (size_t i = 0; i < tail.size(); ++i) s[at + i] += tail[i];
        return s;
    }, 0.6f);
}

ClipPtr UiClick() {
    return Cached("ui-click", [] {
        return Render(0.035f, [](float t) { return std::exp(-t / 0.005f) * (Sine(1800, t) + 0.4f * Sine(3100, t)); });
    }, 0.4f);
}

ClipPtr RollingLoop(RollingSurface surface) {
    // Indexed by the enum's value, so the order must match RollingSurface and a new surface needs
    // an entry here as well as a case below.
    static const char* const kNames[] = {"asphalt", "dirt", "ice", "snow", "lava", "water", "stairs"};
    const int which = static_cast<int>(surface);
    return Cached(std::string("rolling-") + kNames[which], [surface] {
        const float seconds = 1.0f;
        NoiseSource noise;
        // Fixed seeds that differ by surface give each one its own noise, the same in every run.
        noise.state = 0xA5A5A5u + static_cast<uint32_t>(surface);
        NoiseSource events;
        events.state = 777u + static_cast<uint32_t>(surface);
        OnePoleFilter lp, lp2;
        BandPassFilter band;
        // The lambdas refer to the local filters and noise sources, so fn must not be kept after
        // this generator returns.
        std::function<float(float)> fn;
        switch (surface) {
            case RollingSurface::Asphalt:  // a low hum with a little grain
                lp.SetLowPass(300.0f, kRate);
                fn = [&](float t) { return lp.LowPass(noise.Next()) * 2.0f + 0.15f * Sine(60, t); };
                break;
            case RollingSurface::Dirt:  // crunchy: dense small grains
                band.Set(900.0f, 0.8f, kRate);
                fn = [&](float) {
                    // The first draw decides whether a grain falls; the second is made only then
                    // and sets its size.
                    float grain = (events.Next() > 0.96f) ? events.Next() * 4.0f : 0.0f;
                    return band.Process(noise.Next() * 0.4f + grain);
                };
                break;
            case RollingSurface::Ice:  // a thin hiss
                band.Set(6000.0f, 1.0f, kRate);
                fn = [&](float) { return band.Process(noise.Next()); };
                break;
            case RollingSurface::Snow:  // squeaks: short bursts of a high band
                band.Set(2200.0f, 4.0f, kRate);
                fn = [&](float t) {
                    // The product of the sines lies between -1 and 1, so burst stays within 0 to
                    // 1, and squaring it deepens the gaps between squeaks.
                    float burst = 0.5f + 0.5f * Sine(7.0, t) * Sine(3.0, t);
                    return band.Process(noise.Next()) * burst * burst;
                };
                break;
            case RollingSurface::Lava:  // sizzle: crackles over a soft roar
                lp.SetLowPass(200.0f, kRate);
                band.Set(4500.0f, 1.5f, kRate);
                fn = [&](float) {
                    float crackle = events.Next() > 0.992f ? 6.0f : 0.0f;
                    return lp.LowPass(noise.Next()) * 1.5f + band.Process(noise.Next() * 0.3f + crackle);
                };
                break;
            case RollingSurface::Water:  // splash: a wide band that swells
                band.Set(1200.0f, 0.5f, kRate);
                fn = [&](float t) {
                    float swell = 0.6f + 0.4f * Sine(3.0, t);
                    return band.Process(noise.Next()) * swell;
                };
                break;
            case RollingSurface::Stairs:  // clatter: a knock on every step, 8 a second
                band.Set(500.0f, 2.0f, kRate);
                lp2.SetLowPass(2000.0f, kRate);
                fn = [&](float t) {
                    // Seconds since the latest knock: t = 0.3 gives 2.4 steps, the remainder 0.4,
                    // and so 0.05 s.
                    float u = std::fmod(t * 8.0f, 1.0f) / 8.0f;
                    return band.Process(noise.Next() * std::exp(-u / 0.012f) * 4.0f) +
                           lp2.LowPass(noise.Next()) * 0.1f;
                };
                break;
        }
        std::vector<float> s = Render(seconds, fn);
        // Seamless: cross-fade the last 50 ms into the start.
        const size_t fade = static_cast<size_t>(0.05f * kRate);
        const size_t n = s.size() - fade;
        for (size_t i = 0; i < fade; ++i) {
            float g = static_cast<float>(i) / static_cast<float>(fade);
            // At i = 0 the result is s[n], the sample that followed s[n - 1] before the cut, so
            // the jump back to the start carries straight on. The loop ends up 0.95 s long.
            s[i] = s[i] * g + s[n + i] * (1.0f - g);
        }
        s.resize(n);
        return s;
    }, 0.5f, false);
}

SynthPatch EngineTonePatch() {
    SynthPatch p;
    // The pitch from EngineTone scales this, so full speed and load reach 55 * 3.45, about 190 Hz.
    p.frequency = 55.0f;  // idle
    p.wave = Waveform::Saw;
    p.secondWave = Waveform::Square;
    p.secondRatio = 0.5f;
    p.secondMix = 0.35f;
    p.noiseMix = 0.06f;
    p.cutoff = 900.0f;
    p.wobbleRatio = 0.25f;  // the firing of the cylinders
    p.wobbleDepth = 0.3f;
    p.level = 0.6f;
    return p;
}

EngineToneLevel EngineTone(float speed, float load) {
    // A value that is not finite counts as 0, so bad input falls back to the idle sound.
    speed = std::isfinite(speed) ? std::clamp(speed, 0.0f, 1.0f) : 0.0f;
    load = std::isfinite(load) ? std::clamp(load, 0.0f, 1.0f) : 0.0f;
    EngineToneLevel level;
    level.pitch = 1.0f + 2.2f * speed + 0.25f * load;
    // The weights add up to exactly 1 at full speed and load, the top of a source's volume range;
    // idle keeps 0.35 so the engine stays audible.
    level.volume = 0.35f + 0.45f * load + 0.2f * speed;
    return level;
}

}  // namespace engine::sounds
