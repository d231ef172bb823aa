#pragma once
// An engine with sound through SDL's "disk" driver: the mixed output goes to
// a file, read back once the device is closed. Frames are named by the
// mixer's count of frames mixed, which is also the file's frame index.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/TestSupport.h"

namespace audiotest {

// Interleaved stereo float, as the mixer writes it.
struct Recording {
    std::vector<float> samples;
    size_t Frames() const { return samples.size() / 2; }
    // Root mean square of one channel (0 left, 1 right) over [from, from + count).
    double Rms(size_t from, size_t count, int channel) const {
        double sum = 0;
        size_t n = 0;
        for (size_t f = from; f < from + count && f < Frames(); ++f, ++n) sum += samples[2 * f + channel] * samples[2 * f + channel];
        return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
    }
    // First frame at or after `from` where either channel passes `level`.
    size_t Onset(size_t from, float level) const {
        for (size_t f = from; f < Frames(); ++f)
            if (std::abs(samples[2 * f]) > level || std::abs(samples[2 * f + 1]) > level) return f;
        return Frames();
    }
};

class DiskAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        TREAD_SKIP_IN_BROWSER_BUILD("open SDL's disk audio driver");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        audio_ = engine::SetUpAudio(engine_.Systems(), {});
        ASSERT_NE(audio_, nullptr) << "SDL's disk audio driver did not open";
    }

    uint64_t Mixed() const { return audio_->Stats().framesMixed; }

    // Runs game frames until `frames` more audio frames have been mixed.
    void Advance(uint64_t frames) {
        const uint64_t target = Mixed() + frames;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Mixed() < target) {
            engine_.Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the audio thread stopped mixing";
        }
    }
    uint64_t Buffer() const { return static_cast<uint64_t>(audio_->BufferFrames()); }

    // Closes the device and reads what it played.
    Recording Finish() {
        engine_.Quit();
        Recording r;
        std::ifstream in(file_, std::ios::binary);
        in.seekg(0, std::ios::end);
        auto bytes = static_cast<size_t>(in.tellg());
        in.seekg(0);
        r.samples.resize(bytes / sizeof(float));
        in.read(reinterpret_cast<char*>(r.samples.data()), static_cast<std::streamsize>(r.samples.size() * sizeof(float)));
        return r;
    }

    testsupport::TempDir dir_;
    std::string file_ = dir_.File("out.raw");
    engine::Engine engine_;
    engine::AudioSystem* audio_ = nullptr;
};

}  // namespace audiotest
