/*
 * Takes ownership of the samples and makes them fit to play: non-finite values become silence and
 * the rest are clamped to -1..1.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
    // Checked before anything else uses the rate; LengthSeconds divides by it, so zero must never
    // get through.
    if (sampleRate_ < 8000 || sampleRate_ > 192000) {
        throw std::invalid_argument("AudioClip '" + name_ + "': sample rate " + std::to_string(sampleRate) +
                                    " is outside 8000..192000");
    }
    // Bad values from a generator must not reach the speakers.
    for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

}  // namespace engine
