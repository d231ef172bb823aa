#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/GameSettings.h"
#include "tests/game/core/GameFixture.h"

// The keys are a flat list of pairs, each a key followed by its replacement, and they are applied
// in order to the result so far. "(n)(s)" first becomes "(s)(s)" and then "!!".
TEST(FormatTest, Table) {
    struct Case {
        std::string format;
        std::vector<std::string> keys;
        std::string expected;
    };
    const Case cases[] = {
        {"Level", {"{0}", "5"}, "Level5"},          // one pair, key absent: appended
        {"Level {0}", {"{0}", "5"}, "Level 5"},
        {"{0}+{0}", {"{0}", "x"}, "x+x"},
        {"a{x}b{y}", {"{x}", "1", "{y}", "2", "{z}"}, "a1b2"},  // unpaired last entry ignored
        {"a{x}", {"{x}", "1", "{q}", "2"}, "a1"},    // missing key with more pairs: nothing appended
        {"same", {}, "same"},
        {"same", {"{0}"}, "same"},
        {"(n)", {"(n)", "((n))"}, "((n))"},          // a replacement holding its key does not loop
        {"(n)(s)", {"(n)", "(s)", "(s)", "!"}, "!!"},  // later pairs see earlier replacements
    };
    for (const Case& c : cases) EXPECT_EQ(A::Format(c.format, c.keys), c.expected) << c.format;
}

// Minutes wrap at the hour: 3725 seconds are 62 minutes and 5 seconds and show as 02:05. Fractions
// are cut, not rounded, the sign is dropped, and NAN shows as zero.
TEST(TimeStrTest, Table) {
    const std::pair<float, const char*> cases[] = {
        {59.9f, "00:59"}, {61, "01:01"}, {3725, "02:05"}, {0, "00:00"}, {-5.5f, "00:05"}, {NAN, "00:00"}};
    for (auto [t, s] : cases) EXPECT_EQ(A::TimeStr(t), s) << t;
    EXPECT_EQ(A::Start(1), 0);
    EXPECT_EQ(A::Start(3), -1);
    // The results follow (1 - n) / 2, and this row rules out integer division, which would give 0.
    // For INT_MIN, subtracting in int would overflow; the exact 1073741824.5 rounds to the float
    // below.
    EXPECT_EQ(A::Start(2), -0.5f);
    EXPECT_EQ(A::Start(INT_MIN), 1073741824.0f);  // no int overflow on the way
}

using FacadeTest = GameFixture;

TEST_F(FacadeTest, VibrateFollowsTheSwitchButMillisecondsAlwaysVibrate) {
    auto& haptics = engine::Haptics::Current();
    GameController::IsVibration = false;
    A::Vibrate(Vib::Heavy);
    EXPECT_TRUE(haptics.Requests().empty());
    // The LL suffix selects the overload taking milliseconds, which has to go through although the
    // switch is off.
    A::Vibrate(20LL);
    ASSERT_EQ(haptics.Requests().size(), 1u);
    EXPECT_FALSE(haptics.Requests()[0].isPattern);
    EXPECT_EQ(haptics.Requests()[0].pattern, (std::vector<long long>{20}));

    GameController::IsVibration = true;
    struct Case {
        Vib v;
        bool isPattern;
        std::vector<long long> ms;
    };
    const Case cases[] = {
        {Vib::Success, true, {20, 20}}, {Vib::Warning, true, {10, 10}}, {Vib::Error, true, {20, 20, 20}},
        {Vib::Light, false, {10}},      {Vib::Medium, false, {15}},     {Vib::Heavy, false, {20}},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that entry 0 is the request made by this row.
        haptics.ClearRequests();
        A::Vibrate(c.v);
        ASSERT_EQ(haptics.Requests().size(), 1u) << static_cast<int>(c.v);
        const engine::HapticRequest& r = haptics.Requests()[0];
        EXPECT_EQ(r.isPattern, c.isPattern) << static_cast<int>(c.v);
        EXPECT_EQ(r.pattern, c.ms) << static_cast<int>(c.v);
        EXPECT_EQ(r.repeat, -1) << static_cast<int>(c.v);  // played once
    }
}

// A controller no scene holds.
class OnDemand : public Singleton<OnDemand> {};

