/*
 * Checks the race widgets' arithmetic and the components that apply it. Most tests are tables fed
 * to plain functions that turn a value into a text, a position or a choice, with edge rows for
 * zero, negative, NaN and out-of-range input. The level bar and the tray need real objects, so
 * they run on the game fixture, where frames have to pass before destroyed markers are gone or a
 * new layout is in place. Positions are measured from the centre of their row, so rows with
 * different counts stay symmetrical about 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/track/Stage.h"
#include "game/ui/CoinFlight.h"
#include "game/ui/RaceDots.h"
#include "game/ui/StreakPopup.h"
#include "game/ui/SwapCoach.h"
#include "game/ui/CanvasController.h"
#include "game/ui/FormatTxt.h"
#include "game/ui/LevelBar.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/Tray.h"
#include "tests/game/core/GameFixture.h"

// Every (data) in the format is replaced, and a format without one gets the number at its end, as
// x becomes x7. Whole numbers show no decimals.
TEST(FormatTxtTest, NumberInTheFormat) {
    const struct {
        const char* format;
        float value;
        const char* shown;
    } cases[] = {
        {"(data)", 120, "120"},      {"(data)", 12.5f, "12.5"},   {"x", 7, "x7"},
        {"LEVEL (data)", 3, "LEVEL 3"}, {"(data) / (data)", 2, "2 / 2"}, {"(data)", 0, "0"},
    };
    for (auto& c : cases) EXPECT_EQ(FormatTxtText(c.format, c.value), c.shown) << c.format << " " << c.value;
}

TEST(SpeedTextTest, WholeMetresPerSecondTimesFive) {
    const std::pair<float, const char*> cases[] = {{7.9f, "35km/h"}, {0, "0km/h"}, {-1.5f, "-5km/h"}, {30, "150km/h"}};
    for (auto [speed, text] : cases) EXPECT_EQ(SpeedText(speed), text) << speed;
}

// Markers are 80 apart and centred, and the two level badges stand 95 beyond the outer ones: for
// three stages -80 - 95 = -175. Progress times the count gives the stage under way: 0.5 * 3 = 1.5,
// so one is done and the second selected. The next level's badge turns Done only at a full 1; at
// 0.999 it is still None.
TEST(StageRowTest, MarkersAndStates) {
    using S = StageState;
    const struct {
        int n;
        float progress;
        float curX, nxtX;
        std::vector<float> xs;
        std::vector<S> states;
        S next;
    } cases[] = {
        {1, 0, -95, 95, {0}, {S::Selected}, S::None},
        {1, 1, -95, 95, {0}, {S::Done}, S::Done},
        {3, 0.5f, -175, 175, {-80, 0, 80}, {S::Done, S::Selected, S::None}, S::None},
        {3, 1, -175, 175, {-80, 0, 80}, {S::Done, S::Done, S::Done}, S::Done},
        {2, 0.999f, -135, 135, {-40, 40}, {S::Done, S::Selected}, S::None},
    };
    for (auto& c : cases) {
        StageRow row = PlanStageRow(c.n, c.progress, 80, 95);
        EXPECT_EQ(row.curX, c.curX) << c.n << " " << c.progress;
        EXPECT_EQ(row.nxtX, c.nxtX) << c.n << " " << c.progress;
        EXPECT_EQ(row.xs, c.xs) << c.n << " " << c.progress;
        EXPECT_EQ(row.states, c.states) << c.n << " " << c.progress;
        EXPECT_EQ(row.nxtState, c.next) << c.n << " " << c.progress;
    }
}

namespace {

class LevelBarTest : public GameFixture {
protected:
    engine::GameObject& UiNode(const char* name, engine::Transform* parent = nullptr) {
        return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    }
};

}  // namespace

TEST_F(LevelBarTest, FullBarTintsTheNextLevelBadge) {
    for (auto [progress, tinted] : {std::pair{0.999f, true}, std::pair{0.998f, false}}) {
        engine::GameObject& go = UiNode("Bar");
        LevelBar& bar = go.AddComponent<LevelBar>();
        engine::Image& scr = UiNode("Score", &go.GetTransform()).AddComponent<engine::Image>();
        engine::Image& nxt = UiNode("Next", &go.GetTransform()).AddComponent<engine::Image>();
        scr.SetColor(engine::Color::red);
        nxt.SetColor(engine::Color::white);
        bar.scrImg = engine::Ref<engine::Image>(&scr);
        bar.nxtLvlImg = engine::Ref<engine::Image>(&nxt);
        bar.Data(4, progress, 0, "", 1);
        EXPECT_EQ(nxt.GetColor() == engine::Color::red, tinted) << progress;
        EXPECT_FLOAT_EQ(scr.FillAmount(), progress);
    }
}

TEST_F(LevelBarTest, StageModeRebuildsItsMarkers) {
    // The factory gives its object a RectTransform and a Stage, which the bar's markers need and
    // the cast and lookup below rely on.
    engine::Resources::Register("Test/Stage", [] () -> engine::GameObject& {
        engine::GameObject& m = engine::GameObject::CreateWith<engine::RectTransform>("Stage");
        m.AddComponent<Stage>();
        return m;
    });
    engine::GameObject& go = UiNode("Bar");
    LevelBar& bar = go.AddComponent<LevelBar>();
    bar.isStage = true;
    bar.stgPf = engine::Resources::Load("Test/Stage");
    bar.stgLvlPf = bar.stgPf;
    bar.Data(3, 0, 0, "", 1);
    // A frame between the two calls, and one after the second, lets the removal of old markers
    // take effect before the children are counted.
    driver.RunFrames(1);
    bar.Data(3, 0, 0, "", 1);  // the old markers go, new ones come
    driver.RunFrames(1);
    std::vector<std::pair<float, StageState>> seen;
    // Goes through all the children, so markers left over from the first call would make the list
    // longer than three.
    for (int i = 0; i < go.GetTransform().ChildCount(); ++i) {
        auto& rt = static_cast<engine::RectTransform&>(*go.GetTransform().GetChild(i));
        seen.push_back({rt.AnchoredPosition().x, rt.GetGameObject().GetComponent<Stage>()->state});
    }
    // Child order is the current level, the next level, then the stages. The positions are those
    // PlanStageRow gives for a single stage at progress 0.
    const std::vector<std::pair<float, StageState>> want = {
        {-95, StageState::Done}, {95, StageState::None}, {0, StageState::Selected}};
    EXPECT_EQ(seen, want);
}

// Matching width or height depends on the ratio of width to height, not on orientation: 540 / 960
// = 0.56 matches width, while 768 / 1024 = 0.75 matches height though it is still portrait. A zero
// width must fall on the narrow side.
TEST(ScreenFitTest, NarrowScreensMatchWidthWideOnesHeight) {
    const struct {
        int w, h;
        float match;
        bool landscape;
    } cases[] = {{540, 960, 0, false}, {1080, 2340, 0, false}, {768, 1024, 1, false},
                 {540, 700, 1, false}, {1280, 720, 1, true},   {0, 100, 0, false}};
    for (auto& c : cases) {
        EXPECT_EQ(MatchFor(c.w, c.h), c.match) << c.w << "x" << c.h;
        EXPECT_EQ(IsLandscape(c.w, c.h), c.landscape) << c.w << "x" << c.h;
    }
}

class TrayLayoutTest : public GameFixture {
protected:
    // A 1000 x 300 tray with two holders of two 300 x 300 buttons each; the
    // second holder is off, so two buttons are on offer.
    TrayLayoutTest() {
        auto& root = engine::GameObject::CreateWith<engine::RectTransform>("Tray");
        trayRt = static_cast<engine::RectTransform*>(&root.GetTransform());
        trayRt->SetSizeDelta({1000, 300});
        tray = &root.AddComponent<Tray>();
        for (int h = 0; h < 2; ++h) {
            auto& holder = engine::GameObject::CreateWith<engine::RectTransform>("Holder", trayRt);
            for (int i = 0; i < 2; ++i) {
                auto& b = engine::GameObject::CreateWith<engine::RectTransform>("Button", &holder.GetTransform());
                static_cast<engine::RectTransform&>(b.GetTransform()).SetSizeDelta({300, 300});
                buttons.push_back(&b.AddComponent<engine::Button>());
            }
            holders.push_back(&holder);
        }
        // Switching off the holder takes its buttons off offer while their own active flags stay
        // set, so switching it on again brings both back.
        holders[1]->SetActive(false);
    }
    // Reads the buttons the tray has on offer, in its own order, so a wrong order fails as well as
    // a wrong place.
    std::vector<float> Xs() const {
        std::vector<float> out;
        for (engine::Button* b : tray->Buttons()) out.push_back(b->GetTransform().LocalPosition().x);
        return out;
    }
    engine::RectTransform* trayRt = nullptr;
    Tray* tray = nullptr;
    std::vector<engine::GameObject*> holders;
    std::vector<engine::Button*> buttons;
};

TEST_F(TrayLayoutTest, LaysOutAgainOnlyWhenItsButtonsOrItsSizeChanged) {
    driver.RunFrames(1);
    EXPECT_EQ(Xs(), (std::vector<float>{-165, 165}));
    // Counted from here on, so the test does not depend on how many layouts the setup itself took.
    const int layouts = tray->LayoutCount();
    driver.RunFrames(3);
    EXPECT_EQ(tray->LayoutCount(), layouts);  // nothing changed, nothing done

    holders[1]->SetActive(true);  // four on offer: smaller, closer
    driver.RunFrames(1);
    EXPECT_EQ(tray->LayoutCount(), layouts + 1);
    // Four buttons at full size need 4 * 300 + 3 * 30 = 1290, more than the tray's 1000. Each
    // shrinks to (1000 - 90) / 4 = 227.5, and with the gap still 30 the centres are 257.5 apart.
    EXPECT_EQ(Xs(), (std::vector<float>{-386.25f, -128.75f, 128.75f, 386.25f}));
    buttons[3]->GetGameObject().SetActive(false);
    driver.RunFrames(1);
    // Three need 3 * 300 + 2 * 30 = 960 and fit again, so they return to full size, 330 apart.
    EXPECT_EQ(Xs(), (std::vector<float>{-330, 0, 330}));

    // Something else moved and scaled a button: put back.
    buttons[0]->GetTransform().SetLocalScale({2, 2, 1});
    buttons[0]->GetTransform().SetLocalPosition({7, 7, 0});
    driver.RunFrames(1);
    EXPECT_EQ(buttons[0]->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(Xs(), (std::vector<float>{-330, 0, 330}));
    // The tray leaves the button's size alone and scales it to the common 300: 300 / 150 = 2. A
    // changed size must therefore trigger a layout just as a moved button does.
    static_cast<engine::RectTransform&>(buttons[1]->GetTransform()).SetSizeDelta({150, 150});  // fits by scale
    driver.RunFrames(1);
    EXPECT_EQ(buttons[1]->GetTransform().LocalScale(), (engine::Vector3{2, 2, 1}));
    holders[0]->GetTransform().SetLocalScale({1.2f, 1.2f, 1});  // a holder's pulse is no layout's business
    driver.RunFrames(1);
    EXPECT_EQ(holders[0]->GetTransform().LocalScale(), (engine::Vector3{1.2f, 1.2f, 1}));
    // Four layouts since the baseline: the holder on, one button off, one button disturbed, one
    // resized. The holder's scale added none.
    EXPECT_EQ(tray->LayoutCount(), layouts + 4);

    trayRt->SetSizeDelta({300, 1000});  // tall: a column, the first on top
    driver.RunFrames(1);
    std::vector<float> ys;
    for (engine::Button* b : tray->Buttons()) ys.push_back(b->GetTransform().LocalPosition().y);
    EXPECT_EQ(ys, (std::vector<float>{330, 0, -330}));
    EXPECT_EQ(tray->LayoutCount(), layouts + 5);
}

// Slot i lies at (i - (n - 1) / 2) * (300 + 30), so two buttons give -165 and 165. No buttons give
// an empty list.
TEST(TrayTest, ButtonsCentredWithGaps) {
    const struct {
        int n;
        std::vector<float> at;
    } cases[] = {{1, {0}}, {2, {-165, 165}}, {3, {-330, 0, 330}}, {0, {}}};
    for (auto& c : cases) EXPECT_EQ(TraySlots(c.n, 300, 30), c.at) << c.n;
}

// Counts below two, negative ones included, give an empty text.
TEST(StreakWordsTest, TwoRightSwapsInARowMakeAStreak) {
    const std::pair<int, const char*> cases[] = {{-1, ""}, {0, ""}, {1, ""}, {2, "x2 STREAK"}, {12, "x12 STREAK"}};
    for (auto& [n, want] : cases) EXPECT_EQ(StreakWords(n), want) << n;
}

// The answer is the kind of the coming tile, or -1 for no hint. The fixed arguments are the three
// right swaps that end the coaching and the 1.6 seconds ahead at which it begins: 1.0 is near
// enough, 3.0 is not. A NaN time must count as too far, although every ordered comparison with NaN
// is false.
TEST(SwapCoachTest, PointsAtTheComingTilesButtonOnTheFirstLevelOnly) {
    const struct {
        int level, rights;
        bool racing;
        int ahead;
        float seconds;
        int mounted, want;
    } cases[] = {
        {1, 0, true, 1, 1.0f, 0, 1},    // dirt coming in a second, asphalt on: point at dirt
        {1, 0, true, 1, 3.0f, 0, -1},   // too far yet
        {1, 0, true, 1, 1.0f, 1, -1},   // the right set is on already
        {1, 3, true, 1, 1.0f, 0, -1},   // three right swaps: learnt
        {2, 0, true, 1, 1.0f, 0, -1},   // only the first level
        {1, 0, false, 1, 1.0f, 0, -1},  // not racing (countdown, paused, over the line)
        {1, 0, true, -1, 1.0f, 0, -1},  // nothing ahead
        {1, 0, true, 2, NAN, 0, -1},
    };
    for (auto& c : cases)
        EXPECT_EQ(CoachKind(c.level, c.rights, 3, c.racing, c.ahead, c.seconds, 1.6f, c.mounted), c.want)
            << c.level << " " << c.rights << " " << c.ahead << " " << c.seconds;
}

// The dot's place is (way / length - 0.5) * width with the fraction held between 0 and 1, so 250
// of 100 stops at the right end, 150. A zero length or a NaN way falls back to the left end rather
// than giving a position that cannot be drawn.
TEST(RaceDotsTest, ADotRidesTheBarWithItsCarsWayToTheLine) {
    const float cases[][4] = {{0, 100, 300, -150}, {50, 100, 300, 0}, {100, 100, 300, 150}, {250, 100, 300, 150},
                              {-5, 100, 300, -150}, {50, 0, 300, -150}, {NAN, 100, 300, -150}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(DotX(c[0], c[1], c[2]), c[3]) << c[0] << " of " << c[1];
}

TEST(CoinFlightTest, CoinsLeaveInTurnArcUpAndLandOnTheCounter) {
    const engine::Vector3 from{0, 0, 0}, to{100, 50, 0};
    bool done = false;
    EXPECT_EQ(CoinAt(from, to, 0, 0, 0.1f, 0.5f, 20, &done), from);
    EXPECT_FALSE(done);
    // Coins leave 0.1 s apart, so the coin with index 2 starts at 0.2 s and has not moved at 0.15.
    EXPECT_EQ(CoinAt(from, to, 2, 0.15f, 0.1f, 0.5f, 20, &done), from) << "the third waits its turn";
    // Halfway through the 0.5 s flight: x is 50, and y is 25 on the straight line plus the full
    // arc height of 20.
    const engine::Vector3 mid = CoinAt(from, to, 0, 0.25f, 0.1f, 0.5f, 20, &done);
    EXPECT_NEAR(mid.x, 50, 1e-3f);
    EXPECT_NEAR(mid.y, 25 + 20, 1e-3f) << "it arcs above the way";
    // The coin with index 1 left at 0.1 s, so 0.6 s is the exact end of its flight. It must land
    // on the target exactly and report itself done.
    EXPECT_EQ(CoinAt(from, to, 1, 0.6f, 0.1f, 0.5f, 20, &done), to);
    EXPECT_TRUE(done);
    EXPECT_EQ(CoinAt(from, to, 0, 0, 0.1f, 0, 20, &done), to) << "no flight time: there at once";
}
