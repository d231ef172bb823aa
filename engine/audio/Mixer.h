#pragma once
// The mixer: a fixed set of voices summed into interleaved stereo float on
// the audio thread. The game thread controls it only through a lock-free
// command queue (play, update, stop, master settings) and learns through a
// second queue when a voice has let go of its clip. Render() never
// allocates, locks or waits.
#include <atomic>
#include <cstdint>

#include "engine/audio/SpscQueue.h"
#include "engine/audio/Synth.h"

namespace engine {

struct VoiceStart {
    const float* samples = nullptr;  // a clip (mono), or null for the synth
    uint32_t length = 0;
    float clipRate = 48000.0f;
    SynthPatch synth;
    float gainLeft = 1, gainRight = 1, pitch = 1;
    bool loop = false;
    bool playsWhilePaused = false;
};

struct MixerStats {
    uint64_t framesMixed = 0;
    uint64_t buffers = 0;
    uint64_t underruns = 0;         // buffers whose mixing took more CPU time than they last
    uint64_t commandsDropped = 0;   // queue full on the game side
    int activeVoices = 0;
};

class Mixer {
public:
    static constexpr int kMaxVoices = 128;

    Mixer(int sampleRate, int bufferFrames);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int SampleRate() const { return sampleRate_; }
    int BufferFrames() const { return bufferFrames_; }

    // --- game thread ---
    // Each returns false when the queue is full (the command is not sent).
    // A voice is named by index and generation; commands for an older
    // generation are ignored.
    bool Play(int voice, uint32_t generation, const VoiceStart& start);
    bool Update(int voice, uint32_t generation, float gainLeft, float gainRight, float pitch);
    bool Stop(int voice, uint32_t generation);  // fades out over one buffer
    bool SetMaster(float volume, bool muted, bool paused);
    // A voice that has finished or stopped and no longer reads its clip.
    struct Released {
        uint16_t voice = 0;
        uint32_t generation = 0;
    };
    bool PollReleased(Released& out) { return released_.Pop(out); }
    MixerStats Stats() const;

    // --- audio thread ---
    void Render(float* interleavedStereo, int frames);

private:
    struct Command {
        enum class Kind : uint8_t { Play, Update, Stop, Master } kind = Kind::Play;
        uint16_t voice = 0;
        uint32_t generation = 0;
        VoiceStart start;
        bool muted = false, paused = false;
        float volume = 1;
    };
    struct Voice {
        bool active = false;
        bool stopping = false;
        bool releasePending = false;
        uint32_t generation = 0;
        VoiceStart start;
        double position = 0;  // in clip samples
        SynthState synth;
        float targetLeft = 0, targetRight = 0;  // before pause
        float currentLeft = 0, currentRight = 0;  // applied, pause included
        float pitch = 1;
    };

    bool Send(const Command& c);
    void Apply(const Command& c);
    void MixVoice(Voice& v, float* out, int frames);
    void Release(int index);

    const int sampleRate_;
    const int bufferFrames_;
    SpscQueue<Command> commands_;
    SpscQueue<Released> released_;
    Voice voices_[kMaxVoices];

    // Audio-thread state.
    float masterTarget_ = 1, masterCurrent_ = 1;
    bool paused_ = false;

    std::atomic<uint64_t> framesMixed_{0};
    std::atomic<uint64_t> buffers_{0};
    std::atomic<uint64_t> underruns_{0};
    std::atomic<uint64_t> commandsDropped_{0};
    std::atomic<int> activeVoices_{0};
};

}  // namespace engine
