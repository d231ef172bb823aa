#pragma once
// Building blocks for sounds made in code: oscillators, noise, envelopes and
// filters, and a live synth voice (SynthPatch) that the mixer runs on the
// audio thread for sounds whose pitch follows the game, like an engine.
// Everything here is plain arithmetic on small structs: no allocation, so the
// same code serves clip generation and the audio thread.
#include <cstdint>

namespace engine {

enum class Waveform : uint8_t { Sine, Square, Saw, Triangle, Noise };

// White noise from a 32-bit xorshift; deterministic for a given seed.
struct NoiseSource {
    uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
    }
};

// One period of `wave` at `phase` (0..1); noise reads `noise`.
float WaveAt(Waveform wave, double phase, NoiseSource& noise);

// Low- or high-pass, one pole (6 dB per octave).
struct OnePoleFilter {
    float coefficient = 1.0f;
    float state = 0.0f;
    void SetLowPass(float cutoffHz, float sampleRate);
    float LowPass(float x) { return state += coefficient * (x - state); }
    float HighPass(float x) { return x - LowPass(x); }
};

// Band-pass biquad (constant peak gain), for noises with a colour.
struct BandPassFilter {
    float b0 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Set(float centreHz, float q, float sampleRate);
    float Process(float x) {
        float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Attack-decay-sustain-release level at time t of a note held for `held`
// seconds (release starts there).
struct Envelope {
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.1f;
    float LevelAt(float t, float held) const;
};

// A live synth: two oscillators, noise, a low-pass that opens with pitch and
// a slow amplitude wobble (an engine's firing). The source's pitch scales
// every frequency; its volume scales the level.
struct SynthPatch {
    float frequency = 110.0f;   // Hz at pitch 1
    Waveform wave = Waveform::Saw;
    Waveform secondWave = Waveform::Square;
    float secondRatio = 0.5f;   // frequency of the second oscillator / first
    float secondMix = 0.0f;     // 0..1
    float noiseMix = 0.0f;      // 0..1
    float cutoff = 2000.0f;     // low-pass, Hz at pitch 1 (follows pitch)
    float wobbleRatio = 0.0f;   // wobble frequency / oscillator frequency
    float wobbleDepth = 0.0f;   // 0..1
    float level = 0.5f;
};

// The running state of one synth voice.
struct SynthState {
    double phase = 0, secondPhase = 0, wobblePhase = 0;
    NoiseSource noise;
    OnePoleFilter filter;
    float filterCutoff = -1.0f;
};

// One sample of `patch` at `pitch`, advancing `state`.
float RenderSynthSample(const SynthPatch& patch, SynthState& state, float pitch, float sampleRate);

}  // namespace engine
