#pragma once
// Plays a clip or a live synth from its object. 2D sources (spatialBlend 0)
// are panned by panStereo; 3D ones (spatialBlend 1) are attenuated by their
// distance to the AudioListener and panned by which side of it they are on.
// volume, pitch, the placement fields and the object's position may change
// at any time: the audio system reads them at the end of every frame. The
// clip or synth, loop and playsWhilePaused are taken when Play starts. Without a running AudioSystem (headless runs) a source
// keeps its settings and makes no sound.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    float volume = 1.0f;       // 0..1
    float pitch = 1.0f;        // playback rate (clips) or frequency scale (synth)
    bool loop = false;
    bool playOnAwake = false;  // starts whenever the source is enabled
    float spatialBlend = 0.0f; // 0: 2D, 1: 3D from the listener
    float panStereo = 0.0f;    // -1 left .. 1 right, for the 2D part
    float minDistance = 1.0f;  // full level up to here
    float maxDistance = 100.0f;  // silent from here
    bool playsWhilePaused = false;  // UI sounds: heard while the game is paused

    const ClipPtr& Clip() const { return clip_; }
    void SetClip(ClipPtr clip);
    // Plays `patch` instead of a clip (loops until stopped).
    void SetSynth(const SynthPatch& patch);
    bool UsesSynth() const { return useSynth_; }
    const SynthPatch& Synth() const { return synth_; }

    void Play();   // from the start; a playing source starts again
    void Stop();
    bool IsPlaying() const { return voice_ >= 0; }
    // Plays `clip` once on top of whatever the source plays, at its place.
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1.0f);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return enabled_; }

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;

private:
    friend class AudioSystem;
    ClipPtr clip_;
    SynthPatch synth_;
    bool useSynth_ = false;
    bool enabled_ = true;
    int voice_ = -1;  // set by the audio system while a voice plays for it
};

}  // namespace engine
