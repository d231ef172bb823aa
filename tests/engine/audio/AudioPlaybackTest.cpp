#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;
using audiotest::DiskAudioTest;

namespace {

constexpr double kHeard = 0.05;   // RMS of a source at full volume is well above
constexpr double kSilent = 1e-4;

AudioSource& LoopingSource(const char* name, float pan, bool playsWhilePaused) {
    auto& s = GameObject::Create(name).AddComponent<AudioSource>();
    s.SetClip(sounds::RollingLoop(sounds::RollingSurface::Ice));
    s.loop = true;
    s.panStereo = pan;
    s.playsWhilePaused = playsWhilePaused;
    s.Play();
    return s;
}

// A game sound hard left, a UI sound hard right: each switch leaves the
// channels it should heard and silences the others.
TEST_F(DiskAudioTest, MuteSilencesAllAndPauseOrFocusLeavesOnlyUiSounds) {
    LoopingSource("game", -1.0f, false);
    LoopingSource("ui", 1.0f, true);
    struct Phase {
        const char* name;
        std::function<void(AudioSystem&)> apply;
        bool gameHeard, uiHeard;
        uint64_t from = 0;
    };
    std::vector<Phase> phases = {
        {"playing", [](AudioSystem&) {}, true, true},
        {"paused", [](AudioSystem& a) { a.SetPaused(true); }, false, true},
        {"resumed", [](AudioSystem& a) { a.SetPaused(false); }, true, true},
        {"unfocused", [](AudioSystem& a) { a.SetFocused(false); }, false, true},
        {"muted", [](AudioSystem& a) { a.SetFocused(true); a.SetMuted(true); }, false, false},
        {"volume 0", [](AudioSystem& a) { a.SetMuted(false); a.SetVolume(0.0f); }, false, false},
        {"volume back", [](AudioSystem& a) { a.SetVolume(1.0f); }, true, true},
    };
    for (Phase& p : phases) {
        p.apply(*audio_);
        Advance(Buffer() * 3);  // the switch lands and its ramp ends
        p.from = Mixed();
        Advance(Buffer() * 4);
    }
    audiotest::Recording r = Finish();
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.name);
        const size_t count = static_cast<size_t>(Buffer() * 3);
        double game = r.Rms(p.from, count, 0), ui = r.Rms(p.from, count, 1);
        if (p.gameHeard) EXPECT_GT(game, kHeard); else EXPECT_LT(game, kSilent);
        if (p.uiHeard) EXPECT_GT(ui, kHeard); else EXPECT_LT(ui, kSilent);
    }
}

// Event sounds start in the first buffer mixed after the call: at the
// frame mixed next, or one buffer later when a buffer was being mixed.
TEST_F(DiskAudioTest, EventSoundsStartWithinOneBuffer) {
    struct Call {
        uint64_t before, after;
    };
    std::vector<Call> calls;
    for (int beep = 0; beep < 4; ++beep) {
        Advance(Buffer() * 24);  // the previous beep (180 ms) has ended
        uint64_t before = Mixed();
        ASSERT_TRUE(AudioSystem::PlayOneShot(sounds::CountdownBeep(beep == 3)));
        calls.push_back({before, Mixed()});
    }
    Advance(Buffer() * 40);
    audiotest::Recording r = Finish();
    for (const Call& c : calls) {
        size_t onset = r.Onset(static_cast<size_t>(c.before), 0.01f);
        EXPECT_GE(onset, c.before);
        EXPECT_LE(onset, c.after + Buffer() + 48) << "beep called at frame " << c.before;  // + 1 ms of attack
    }
}

// Autocorrelation: the period of the strongest repeat, as a frequency.
double PitchOf(const audiotest::Recording& r, size_t from, size_t count, int rate) {
    std::vector<double> x(count);
    for (size_t i = 0; i < count; ++i) x[i] = r.samples[2 * (from + i)];
    const size_t minLag = static_cast<size_t>(rate / 800), maxLag = count / 3;
    std::vector<double> c(maxLag + 1, 0.0);
    double best = 0;
    for (size_t lag = minLag; lag <= maxLag; ++lag) {
        for (size_t i = 0; i + lag < count; ++i) c[lag] += x[i] * x[i + lag];
        c[lag] /= static_cast<double>(count - lag);
        best = std::max(best, c[lag]);
    }
    // The first peak nearly as strong as the best: a multiple of the period
    // would be as strong, the period itself comes first.
    for (size_t lag = minLag + 1; lag < maxLag; ++lag)
        if (c[lag] >= 0.9 * best && c[lag] >= c[lag - 1] && c[lag] >= c[lag + 1]) return static_cast<double>(rate) / lag;
    return 0;
}

TEST_F(DiskAudioTest, EngineTonePitchRisesWithSpeed) {
    auto& engineSound = GameObject::Create("car").AddComponent<AudioSource>();
    engineSound.SetSynth(sounds::EngineTonePatch());
    engineSound.Play();
    std::vector<std::pair<float, uint64_t>> speeds = {{0.0f, 0}, {0.3f, 0}, {0.6f, 0}, {1.0f, 0}};
    for (auto& [speed, from] : speeds) {
        sounds::EngineToneLevel level = sounds::EngineTone(speed, 0.5f);
        engineSound.pitch = level.pitch;
        engineSound.volume = level.volume;
        Advance(Buffer() * 3);
        from = Mixed();
        Advance(Buffer() * 20);
    }
    audiotest::Recording r = Finish();
    double last = 0;
    for (auto& [speed, from] : speeds) {
        SCOPED_TRACE(::testing::Message() << "speed " << speed);
        double pitch = PitchOf(r, static_cast<size_t>(from), static_cast<size_t>(Buffer() * 18), audio_->SampleRate());
        EXPECT_GT(r.Rms(static_cast<size_t>(from), static_cast<size_t>(Buffer() * 18), 0), kHeard);
        EXPECT_GT(pitch, last * 1.15);
        last = pitch;
    }
}

