#pragma once
// A sound held in memory: mono float samples in -1..1 at a sample rate.
// Clips are made once (synthesised in code, see SoundLibrary.h) and shared;
// the mixer reads them without copying, and the audio system keeps each one
// alive until the mixer has let go of it.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 48000;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

    const std::string& Name() const { return name_; }
    const std::vector<float>& Samples() const { return samples_; }
    int SampleRate() const { return sampleRate_; }
    double LengthSeconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
