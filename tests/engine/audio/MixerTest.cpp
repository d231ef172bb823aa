#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 256;

// A clip whose every sample tells where it was read: a slow ramp.
std::vector<float> Ramp(size_t n) {
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = 0.5f * static_cast<float>(i) / static_cast<float>(n);
    return s;
}

VoiceStart StartOf(const std::vector<float>& clip) {
    VoiceStart v;
    v.samples = clip.data();
    v.length = static_cast<uint32_t>(clip.size());
    v.clipRate = kRate;
    return v;
}

std::vector<float> RenderBuffers(Mixer& m, int buffers) {
    std::vector<float> out(2 * kFrames * static_cast<size_t>(buffers));
    for (int b = 0; b < buffers; ++b) m.Render(out.data() + 2 * kFrames * b, kFrames);
    return out;
}

// A paused voice falls silent and, resumed, goes on from where it was.
TEST(MixerTest, PausedVoicesHoldTheirPlace) {
    const std::vector<float> clip = Ramp(kFrames * 40);
    Mixer reference(kRate, kFrames), paused(kRate, kFrames);
    reference.Play(0, 1, StartOf(clip));
    paused.Play(0, 1, StartOf(clip));
    std::vector<float> expected = RenderBuffers(reference, 20);

    RenderBuffers(paused, 4);
    paused.SetMaster(1, false, true);
    RenderBuffers(paused, 1);  // fades out, moving on one buffer
    std::vector<float> held = RenderBuffers(paused, 6);
    for (float x : held) ASSERT_EQ(x, 0.0f);
    paused.SetMaster(1, false, false);
    RenderBuffers(paused, 1);  // fades back in
    std::vector<float> after = RenderBuffers(paused, 4);
    // Five buffers were played before the pause and one fading in: the
    // next one is the reference's seventh.
    for (size_t i = 0; i < after.size(); ++i) ASSERT_FLOAT_EQ(after[i], expected[2 * kFrames * 6 + i]) << i;
}

// Commands for an earlier use of a voice do not touch the next one, and a
// finished or stopped voice is reported once, with its generation.
TEST(MixerTest, GenerationsKeepVoicesApart) {
    const std::vector<float> shortClip(kFrames / 2, 0.25f);
    const std::vector<float> longClip = Ramp(kFrames * 40);
    Mixer m(kRate, kFrames);
    m.Play(3, 1, StartOf(shortClip));
    RenderBuffers(m, 1);
    Mixer::Released r;
    ASSERT_TRUE(m.PollReleased(r));
    EXPECT_EQ(r.voice, 3);
    EXPECT_EQ(r.generation, 1u);
    EXPECT_FALSE(m.PollReleased(r));

    m.Play(3, 2, StartOf(longClip));
    m.Stop(3, 1);                      // late, for the first use
    m.Update(3, 1, 0.0f, 0.0f, 2.0f);  // same
    RenderBuffers(m, 2);
    EXPECT_FALSE(m.PollReleased(r));
    EXPECT_EQ(m.Stats().activeVoices, 1);
    m.Stop(3, 2);
    RenderBuffers(m, 1);
    ASSERT_TRUE(m.PollReleased(r));
    EXPECT_EQ(r.generation, 2u);
    EXPECT_EQ(m.Stats().activeVoices, 0);
    std::vector<float> quiet = RenderBuffers(m, 1);
    for (float x : quiet) ASSERT_EQ(x, 0.0f);
}

}  // namespace
