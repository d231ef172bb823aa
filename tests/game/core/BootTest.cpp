/*
 * Boots the "Boot" scene against an analytics service whose configuration file, ready delay and
 * clock the test controls, then watches the scene hand over to "Main" and checks what the A/B
 * manager holds and what reaches the log. The scene tests call Configure before LoadScene, so the
 * settings are in place when the first boot frame runs. Two tests load no scene at all: one calls
 * the hide and show callback directly, the other puts a loading screen on an object of its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/A.h"
#include "game/core/ABTestManager.h"
#include "game/core/Initializer.h"
#include "game/core/LoadingScreen.h"
#include "game/core/SocialSdkInitializer.h"
#include "tests/game/core/GameFixture.h"
#include "tests/support/TestSupport.h"

namespace {

class BootTest : public GameFixture {
protected:
    // An empty json writes no file at all, which differs from a file holding "{}". The service's
    // clock reads now, which stays 0 in these tests, so a delay of 0 is ready at once and 1e9 is
    // never reached however many frames run. The lambda points into the fixture and is valid only
    // while the fixture lives.
    void Configure(const std::string& json, double delay) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the service is configured.
        if (!json.empty()) std::ofstream(dir.File("remote-config.json")) << json;
        engine::AnalyticsConfig c;
        c.dataDir = dir.Path().string();
        c.readyDelaySeconds = delay;
        engine::Analytics::Current().Configure(c);
        double* clock = &now;
        engine::Analytics::Current().SetClock([clock] { return *clock; });
    }
    testsupport::TempDir dir;
    double now = 0;
};

}  // namespace

TEST_F(BootTest, ConfigurationReadyInTheFirstFrameHandsOverAtOnce) {
    Configure(R"({"ab_test_key": "blue"})", 0);
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Boot");
    driver.RunFrames(1);
    // The first frame merely requests "Main"; the switch itself happens in the next one.
    EXPECT_EQ(engine::SceneManager::PendingScene(), "Main");
    driver.RunFrames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
    ASSERT_TRUE(ABTestManager::Instance);
    EXPECT_EQ(ABTestManager::Instance->TestABVariable(), "blue");
    EXPECT_TRUE(log.Contains(engine::LogKind::Info, "AB:TestABVariable: blue"));
    // The file has a space after the colon and the logged text has none, so the log shows the
    // compact form and not the raw file.
    EXPECT_TRUE(log.Contains(engine::LogKind::Info, R"({"ab_test_key":"blue"})"));
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_GT(engine::SocialSdk::Current().ActivationCount(), 0);
}

TEST_F(BootTest, NoConfigurationGoesOnWithTheDefaultsAfterTheWait) {
    Configure("", 1e9);  // never ready
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Boot");
    // 1.9 s and then 0.3 s more bracket the two-second wait: still waiting at 1.9, handed over by
    // 2.2.
    driver.RunSeconds(1.9);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Boot");
    driver.RunSeconds(0.3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
    EXPECT_EQ(ABTestManager::Instance->TestABVariable(), "default");
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "not ready"));
}

TEST_F(BootTest, ASecondManagerDestroysItselfAndTheFirstStays) {
    Configure("{}", 0);
    engine::SceneManager::LoadScene("Boot");
    driver.RunFrames(3);
    engine::Ref<ABTestManager> first = ABTestManager::Instance;
    ASSERT_TRUE(first);
    ABTestManager& second = engine::GameObject::Create("again").AddComponent<ABTestManager>();
    // Taken before the frame runs: the plain reference dangles once the component is destroyed,
    // while the Ref then tests false.
    engine::Ref<ABTestManager> secondRef(&second);
    driver.RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(ABTestManager::Instance, first);
}

TEST_F(BootTest, ShowingTheGameAgainRestoresThePausedTimeScale) {
    engine::Time::SetTimeScale(0);  // paused by the player
    // Hiding has to remember the scale it found. With 0 before hiding, showing gives back 0 and
    // does not unpause the player's game; the second round, from 1, shows that the scale really is
    // stopped and restored.
    SocialSdkInitializer::OnHideGame(false);
    SocialSdkInitializer::OnHideGame(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    engine::Time::SetTimeScale(1);
    SocialSdkInitializer::OnHideGame(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    SocialSdkInitializer::OnHideGame(true);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(BootTest, LoadingTextAlphaPingPongsOncePerSecond) {
    // On its own object: the boot scene itself hands over after two seconds.
    engine::GameObject& root = engine::GameObject::CreateWith<engine::RectTransform>("Loading");
    engine::GameObject& label = engine::GameObject::CreateWith<engine::RectTransform>("Text", &root.GetTransform());
    label.AddComponent<engine::Text>().SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));
    LoadingScreen& screen = root.AddComponent<LoadingScreen>();
    ASSERT_TRUE(screen.loadingText);
    // Alpha climbs from 0 to 1 in one second and falls back in the next, so a full cycle takes
    // two: 1.5 s gives 0.5 on the way down and 2.25 s gives 0.25 on the way up again.
    const std::pair<double, float> samples[] = {{0.5, 0.5f}, {1.0, 1.0f}, {1.5, 0.5f}, {2.0, 0.0f}, {2.25, 0.25f}};
    for (auto [at, alpha] : samples) {
        // Runs just the frames still lacking at 60 a second: 1.5 s means frame 90, so 30 more
        // after the sample at frame 60. The 0.02 tolerance below covers one frame's step of 1/60.
        driver.RunFrames(static_cast<int64_t>(at * 60) - engine::Time::FrameCount());
        const engine::Color c = screen.loadingText->GetColor();
        EXPECT_NEAR(c.a, alpha, 0.02f) << "at " << at;
        EXPECT_EQ(c.g, 0.4f) << "at " << at;  // the colour itself is kept
    }
}

TEST_F(BootTest, ALongConfigurationIsLoggedCutOnACharacterBoundary) {
    // In compact form 27 bytes precede the first é, so a cut after an even number of bytes, such
    // as 4096, lands between its two bytes.
    std::string big = R"({"ab_test_key": "xy", "pad": ")";  // odd prefix: the cut falls inside a character
    while (big.size() < 5000) big += "\u00e9";  // é, two bytes in UTF-8
    big += "\"}";
    Configure(big, 0);
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Boot");
    driver.RunFrames(1);
    bool found = false;
    for (const auto& entry : log.Entries()) {
        if (entry.message.rfind("Remote configuration: ", 0) != 0) continue;
        found = true;
        // The 40 spare bytes cover the 22 of the prefix and the 9 of the cut marker.
        EXPECT_LE(entry.message.size(), 4096u + 40u);
        const std::string body = entry.message.substr(0, entry.message.rfind("... (cut)"));
        // é is C3 A9. A body ending in A9 masks to 0x80 and passes; one ending in a lone C3 masks
        // to 0xC0 and fails.
        EXPECT_NE((static_cast<unsigned char>(body.back()) & 0xC0), 0xC0);  // no lead byte left alone
        EXPECT_NE(entry.message.find("... (cut)"), std::string::npos);
    }
    // Without this the test would pass when no entry matched and the loop checked nothing.
    EXPECT_TRUE(found);
}

TEST_F(BootTest, TheABValueIsLoggedEscapedAndCut) {
    // A newline would forge a log line of its own; half a megabyte would flood it.
    Configure(R"({"ab_test_key": "B\n[error] forged)" + std::string(500'000, 'x') + "\"}", 0);
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Boot");
    driver.RunFrames(1);
    ASSERT_NE(ABTestManager::Instance, nullptr);
    // The raw string holds a backslash and an n, which JSON parsing turns into one real newline;
    // the log check below expects the two-character escape back.
    EXPECT_EQ(ABTestManager::Instance->TestABVariable().substr(0, 2), "B\n") << "the value itself is kept";
    bool found = false;
    for (const auto& entry : log.Entries()) {
        if (entry.message.rfind("AB:TestABVariable: ", 0) != 0) continue;
        found = true;
        EXPECT_EQ(entry.message.find('\n'), std::string::npos);
        EXPECT_NE(entry.message.find("B\\n[error] forged"), std::string::npos) << entry.message.substr(0, 80);
        EXPECT_LT(entry.message.size(), 1000u);
    }
    EXPECT_TRUE(found);
}
