/*
 * Mixes voices into stereo buffers on the audio thread, steered by commands that the game thread
 * queues. Render first applies the waiting commands, then adds each active voice to the buffer and
 * finally scales and limits the sum. Gains move in a straight line across one buffer, which is how
 * pausing, stopping and volume changes avoid clicks. A voice that ends is reported back with its
 * generation, and only then may the game thread drop the clip. Apply, MixVoice, Release and the
 * voice array belong to the audio thread; the two queues and the atomic counters are what both
 * threads touch.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstring>

namespace engine {

Mixer::Mixer(int sampleRate, int bufferFrames)
    : sampleRate_(sampleRate), bufferFrames_(bufferFrames), commands_(4096), released_(kMaxVoices * 2) {}

bool Mixer::Send(const Command& c) {
    if (commands_.Push(c)) return true;
    commandsDropped_.fetch_add(1, std::memory_order_relaxed);
    return false;
}

// The command copies the sample pointer, not the samples, so the caller keeps the clip alive until
// PollReleased returns this voice and generation.
bool Mixer::Play(int voice, uint32_t generation, const VoiceStart& start) {
    if (voice < 0 || voice >= kMaxVoices) return false;
    Command c;
    c.kind = Command::Kind::Play;
    c.voice = static_cast<uint16_t>(voice);
    c.generation = generation;
    c.start = start;
    return Send(c);
}

bool Mixer::Update(int voice, uint32_t generation, float gainLeft, float gainRight, float pitch) {
    if (voice < 0 || voice >= kMaxVoices) return false;
    Command c;
    c.kind = Command::Kind::Update;
    c.voice = static_cast<uint16_t>(voice);
    c.generation = generation;
    // An update borrows three fields of the start settings; Apply reads no others, so the clip,
    // loop and pause choice cannot change on a playing voice.
    c.start.gainLeft = gainLeft;
    c.start.gainRight = gainRight;
    c.start.pitch = pitch;
    return Send(c);
}

bool Mixer::Stop(int voice, uint32_t generation) {
    if (voice < 0 || voice >= kMaxVoices) return false;
    Command c;
    c.kind = Command::Kind::Stop;
    c.voice = static_cast<uint16_t>(voice);
    c.generation = generation;
    return Send(c);
}

bool Mixer::SetMaster(float volume, bool muted, bool paused) {
    Command c;
    c.kind = Command::Kind::Master;
    c.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    c.muted = muted;
    c.paused = paused;
    return Send(c);
}

MixerStats Mixer::Stats() const {
    MixerStats s;
    // Pairs with the release at the end of Render: the counters loaded after it are at least as
    // recent as this frame count, though the set is not one exact snapshot.
    s.framesMixed = framesMixed_.load(std::memory_order_acquire);
    s.buffers = buffers_.load(std::memory_order_relaxed);
    s.underruns = underruns_.load(std::memory_order_relaxed);
    s.commandsDropped = commandsDropped_.load(std::memory_order_relaxed);
    s.activeVoices = activeVoices_.load(std::memory_order_relaxed);
    return s;
}

void Mixer::Apply(const Command& c) {
    if (c.kind == Command::Kind::Master) {
        masterTarget_ = c.muted ? 0.0f : c.volume;
        paused_ = c.paused;
        return;
    }
    // No range check is needed here, as Play, Update and Stop refuse a bad index before queueing.
    Voice& v = voices_[c.voice];
    switch (c.kind) {
        case Command::Kind::Play:
            v = Voice{};
            v.active = true;
            v.generation = c.generation;
            v.start = c.start;
            v.pitch = c.start.pitch;
            // Current equals target, so a new voice starts at full gain without a ramp and a clip
            // must bring its own fade-in.
            v.targetLeft = v.currentLeft = c.start.gainLeft;
            v.targetRight = v.currentRight = c.start.gainRight;
            // Started during a pause, the voice waits silent at its first sample and fades in over
            // the first buffer after the pause ends.
            if (paused_ && !c.start.playsWhilePaused) v.currentLeft = v.currentRight = 0;
            break;
        case Command::Kind::Update:
            if (!v.active || v.generation != c.generation || v.stopping) break;
            v.targetLeft = c.start.gainLeft;
            v.targetRight = c.start.gainRight;
            v.pitch = c.start.pitch;
            break;
        case Command::Kind::Stop:
            if (v.active && v.generation == c.generation) v.stopping = true;
            break;
        default: break;
    }
}

void Mixer::Release(int index) {
    Voice& v = voices_[index];
    v.active = false;
    // The generation stays in the voice so that Render can repeat the report if the queue is full.
    v.releasePending = !released_.Push({static_cast<uint16_t>(index), v.generation});
}

void Mixer::MixVoice(Voice& v, float* out, int frames) {
    const bool held = paused_ && !v.start.playsWhilePaused;
    // Pause and stop only turn the goal to zero; the targets themselves are kept, so a resumed
    // voice ramps back to its latest gains.
    const float keep = (held || v.stopping) ? 0.0f : 1.0f;
    const float toLeft = v.targetLeft * keep, toRight = v.targetRight * keep;
    // Exact comparison with 0 works because the end of this method stores the goal itself, not the
    // summed ramp, which could miss zero by a rounding error.
    const bool silent = v.currentLeft == 0 && v.currentRight == 0 && toLeft == 0 && toRight == 0;
    if (silent && v.stopping) {
        Release(static_cast<int>(&v - voices_));
        return;
    }
    // The first paused buffer still plays while fading out; from the next one on, the position
    // stands still.
    if (silent && held) return;  // paused: keep the place, make no sound
    const float stepLeft = (toLeft - v.currentLeft) / static_cast<float>(frames);
    const float stepRight = (toRight - v.currentRight) / static_cast<float>(frames);
    float gl = v.currentLeft, gr = v.currentRight;
    const float pitch = std::isfinite(v.pitch) ? std::clamp(v.pitch, 0.0f, 8.0f) : 1.0f;

    if (v.start.samples) {
        const float* s = v.start.samples;
        const double length = v.start.length;
        // Clip samples per output frame: a 24000 Hz clip at pitch 1 on a 48000 Hz mixer moves 0.5
        // each frame.
        const double step = pitch * v.start.clipRate / sampleRate_;
        double pos = v.position;
        for (int i = 0; i < frames; ++i) {
            if (pos >= length) {
                if (!v.start.loop || length <= 0) {
                    v.position = pos;
                    v.currentLeft = v.currentRight = 0;
                    Release(static_cast<int>(&v - voices_));
                    return;
                }
                // The remainder keeps the fraction, so a loop stays in tune: length 100 and
                // position 100.5 continue at 0.5. It also copes with a step longer than the clip.
                pos = std::fmod(pos, length);
            }
            auto i0 = static_cast<uint32_t>(pos);
            // The neighbour used for interpolation wraps to sample 0 in a loop and otherwise
            // repeats the last sample, so nothing is read past the end.
            uint32_t i1 = i0 + 1 < v.start.length ? i0 + 1 : (v.start.loop ? 0 : i0);
            float frac = static_cast<float>(pos - i0);
            // Position 10.25 gives three quarters of sample 10 and one quarter of sample 11.
            float x = s[i0] + (s[i1] - s[i0]) * frac;
            // An inaudible clip still moves on, so one out of range ends on time or comes back at
            // the right place.
            if (!silent) {
                out[2 * i] += x * gl;
                out[2 * i + 1] += x * gr;
            }
            gl += stepLeft;
            gr += stepRight;
            pos += step;
        }
        v.position = pos;
    } else if (silent) {
        // Nothing to hear; the synth's phase does not matter.
    } else {
        const float rate = static_cast<float>(sampleRate_);
        for (int i = 0; i < frames; ++i) {
            float x = RenderSynthSample(v.start.synth, v.synth, pitch, rate);
            out[2 * i] += x * gl;
            out[2 * i + 1] += x * gr;
            gl += stepLeft;
            gr += stepRight;
        }
    }
    v.currentLeft = toLeft;
    v.currentRight = toRight;
    // The ramp has just reached zero, so a stopped voice ends after this one buffer.
    if (v.stopping) Release(static_cast<int>(&v - voices_));
}

namespace {
// CPU time of the calling thread: an underrun is the mixer being too slow,
// not the thread waiting for a core on a busy machine.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
}  // namespace

void Mixer::Render(float* out, int frames) {
    const double began = ThreadSeconds();
    Command c;
    while (commands_.Pop(c)) Apply(c);

    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    int active = 0;
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[i];
        // Retried for inactive voices too; without it the game side would keep that slot Draining,
        // or its source playing, for good.
        if (v.releasePending) v.releasePending = !released_.Push({static_cast<uint16_t>(i), v.generation});
        if (!v.active) continue;
        MixVoice(v, out, frames);
        active += v.active ? 1 : 0;
    }

    // Master level, ramped so mute and volume changes do not click; a hard
    // limit keeps many loud voices from wrapping round.
    const float step = (masterTarget_ - masterCurrent_) / static_cast<float>(frames);
    float g = masterCurrent_;
    for (int i = 0; i < frames; ++i) {
        out[2 * i] = std::clamp(out[2 * i] * g, -1.0f, 1.0f);
        out[2 * i + 1] = std::clamp(out[2 * i + 1] * g, -1.0f, 1.0f);
        g += step;
    }
    masterCurrent_ = masterTarget_;

    activeVoices_.store(active, std::memory_order_relaxed);
    buffers_.fetch_add(1, std::memory_order_relaxed);
    const double took = ThreadSeconds() - began;
    // A buffer of 512 frames at 48000 Hz lasts about 10.7 ms; spending more CPU time than that
    // counts as an underrun.
    if (took > static_cast<double>(frames) / sampleRate_) underruns_.fetch_add(1, std::memory_order_relaxed);
    // Comes last, with release order, so whoever sees these frames also sees the counters stored
    // above.
    framesMixed_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_release);
}

}  // namespace engine
