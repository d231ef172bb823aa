/*
 * Runs the game's side of sound: it opens an SDL device whose callback renders the mixer, and
 * keeps one slot for each mixer voice. A play call takes a free slot, works out its gains and
 * sends a start; EndOfFrame then sends changed gains, repeats refused commands and takes back
 * slots the mixer has released. A slot's generation number tells a late release from the sound now
 * in that slot. FillBuffer runs on SDL's audio thread and OpenDevice may run on the opener thread;
 * neither touches the slots.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// SDL's audio thread: the mixer fills the device buffer (float stereo; SDL
// converts if the device wants another format).
void FillBuffer(void* user, Uint8* stream, int bytes) {
    // A stereo frame is two floats, 8 bytes, so a 4096-byte buffer asks for 512 frames.
    static_cast<Mixer*>(user)->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

// Compared against the last values sent, not last frame's, so a slow drift still adds up and gets
// through.
bool Near(float a, float b) { return std::abs(a - b) < 1e-4f; }

}  // namespace

AudioSystem::AudioSystem(const AudioOptions& options)
    : mixer_(std::make_unique<Mixer>(options.sampleRate, options.bufferFrames)),
      voices_(Mixer::kMaxVoices),
      muted_(options.muted),
      volume_(std::isfinite(options.volume) ? std::clamp(options.volume, 0.0f, 1.0f) : 1.0f) {
    if (options.openInBackground) {
        // Set before SendMaster, which does nothing unless Ok() holds.
        opening_ = true;  // the thread starts at the first frame
        SendMaster();
        return;
    }
    TakeOpened(OpenDevice(options.sampleRate, options.bufferFrames, mixer_.get()));
}

// Static, with everything passed in, so it can run on the opener thread without using the system's
// members. On failure the audio subsystem is shut again, so a nonzero device stands for exactly
// one SDL_QuitSubSystem still owed, which Shutdown pays.
AudioSystem::Opened AudioSystem::OpenDevice(int sampleRate, int bufferFrames, Mixer* mixer) {
    Opened out;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // SDL keeps its error text per thread, so it is copied here, on the thread that failed.
        out.error = std::string("no audio driver (") + SDL_GetError() + ")";
        return out;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // The field is 16 bits wide; clamping first keeps a large or negative size from wrapping.
    want.samples = static_cast<Uint16>(std::clamp(bufferFrames, 64, 8192));
    want.callback = FillBuffer;
    want.userdata = mixer;
    SDL_AudioSpec have{};
    // Opened paused: the mixer runs once the game's thread starts the device.
    out.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out.device == 0) {
        out.error = std::string("the audio device did not open (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return out;
}

void AudioSystem::TakeOpened(Opened opened) {
    opening_ = false;
    if (opened.device == 0) {
        Log::Warning("audio: " + opened.error + "; the game runs silent");
        // Sounds accepted while the device was opening are given up here, and their sources stop
        // reporting that they play.
        DropVoices();
        return;
    }
    device_ = opened.device;
    // Needs device_ set, and comes before the device is unpaused so that volume and mute are sent
    // ahead of the first buffer.
    SendMaster();
    SDL_PauseAudioDevice(device_, 0);
}

// A background open is spread over frames: the first is only noted, the second starts the thread,
// and later ones poll its flag. The join comes after the flag is seen, when the thread has nothing
// left to do, so no frame waits for the driver.
void AudioSystem::BeginFrame() {
    if (!opening_) return;
    if (!openerStarted_) {
        // Started here, not at construction: by the first frame the window
        // driver has made its own SDL start-up calls, which must not run
        // beside SDL's audio start-up. Not before the second frame either:
        // the driver's loading would compete with the first picture for the
        // CPU (a few ms of the time to the first frame under Xvfb).
        if (!firstFrameSeen_) {
            firstFrameSeen_ = true;
            return;
        }
        openerStarted_ = true;
        const int rate = mixer_->SampleRate(), frames = mixer_->BufferFrames();
        Mixer* mixer = mixer_.get();
        opener_ = std::thread([this, rate, frames, mixer] {
            opened_ = OpenDevice(rate, frames, mixer);
            SDL_TLSCleanup();  // SDL's per-thread state (its error text) of a thread SDL did not start
            openerDone_.store(true, std::memory_order_release);
        });
        return;
    }
    // The acquire pairs with the thread's release store, so opened_ is completely written once the
    // flag reads true.
    if (!openerDone_.load(std::memory_order_acquire)) return;
    opener_.join();
    TakeOpened(std::move(opened_));
}

AudioSystem::~AudioSystem() { Shutdown(); }

void AudioSystem::DropVoices() {
    for (VoiceSlot& v : voices_) {
        // One-shots never set voice_, so only a main voice may clear it.
        if (AudioSource* s = v.owner.Get(); s && v.main) s->voice_ = -1;
        v = VoiceSlot{};
    }
}

// May run twice, as the destructor calls it too; the second call finds no thread and no device. A
// running opener must be joined, since destroying a joinable std::thread ends the program. Slots
// are dropped only after the device is closed, because they keep alive the samples the mixer
// reads.
void AudioSystem::Shutdown() {
    if (opener_.joinable()) {
        opener_.join();
        device_ = opened_.device;  // closed below, never started
    }
    opening_ = false;
    if (device_ == 0) return;
    // A hold left in place would keep the audio thread from ever ending.
    while (holds_ > 0) HoldMixing(false);
    // Waits for the audio thread to leave the mixer.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    DropVoices();
}

AudioSystem* AudioSystem::Current() {
    SystemRegistry* systems = SystemRegistry::TryCurrent();
    AudioSystem* audio = systems ? systems->GetSystem<AudioSystem>() : nullptr;
    return audio && audio->Ok() ? audio : nullptr;
}

// A second call returns the system already installed and ignores its options.
AudioSystem* SetUpAudio(SystemRegistry& systems, const AudioOptions& options) {
    AudioSystem& audio = systems.GetSystem<AudioSystem>() ? *systems.GetSystem<AudioSystem>()
                                                          : systems.AddSystem<AudioSystem>(options);
    return audio.Ok() ? &audio : nullptr;
}

// --- switches ---

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    SendMaster();
}

void AudioSystem::SetVolume(float volume) {
    // A NaN or infinite volume leaves the old one in place.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
    SendMaster();
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    SendMaster();
}

void AudioSystem::SetFocused(bool focused) {
    focused_ = focused;
    SendMaster();
}

// Each hold takes SDL's device lock once more, and it must be unlocked as many times; a release
// without a hold is ignored.
void AudioSystem::HoldMixing(bool hold) {
    if (device_ == 0) return;
    if (hold) {
        SDL_LockAudioDevice(device_);
        ++holds_;
    } else if (holds_ > 0) {
        --holds_;
        SDL_UnlockAudioDevice(device_);
    }
}

void AudioSystem::SendMaster() {
    if (!Ok()) return;
    // Pause and lost focus reach the mixer as one flag, so regaining focus doesn't resume a paused
    // game. If the mixer refuses the command, EndOfFrame sends it again.
    masterPending_ = !mixer_->SetMaster(volume_, muted_, paused_ || !focused_);
}

// --- voices ---

int AudioSystem::StartVoice(const ClipPtr& clip, const SynthPatch* synth, bool loop, bool playsWhilePaused,
                            float left, float right, float pitch) {
    if (!Ok() || (!clip && !synth)) return -1;
    if (clip && clip->Samples().empty()) return -1;
    // Draining slots don't count as free: the mixer may still be reading their clip.
    auto it = std::find_if(voices_.begin(), voices_.end(), [](const VoiceSlot& v) { return v.state == VoiceSlot::State::Free; });
    if (it == voices_.end()) {
        if (!warnedFull_) Log::Warning("audio: every voice is busy; a sound was skipped");
        warnedFull_ = true;
        return -1;
    }
    const int index = static_cast<int>(it - voices_.begin());
    VoiceSlot& slot = *it;
    VoiceStart start;
    if (clip) {
        start.samples = clip->Samples().data();
        start.length = static_cast<uint32_t>(clip->Samples().size());
        start.clipRate = static_cast<float>(clip->SampleRate());
    } else {
        start.synth = *synth;
    }
    start.gainLeft = left;
    start.gainRight = right;
    start.pitch = pitch;
    // A synth has no length to end at, so it always loops.
    start.loop = loop || !clip;
    start.playsWhilePaused = playsWhilePaused;
    // The slot is changed only once the mixer accepts, so a refused start leaves it free with its
    // old generation.
    if (!mixer_->Play(index, slot.generation + 1, start)) return -1;
    const uint32_t generation = slot.generation + 1;
    slot = VoiceSlot{};
    slot.state = VoiceSlot::State::Playing;
    slot.generation = generation;
    slot.clip = clip;
    slot.lastLeft = left;
    slot.lastRight = right;
    slot.lastPitch = pitch;
    return index;
}

// The slot goes to Draining, not Free, and keeps its clip until Collect sees the release. The
// owner's voice_ is cleared at once, so the source can start again in another slot without
// waiting.
void AudioSystem::StopVoice(int index) {
    VoiceSlot& slot = voices_[static_cast<size_t>(index)];
    if (slot.state != VoiceSlot::State::Playing) return;
    if (AudioSource* s = slot.owner.Get(); s && slot.main && s->voice_ == index) s->voice_ = -1;
    slot.state = VoiceSlot::State::Draining;
    slot.stopPending = !mixer_->Stop(index, slot.generation);
}

// A restart needs a second slot while the old voice drains. If none is free, the source ends up
// stopped.
void AudioSystem::Play(AudioSource& source) {
    if (source.voice_ >= 0) StopVoice(source.voice_);
    float left = 0, right = 0;
    Gains(source, 1.0f, left, right);
    int index = StartVoice(source.useSynth_ ? nullptr : source.clip_, source.useSynth_ ? &source.synth_ : nullptr,
                           source.loop, source.playsWhilePaused, left, right, source.pitch);
    if (index < 0) return;
    voices_[static_cast<size_t>(index)].owner = Ref<AudioSource>(&source);
    voices_[static_cast<size_t>(index)].main = true;
    voices_[static_cast<size_t>(index)].shot.volume = 1.0f;
    source.voice_ = index;
}

// Goes through all slots rather than just voice_, so the source's one-shots stop too.
void AudioSystem::Stop(AudioSource& source) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].state == VoiceSlot::State::Playing && voices_[i].owner.Get() == &source) {
            StopVoice(static_cast<int>(i));
        }
    }
    source.voice_ = -1;
}

void AudioSystem::PlayOneShotOn(AudioSource& source, const ClipPtr& clip, float volumeScale) {
    float left = 0, right = 0;
    Gains(source, volumeScale, left, right);
    int index = StartVoice(clip, nullptr, false, source.playsWhilePaused, left, right, source.pitch);
    if (index < 0) return;
    // `main` stays false, so this shot neither changes IsPlaying nor clears voice_ when it ends.
    voices_[static_cast<size_t>(index)].owner = Ref<AudioSource>(&source);
    voices_[static_cast<size_t>(index)].shot.volume = volumeScale;
}

bool AudioSystem::PlayOneShot(const ClipPtr& clip, const OneShot& options) {
    AudioSystem* audio = Current();
    if (!audio || !clip) return false;
    float left = 0, right = 0;
    audio->GainsAt(options.position, options.positional ? 1.0f : 0.0f, options.pan, options.minDistance,
                   options.maxDistance, options.volume, left, right);
    int index = audio->StartVoice(clip, nullptr, false, options.playsWhilePaused, left, right, options.pitch);
    if (index < 0) return false;
    // The owner stays empty, which makes EndOfFrame place the voice from these copied options.
    audio->voices_[static_cast<size_t>(index)].shot = options;
    return true;
}

// --- placement ---

void AudioSystem::GainsAt(const Vector3& position, float blend, float pan, float minDistance, float maxDistance,
                          float volume, float& left, float& right) const {
    // Without a listener the blend is 0, so distance and side play no part.
    float b = haveListener_ && std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 0.0f;
    float attenuation = 1.0f, side = 0.0f;
    if (b > 0) {
        Vector3 d = position - listenerPosition_;
        float distance = d.Magnitude();
        // The floor keeps the division below away from zero, and farEnd is never nearer than
        // nearEnd.
        float nearEnd = std::max(minDistance, 0.01f);
        float farEnd = std::max(maxDistance, nearEnd);
        // Inverse distance past minDistance, fading to nothing over the last
        // fifth before maxDistance.
        attenuation = distance <= nearEnd ? 1.0f : nearEnd / distance;
        // With distances 1 and 100, a source at 10 gets 0.1 and no fade; at 90 it gets 1/90 times
        // 10/20, about 0.0056.
        attenuation *= std::clamp((farEnd - distance) / (0.2f * farEnd), 0.0f, 1.0f);
        // Almost on top of the listener there is no usable direction, so the sound stays centred.
        if (distance > 1e-4f) side = std::clamp(Vector3::Dot(d, listenerRight_) / distance, -1.0f, 1.0f);
        if (!std::isfinite(attenuation)) attenuation = 0.0f;
    }
    float gain = std::isfinite(volume) ? std::clamp(volume, 0.0f, 4.0f) : 0.0f;
    // Blends from full level to the attenuated one: attenuation 0.1 at blend 0.5 gives 0.55.
    gain *= 1.0f + (attenuation - 1.0f) * b;
    float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    p = std::clamp(p + (side - p) * b, -1.0f, 1.0f);
    // Constant level at the centre, the far side falling away.
    const float angle = (p + 1.0f) * 0.78539816f;
    // p = 0 gives 1 on both sides, p = 0.5 about 0.54 left and 1 right, p = 1 silence left and 1
    // right.
    left = gain * std::min(1.0f, 1.41421356f * std::cos(angle));
    right = gain * std::min(1.0f, 1.41421356f * std::sin(angle));
}

void AudioSystem::Gains(const AudioSource& s, float volumeScale, float& left, float& right) const {
    GainsAt(s.GetTransform().Position(), s.spatialBlend, s.panStereo, s.minDistance, s.maxDistance,
            s.volume * volumeScale, left, right);
}

void AudioSystem::Collect() {
    Mixer::Released r;
    while (mixer_->PollReleased(r)) {
        VoiceSlot& slot = voices_[r.voice];
        // A release for an earlier generation or an already free slot is skipped, so it can't cut
        // off a newer sound.
        if (slot.generation != r.generation || slot.state == VoiceSlot::State::Free) continue;
        if (AudioSource* s = slot.owner.Get(); s && slot.main && s->voice_ == r.voice) s->voice_ = -1;
        const uint32_t generation = slot.generation;
        slot = VoiceSlot{};
        // The generation outlives the reset, so the next start in this slot gets a new number.
        slot.generation = generation;
    }
}

void AudioSystem::EndOfFrame() {
    if (!Ok()) return;
    if (masterPending_) SendMaster();
    // Runs before the loop so that finished voices are freed rather than updated.
    Collect();
    AudioListener* listener = AudioListener::Current();
    haveListener_ = listener != nullptr;
    if (listener) {
        listenerPosition_ = listener->GetTransform().Position();
        listenerRight_ = listener->GetTransform().Right();
    }
    for (size_t i = 0; i < voices_.size(); ++i) {
        VoiceSlot& slot = voices_[i];
        // Comes before the Playing check, which would skip a draining slot and leave its stop
        // unsent.
        if (slot.stopPending) slot.stopPending = !mixer_->Stop(static_cast<int>(i), slot.generation);
        if (slot.state != VoiceSlot::State::Playing) continue;
        float left = 0, right = 0, pitch = 1;
        // Tests the handle, not the pointer: a destroyed owner gives null from Get() but had a
        // handle, so its voice is stopped instead of being taken for fire-and-forget.
        if (slot.owner.Handle().index != 0) {
            AudioSource* s = slot.owner.Get();
            if (!s || !s->IsActiveAndEnabled()) {
                StopVoice(static_cast<int>(i));
                continue;
            }
            Gains(*s, slot.shot.volume, left, right);
            pitch = s->pitch;
        } else {
            const OneShot& o = slot.shot;
            GainsAt(o.position, o.positional ? 1.0f : 0.0f, o.pan, o.minDistance, o.maxDistance, o.volume, left, right);
            pitch = o.pitch;
        }
        if (Near(left, slot.lastLeft) && Near(right, slot.lastRight) && Near(pitch, slot.lastPitch)) continue;
        // The last values are stored only on success, so a refused update still differs next frame
        // and is tried again.
        if (mixer_->Update(static_cast<int>(i), slot.generation, left, right, pitch)) {
            slot.lastLeft = left;
            slot.lastRight = right;
            slot.lastPitch = pitch;
        }
    }
}

}  // namespace engine
