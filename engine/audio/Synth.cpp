/*
 * Renders sound one sample at a time from oscillators, noise, filters and envelopes.
 * RenderSynthSample mixes its sources, low-passes the mix, applies the wobble and then advances
 * the phases. What must carry over between samples lives in the caller's SynthState, so one state
 * belongs to one voice and its samples must be rendered in order.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

double Wrap(double phase) { return phase - std::floor(phase); }

// sin(2 pi phase) for phase in 0..1 by a refined parabola (error about 0.1 % of full scale),
// a fraction of std::sin's cost on the audio thread.
float FastSine(double phase) {
    // Phases from 0.5 up map to the negative half, so 0.75 gives x = -0.5 and a result of -1.
    float x = static_cast<float>(phase < 0.5 ? phase : phase - 1.0) * 2.0f;  // -1..1, one period
    float y = 4.0f * x * (1.0f - std::abs(x));
    // Pulls the parabola towards a true sine: at phase 1/12, y is 0.556 and the result 0.5.
    return 0.225f * (y * std::abs(y) - y) + y;
}

}  // namespace

float WaveAt(Waveform wave, double phase, NoiseSource& noise) {
    switch (wave) {
        case Waveform::Sine: return FastSine(phase);
        case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Saw: return static_cast<float>(2.0 * phase - 1.0);
        case Waveform::Triangle: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::Noise: return noise.Next();
    }
    return 0.0f;
}

void OnePoleFilter::SetLowPass(float cutoffHz, float sampleRate) {
    float fc = std::clamp(cutoffHz, 1.0f, sampleRate * 0.45f);
    coefficient = 1.0f - std::exp(-static_cast<float>(kTwoPi) * fc / sampleRate);
}

void BandPassFilter::Set(float centreHz, float q, float sampleRate) {
    float w0 = static_cast<float>(kTwoPi) * std::clamp(centreHz, 10.0f, sampleRate * 0.45f) / sampleRate;
    // The floor on q keeps the division finite when q is zero or negative.
    float alpha = std::sin(w0) / (2.0f * std::max(q, 0.05f));
    float a0 = 1.0f + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2.0f * std::cos(w0) / a0;
    a2 = (1.0f - alpha) / a0;
}

float Envelope::LevelAt(float t, float held) const {
    if (t < 0) return 0.0f;
    auto heldLevel = [this](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0f;
        u -= attack;
        if (u < decay) return 1.0f - (1.0f - sustain) * (decay > 0 ? u / decay : 1.0f);
        return sustain;
    };
    if (t < held) return heldLevel(t);
    float fromRelease = t - held;
    // Returning here also keeps a zero release from dividing by zero below.
    if (fromRelease >= release) return 0.0f;
    // Fades from the level reached at release, so a note let go mid-attack does not jump: attack
    // 0.005 held for 0.0025 fades from 0.5.
    return heldLevel(held) * (1.0f - fromRelease / release);
}

float RenderSynthSample(const SynthPatch& patch, SynthState& state, float pitch, float sampleRate) {
    const double f = static_cast<double>(patch.frequency) * std::max(pitch, 0.0f);
    const double inc = f / sampleRate;
    float s = WaveAt(patch.wave, state.phase, state.noise) * (1.0f - patch.secondMix);
    if (patch.secondMix > 0) s += WaveAt(patch.secondWave, state.secondPhase, state.noise) * patch.secondMix;
    if (patch.noiseMix > 0) s = s * (1.0f - patch.noiseMix) + state.noise.Next() * patch.noiseMix;
    // The filter only recomputes its coefficient when the pitch moved.
    float cutoff = patch.cutoff * std::max(pitch, 0.05f);
    // filterCutoff starts at -1, so a positive cutoff sets the filter on the first sample.
    if (std::abs(cutoff - state.filterCutoff) > 1.0f) {
        state.filter.SetLowPass(cutoff, sampleRate);
        state.filterCutoff = cutoff;
    }
    s = state.filter.LowPass(s);
    if (patch.wobbleDepth > 0) {
        // The gain swings between 1 and 1 - wobbleDepth; a depth of 0.4 never drops below 0.6.
        s *= 1.0f - patch.wobbleDepth * 0.5f * (1.0f + FastSine(state.wobblePhase));
        state.wobblePhase = Wrap(state.wobblePhase + inc * patch.wobbleRatio);
    }
    state.phase = Wrap(state.phase + inc);
    // Kept apart from the first phase: scaling that wrapped value by a ratio of 0.5 would jump at
    // every wrap.
    state.secondPhase = Wrap(state.secondPhase + inc * patch.secondRatio);
    return s * patch.level;
}

}  // namespace engine
