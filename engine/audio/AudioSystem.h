#pragma once
// Sound for the running engine: opens the audio device (SDL), owns the mixer
// and, at the end of every frame, turns each playing AudioSource's settings
// and place into the mixer's gains and pitch. Installed only by SetUpAudio,
// so headless runs have no device and pay nothing.
//
// Game-facing switches: a global mute and volume; a paused flag (every source
// falls silent and holds its place except those with playsWhilePaused, such
// as UI clicks) and a focus flag that does the same while the window is in
// the background.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioSource;
class SystemRegistry;

struct AudioOptions {
    int sampleRate = 48000;
    int bufferFrames = 512;  // about 10.7 ms at 48 kHz
    bool muted = false;
    float volume = 1.0f;
    // Open the device on a thread of its own, started at the second frame, so
    // no frame waits for the audio driver (SDL's ALSA start and stop can take
    // 100 ms). Meanwhile the system takes commands as if open; they play once
    // the device runs, or are dropped if it never opens.
    bool openInBackground = false;
};

struct OneShot {
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;              // -1 .. 1, when not positional
    bool positional = false;       // heard from `position` through the listener
    Vector3 position{0, 0, 0};
    float minDistance = 1.0f, maxDistance = 100.0f;
    bool playsWhilePaused = false;
};

class AudioSystem : public EngineSystem {
public:
    static constexpr int kOrder = 900;  // after drawing, before the store flush

    // Opens the default device (or starts to, see AudioOptions); Ok() is
    // false (and a warning logged) when there is none.
    explicit AudioSystem(const AudioOptions& options = {});
    ~AudioSystem() override;

    // The installed system, or null (headless runs, no device).
    static AudioSystem* Current();
    // Plays `clip` once, fire and forget (false when no audio runs or every
    // voice is busy). For events whose object may be gone before the sound is.
    static bool PlayOneShot(const ClipPtr& clip, const OneShot& options = {});

    // A device is open, or still opening in the background.
    bool Ok() const { return device_ != 0 || opening_; }
    bool Opening() const { return opening_; }
    int SampleRate() const { return mixer_->SampleRate(); }
    int BufferFrames() const { return mixer_->BufferFrames(); }

    void SetMuted(bool muted);
    bool Muted() const { return muted_; }
    void SetVolume(float volume);  // 0..1
    float Volume() const { return volume_; }
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    void SetFocused(bool focused);
    bool Focused() const { return focused_; }

    // Holds the audio thread before its next buffer until released, so that a
    // capture (the disk driver's file) can be kept in step with the game's
    // frames. Calls nest; Shutdown lets go of any left. No-op without a device.
    void HoldMixing(bool hold);

    MixerStats Stats() const { return mixer_->Stats(); }
    Mixer& GetMixer() { return *mixer_; }

    int Order() const override { return kOrder; }
    void BeginFrame() override;
    void EndOfFrame() override;
    void Shutdown() override;

    // Used by AudioSource.
    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    void PlayOneShotOn(AudioSource& source, const ClipPtr& clip, float volumeScale);

private:
    struct VoiceSlot {
        enum class State { Free, Playing, Draining } state = State::Free;
        uint32_t generation = 0;
        ClipPtr clip;             // kept alive until the mixer lets go
        Ref<AudioSource> owner;   // empty for fire-and-forget voices
        bool main = false;        // the owner's own sound, not a one-shot
        bool stopPending = false; // the stop did not fit in the queue; sent again
        OneShot shot;             // settings of a fire-and-forget voice
        float lastLeft = -1, lastRight = -1, lastPitch = -1;
    };

    int StartVoice(const ClipPtr& clip, const SynthPatch* synth, bool loop, bool playsWhilePaused,
                   float left, float right, float pitch);
    void StopVoice(int index);
    // What opening the device found: the device, or 0 and why not.
    struct Opened {
        uint32_t device = 0;
        std::string error;
    };
    static Opened OpenDevice(int sampleRate, int bufferFrames, Mixer* mixer);
    // Takes a finished background open: starts the device, or goes silent.
    void TakeOpened(Opened opened);
    void DropVoices();
    void Collect();
    void SendMaster();
    void Gains(const AudioSource& s, float volumeScale, float& left, float& right) const;
    void GainsAt(const Vector3& position, float blend, float pan, float minDistance, float maxDistance,
                 float volume, float& left, float& right) const;

    std::unique_ptr<Mixer> mixer_;
    uint32_t device_ = 0;
    // The background open: asked for, running, done (its result waits in opened_).
    bool opening_ = false;
    bool firstFrameSeen_ = false;
    bool openerStarted_ = false;
    std::thread opener_;
    std::atomic<bool> openerDone_{false};
    Opened opened_;
    std::vector<VoiceSlot> voices_;
    bool muted_ = false, paused_ = false, focused_ = true, masterPending_ = false;
    bool warnedFull_ = false;
    int holds_ = 0;
    float volume_ = 1.0f;
    bool haveListener_ = false;
    Vector3 listenerPosition_{0, 0, 0}, listenerRight_{1, 0, 0};
};

// Installs the AudioSystem with an open device (or one opening in the
// background) on the running engine; null (with a logged warning) when no
// device opens. Call it in windowed runs, or in tests with SDL's disk driver.
AudioSystem* SetUpAudio(SystemRegistry& systems, const AudioOptions& options = {});

}  // namespace engine
