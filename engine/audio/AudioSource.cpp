/*
 * Forwards playback requests to the current AudioSystem and does nothing audible when there is
 * none. Enabling the component may start it through playOnAwake, and disabling it stops it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::SetClip(ClipPtr clip) {
    clip_ = std::move(clip);
    // The patch stays stored; this flag alone says whether clip or synth is in use.
    useSynth_ = false;
}

void AudioSource::SetSynth(const SynthPatch& patch) {
    synth_ = patch;
    useSynth_ = true;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    if (AudioSystem* audio = AudioSystem::Current()) audio->Play(*this);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Current()) audio->Stop(*this);
    // Cleared even without an audio system, so no stale voice number remains.
    voice_ = -1;
}

void AudioSource::PlayOneShot(const ClipPtr& clip, float volumeScale) {
    if (!IsActiveAndEnabled() || !clip) return;
    if (AudioSystem* audio = AudioSystem::Current()) audio->PlayOneShotOn(*this, clip, volumeScale);
}

void AudioSource::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnableState();
}

void AudioSource::OnComponentEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnComponentDisable() { Stop(); }

}  // namespace engine