// Distance and side from the listener decide each channel's level.
TEST_F(DiskAudioTest, PositionalSourcesFollowTheListener) {
    GameObject& camera = GameObject::Create("camera");
    camera.AddComponent<AudioListener>();
    auto& s = GameObject::Create("source").AddComponent<AudioSource>();
    s.SetClip(sounds::RollingLoop(sounds::RollingSurface::Ice));
    s.loop = true;
    s.spatialBlend = 1.0f;
    s.minDistance = 1.0f;
    s.maxDistance = 60.0f;
    s.Play();
    struct Case {
        Vector3 at;
        double left = 0, right = 0;
        uint64_t from = 0;
    };
    std::vector<Case> cases = {{Vector3(2, 0, 0)}, {Vector3(-2, 0, 0)}, {Vector3(0, 0, 2)}, {Vector3(0, 0, 20)}, {Vector3(0, 0, 70)}};
    for (Case& c : cases) {
        s.GetTransform().SetPosition(c.at);
        Advance(Buffer() * 3);
        c.from = Mixed();
        Advance(Buffer() * 3);
    }
    audiotest::Recording r = Finish();
    for (Case& c : cases) {
        c.left = r.Rms(static_cast<size_t>(c.from), static_cast<size_t>(Buffer() * 2), 0);
        c.right = r.Rms(static_cast<size_t>(c.from), static_cast<size_t>(Buffer() * 2), 1);
    }
    EXPECT_GT(cases[0].right, 4 * cases[0].left);  // on the right
    EXPECT_GT(cases[1].left, 4 * cases[1].right);  // on the left
    EXPECT_NEAR(cases[2].left, cases[2].right, 0.02 * cases[2].left);  // ahead: centred
    EXPECT_LT(cases[3].left, 0.3 * cases[2].left);   // ten times as far: quieter
    EXPECT_GT(cases[3].left, kHeard * 0.1);
    EXPECT_LT(cases[4].left + cases[4].right, kSilent);  // past maxDistance
}

// 64 sources at once (clips, loops and synths): the mixer keeps up, drops
// no command and sums them without wrapping round.
TEST_F(DiskAudioTest, SixtyFourSourcesMixWithoutUnderruns) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 64; ++i) {
        auto& s = GameObject::Create(std::to_string(i)).AddComponent<AudioSource>();
        if (i % 3 == 0) {
            s.SetSynth(sounds::EngineTonePatch());
        } else {
            s.SetClip(sounds::RollingLoop(static_cast<sounds::RollingSurface>(i % 7)));
        }
        s.loop = true;
        s.volume = 0.2f;
        s.panStereo = static_cast<float>(i % 5) / 2.0f - 1.0f;
        s.Play();
        sources.push_back(&s);
    }
    for (int step = 0; step < 30; ++step) {
        for (size_t i = 0; i < sources.size(); ++i) sources[i]->pitch = 0.8f + 0.02f * static_cast<float>((step + i) % 20);
        Advance(Buffer());
    }
    MixerStats stats = audio_->Stats();
    EXPECT_EQ(stats.activeVoices, 64);
#if !defined(__SANITIZE_THREAD__)
    // ThreadSanitizer slows every memory access many times over; that build
    // is here to find races, the others to find a mixer too slow.
    EXPECT_EQ(stats.underruns, 0u);
#endif
    EXPECT_EQ(stats.commandsDropped, 0u);
    audiotest::Recording r = Finish();
    EXPECT_GT(r.Rms(static_cast<size_t>(Buffer() * 4), static_cast<size_t>(Buffer() * 20), 0), kHeard);
    for (float x : r.samples) ASSERT_TRUE(std::isfinite(x) && std::abs(x) <= 1.0f);
}

// Sources finish, stop and go away with their objects; voices come back.
TEST_F(DiskAudioTest, VoicesAreReturnedWhenSoundsEndOrSourcesGo) {
    auto& shot = GameObject::Create("shot").AddComponent<AudioSource>();
    shot.SetClip(sounds::UiClick());
    shot.Play();
    EXPECT_TRUE(shot.IsPlaying());
    GameObject& looper = GameObject::Create("looper");
    looper.AddComponent<AudioSource>().SetClip(sounds::RollingLoop(sounds::RollingSurface::Dirt));
    looper.GetComponent<AudioSource>()->loop = true;
    looper.GetComponent<AudioSource>()->Play();
    Advance(Buffer() * 10);
    EXPECT_FALSE(shot.IsPlaying());  // a 35 ms click has ended
    EXPECT_TRUE(looper.GetComponent<AudioSource>()->IsPlaying());
    Object::Destroy(&looper);
    // Many more sounds than voices over time: each one's voice comes back.
    for (int i = 0; i < 3 * Mixer::kMaxVoices; ++i) {
        ASSERT_TRUE(AudioSystem::PlayOneShot(sounds::UiClick(), {.volume = 0.1f})) << "sound " << i;
        if (i % 32 == 31) Advance(Buffer() * 8);
    }
    Advance(Buffer() * 8);
    EXPECT_EQ(audio_->Stats().activeVoices, 0);
}

// Without SetUpAudio nothing opens and sources stay quiet.
TEST(AudioHeadlessTest, NoDeviceAndSilentSourcesWithoutSetUp) {
    Engine engine;
    auto& s = GameObject::Create("s").AddComponent<AudioSource>();
    s.SetClip(sounds::UiClick());
    s.Play();
    HeadlessDriver(engine).RunFrames(3);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    EXPECT_FALSE(AudioSystem::PlayOneShot(sounds::UiClick()));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
