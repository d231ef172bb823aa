// A race heard through SDL's "disk" audio driver: the mixed output goes to a
// file. Game and audio go in lockstep (the audio thread is held while a frame
// runs, then let go until 1/60 s more is mixed), so the file's time is the
// game's time on a loaded machine too, within a buffer.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/services/ServicesSystem.h"
#include "engine/storage/Store.h"
#include "engine/ui/Button.h"
#include "game/camera/Startcountdown.h"
#include "game/car/AutoPilot.h"
#include "game/car/RaceSounds.h"
#include "game/core/A.h"
#include "game/core/Data.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/CanvasController.h"
#include "tests/support/TestSupport.h"

namespace {

struct RaceSoundTest : ::testing::Test {
    testsupport::TempDir dir;
    std::string file = dir.File("race.raw");
    engine::Engine engine;
    engine::AudioSystem* audio = nullptr;
    uint64_t frames = 0;  // game frames run since the audio was first held
    uint64_t base = 0;    // audio frames mixed by then

    void Open(bool muted) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        engine::ServicesOptions services;
        services.dataDir = dir.Path().string();
        engine::SetUpServices(engine.Systems(), services);
        engine::AudioOptions options;
        options.muted = muted;
        audio = engine::SetUpAudio(engine.Systems(), options);
        if (!audio) GTEST_SKIP() << "SDL's disk audio driver did not open";
        audio->HoldMixing(true);
        base = Mixed();
        content::RegisterAll();
        engine::Random::SetSeed(5);
        ExtensionData::Set(Data::Level, 2);
        engine::SceneManager::LoadScene("Main");
        Step(30);
    }
    // Audio frames per game frame.
    uint64_t PerFrame() const { return static_cast<uint64_t>(audio->SampleRate() / 60); }
    uint64_t Mixed() const { return audio->Stats().framesMixed; }
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1.0 / 60.0);
            ++frames;
            audio->HoldMixing(false);
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            bool stalled = false;
            while (Mixed() < base + frames * PerFrame() && !stalled) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                stalled = std::chrono::steady_clock::now() > giveUp;
            }
            audio->HoldMixing(true);
            ASSERT_FALSE(stalled) << "the audio thread stopped mixing";
        }
    }
    void PressPlay() {
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->GetGameObject().Name() == "PlayButton" && b->IsInteractable()) b->Press();
        engine::GameObject::Create("AutoPilot").AddComponent<AutoPilot>();
    }
    std::vector<float> Read() {
        audio->HoldMixing(false);
        engine.Quit();
        std::ifstream in(file, std::ios::binary);
        in.seekg(0, std::ios::end);
        std::vector<float> s(static_cast<size_t>(in.tellg()) / sizeof(float));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * sizeof(float)));
        return s;
    }
    static double Rms(const std::vector<float>& s, uint64_t from, uint64_t count) {
        double sum = 0;
        uint64_t n = 0;
        for (uint64_t f = from; f < from + count && 2 * f + 1 < s.size(); ++f, ++n)
            sum += s[2 * f] * s[2 * f] + s[2 * f + 1] * s[2 * f + 1];
        return n ? std::sqrt(sum / static_cast<double>(2 * n)) : 0;
    }
};

TEST_F(RaceSoundTest, TheRaceIsHeardTheCountdownBeepsAndPauseIsSilent) {
    Open(false);
    if (!audio) return;
    const uint64_t menuFrom = Mixed();
    Step(20);
    const uint64_t menuTo = Mixed();
    PressPlay();
    // The countdown: note where each shown number starts.
    std::vector<uint64_t> beeps;
    int shown = -1;
    for (int i = 0; i < 300 && !A::LS()->IsGo; ++i) {
        if (auto* c = engine::FindObjectOfType<Startcountdown>()) {
            const int now = CountdownShown(c->t);
            if (now != shown) beeps.push_back(Mixed());
            shown = now;
        }
        Step(1);
    }
    ASSERT_TRUE(A::LS()->IsGo);
    const uint64_t raceFrom = Mixed();
    Step(90);
    const uint64_t raceTo = Mixed();
    A::CC()->PauseNow();
    Step(20);  // the fade to silence
    const uint64_t pauseFrom = Mixed();
    Step(40);
    const uint64_t pauseTo = Mixed();
    std::vector<float> s = Read();
    // For a look at the race's sound: TREAD_KEEP_RACE_SOUND=file keeps the
    // raw recording (48 kHz stereo float).
    if (const char* keep = std::getenv("TREAD_KEEP_RACE_SOUND"))
        std::ofstream(keep, std::ios::binary)
            .write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(s.size() * sizeof(float)));

    EXPECT_GT(Rms(s, raceFrom, raceTo - raceFrom), 0.02) << "engines and wheels while racing";
    EXPECT_GT(Rms(s, raceFrom, raceTo - raceFrom), 2 * Rms(s, menuFrom, menuTo - menuFrom)) << "louder than the menu";
    EXPECT_LT(Rms(s, pauseFrom, pauseTo - pauseFrom), 0.002) << "silent while paused";
    ASSERT_EQ(beeps.size(), 4u) << "3, 2, 1, GO";
    // Each beep starts within a buffer (and a frame) of its number showing.
    const uint64_t slack = static_cast<uint64_t>(audio->BufferFrames()) + PerFrame();
    for (uint64_t at : beeps) {
        uint64_t onset = at;
        const double before = Rms(s, at - PerFrame() * 6, PerFrame() * 6);
        while (onset < at + 4 * slack && Rms(s, onset, 64) < before + 0.05) onset += 32;
        EXPECT_LT(onset - at, slack) << "beep at frame " << at;
    }
}

TEST_F(RaceSoundTest, MutedRacesAreSilent) {
    Open(true);
    if (!audio) return;
    PressPlay();
    Step(300);
    const uint64_t from = PerFrame() * 60, to = Mixed();
    std::vector<float> s = Read();
    EXPECT_LT(Rms(s, from, to - from), 1e-4);
}

}  // namespace
