// The mixer's cost on the audio thread: one call mixes 10 ms of stereo at
// 48 kHz (480 frames) from N voices, as SDL's callback would. The voices are
// a race's mix: a quarter live engine synths, the rest looping rolling noises
// and event clips, all at changing pitch so no voice takes a fast path.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundLibrary.h"

namespace {

using namespace engine;

constexpr int kRate = 48000;
constexpr int kFrames = kRate / 100;  // 10 ms

void BM_Mix10ms(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    Mixer mixer(kRate, kFrames);
    std::vector<ClipPtr> clips;
    for (int i = 0; i < 7; ++i) clips.push_back(sounds::RollingLoop(static_cast<sounds::RollingSurface>(i)));
    clips.push_back(sounds::FinishBell());
    for (int v = 0; v < voices; ++v) {
        VoiceStart start;
        if (v % 4 == 0) {
            start.synth = sounds::EngineTonePatch();
        } else {
            const ClipPtr& c = clips[static_cast<size_t>(v) % clips.size()];
            start.samples = c->Samples().data();
            start.length = static_cast<uint32_t>(c->Samples().size());
            start.clipRate = static_cast<float>(c->SampleRate());
        }
        start.loop = true;
        start.gainLeft = 0.1f;
        start.gainRight = 0.08f;
        start.pitch = 0.9f + 0.01f * static_cast<float>(v);
        mixer.Play(v, 1, start);
    }
    std::vector<float> out(2 * kFrames);
    int tick = 0;
    for (auto _ : state) {
        // Every voice's level and pitch move each call, as they do each frame.
        ++tick;
        for (int v = 0; v < voices; ++v) {
            float p = 0.9f + 0.01f * static_cast<float>((v + tick) % 30);
            mixer.Update(v, 1, 0.1f, 0.08f, p);
        }
        mixer.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    if (mixer.Stats().activeVoices != voices) state.SkipWithError("not every voice is playing");
    // Percent of one core: time per call over the 10 ms it mixes.
    state.counters["core_pct"] =
        benchmark::Counter(1e-4, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix10ms)->ArgName("voices")->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