// An object made on demand must outlive a scene load, while a controller that belongs to the scene
// must go with it and be replaced by the new scene's own.
TEST_F(FacadeTest, SingletonMadeOnDemandSurvivesSceneLoads) {
    StartMain();
    OnDemand* made = OnDemand::Instance();  // "Main" has none: one is made
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "OnDemand");
    EXPECT_EQ(OnDemand::Instance(), made);
    engine::Ref<OnDemand> ref(made);

    GameController* first = A::GC();  // lives in the scene
    engine::Ref<GameController> firstRef(first);
    engine::SceneManager::LoadScene("Main");
    driver.RunFrames(1);
    EXPECT_TRUE(ref);
    // The address alone would not prove survival, since a new object could reuse it; the Ref
    // checked just before does.
    EXPECT_EQ(OnDemand::Instance(), made);
    EXPECT_FALSE(firstRef);  // the old scene's controller is gone
    EXPECT_NE(A::GC(), nullptr);
    EXPECT_EQ(A::GC()->GetGameObject().GetScene().name, "Main");
}

TEST_F(FacadeTest, PlayerIsTheCarNamedPlayerWhateverTheOrder) {
    // The rival is made first, so a plain search would find it first.
    engine::GameObject::Create("Car (1)").AddComponent<Player>();
    Player& p = engine::GameObject::Create("Player").AddComponent<Player>();
    EXPECT_EQ(A::Player(), &p);

    // Always the one a search over the objects finds first, whatever changed since.
    auto searched = []() -> Player* {
        for (Player* q : engine::FindObjectsOfType<Player>())
            if (q->GetGameObject().Name() == "Player") return q;
        return nullptr;
    };
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    engine::GameObject& later = engine::GameObject::Create("Player", &holder.GetTransform());
    Player& second = later.AddComponent<Player>();
    engine::GameObject& older = engine::GameObject::Create("Spare");
    const std::vector<std::function<void()>> changes = {
        [&] { p.GetGameObject().SetActive(false); },  // the later one takes over
        [&] { holder.SetActive(false); },             // none left
        [&] { holder.SetActive(true); },
        [&] { p.GetGameObject().SetActive(true); },   // made first, so first again
        [&] { p.GetGameObject().SetName("Car (2)"); },
        [&] { older.SetName("Player"); },              // made before the second, but no Player yet
        [&] { older.AddComponent<Player>(); },        // now it is the first
        [&] { engine::Object::Destroy(&older); },     // still there until the frame ends
        [&] { driver.RunFrames(1); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        EXPECT_EQ(A::Player(), searched()) << "after change " << i;
    }
    EXPECT_EQ(A::Player(), &second);
}

TEST_F(FacadeTest, FieldNamesAndKindsAreCheckedWithOneErrorEach) {
    StartMain();
    GameController& gc = *A::GC();
    engine::LogCapture log;
    // The pointer leads to the field itself and not to a copy: the 60 written through it must show
    // up in gameTime.
    ASSERT_NE(A::FieldAs<float>(gc, "gameTime"), nullptr);
    *A::FieldAs<float>(gc, "gameTime") = 60;
    EXPECT_EQ(gc.gameTime, 60);
    EXPECT_NE(A::FieldAs<int>(gc, "Level"), nullptr);  // static fields too
    EXPECT_EQ(log.Count(engine::LogKind::Error), 0);
    // An unknown name and a wrong kind each give an empty result and add exactly one error, so the
    // count goes from 0 to 1 to 2.
    EXPECT_FALSE(A::Field(gc, "noSuchField"));
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1);
    EXPECT_EQ(A::FieldAs<int>(gc, "gameTime"), nullptr);  // a float asked as int
    EXPECT_EQ(log.Count(engine::LogKind::Error), 2);
    // Adding or moving a Data key changes these two numbers, so they need updating along with the
    // enum.
    EXPECT_EQ(A::EnumStrArr<Data>().size(), 12u);
    EXPECT_EQ(A::EnumStrArr<Data>()[9], "LevelIdx");
}

TEST_F(FacadeTest, RigidBodyIsLookedUpAgainAfterTheCachedOneIsDestroyed) {
    struct Probe : MB {};
    engine::GameObject& go = engine::GameObject::Create("probe");
    Probe& probe = go.AddComponent<Probe>();
    // The empty result must not be remembered, or the body added next would never be found.
    EXPECT_EQ(probe.rb(), nullptr);
    engine::Rigidbody& first = go.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(probe.rb(), &first);
    engine::Object::Destroy(&first);
    // The frame carries out the destruction. After it the cached body must count as missing
    // instead of being handed out again.
    driver.RunFrames(1);
    EXPECT_EQ(probe.rb(), nullptr);
    engine::Rigidbody& second = go.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(probe.rb(), &second);
}
