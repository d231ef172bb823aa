// Screen markers: their geometry on a headless camera, and the draw pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/core/A.h"
#include "game/standings/Character.h"
#include "game/ui/HWP.h"
#include "game/ui/HWPManager.h"
#include "game/ui/HWPRayHelper.h"
#include "game/ui/HWPUtility.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A 540x960 screen seen by a camera at the origin looking along +z.
class MarkerGeometry : public ::testing::Test {
protected:
    // The size set here has to match the 540 and 960 the tests pass by hand, because the overloads
    // without a size read the camera and are checked against the same numbers.
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        cam = &engine::GameObject::Create("Cam").AddComponent<engine::Camera>();
    }
    // GoogleTest builds a fresh fixture for each test, so objects made in one test do not reach
    // the next. The engine is a member and therefore exists before SetUp creates the camera's game
    // object.
    engine::Engine engine;
    // Borrowed pointer: the component belongs to the game object made in SetUp, so the fixture
    // does not delete it.
    engine::Camera* cam = nullptr;
};

// The limits are inclusive: 0.001 and 0.999 still count as on screen, while 0.0005 and 0.9995 do
// not. The last row has a perfectly centred viewport x and y, so only the test for being in front
// can reject it.
TEST_F(MarkerGeometry, OnScreenNeedsTheViewportAndTheFront) {
    struct Case {
        Vector3 viewport, world;
        bool on;
    } cases[] = {
        {{0.5f, 0.5f, 10}, {0, 0, 10}, true},
        {{0.0005f, 0.5f, 10}, {0, 0, 10}, false},
        {{0.5f, 0.9995f, 10}, {0, 0, 10}, false},
        {{0.001f, 0.999f, 10}, {0, 0, 10}, true},
        {{0.5f, 0.5f, -10}, {0, 0, -10}, false},  // behind the camera
    };
    for (const Case& c : cases)
        EXPECT_EQ(HWPUtility::isOnScreen(c.viewport, c.world, *cam), c.on) << ToString(c.viewport);
    // Through the camera's own conversion.
    EXPECT_TRUE(HWPUtility::isOnScreen(cam->WorldToViewportPoint({1, 1, 10}), {1, 1, 10}, *cam));
    // At depth 10 the view is only a few units wide to each side, so x 40 projects far past the
    // right edge while the point at 1, 1 stays inside.
    EXPECT_FALSE(HWPUtility::isOnScreen(cam->WorldToViewportPoint({40, 0, 10}), {40, 0, 10}, *cam));
}

// With size 30 the edge point stays 15 pixels inside the screen, on the line from the centre (270,
// 480) to the aim point. For (370, -520) the offset is (100, -1000); reaching y 15 takes 465
// pixels up and so 46.5 sideways, giving x 316.5. For (570, 780) the offset is (300, 300), which
// meets x 525 first, 255 pixels out, giving y 735.
TEST_F(MarkerGeometry, EdgePointKeepsHalfTheArrowInside) {
    struct Case {
        float h, v;
        Vector2 pivot;
    } cases[] = {
        {1000, 480, {525, 480}},       // right
        {-100, 480, {15, 480}},        // left
        {270, -1000, {270, 15}},       // straight up
        {270, 2000, {270, 945}},       // straight down
        {370, -520, {316.5f, 15}},     // steep: through the top
        {570, 780, {525, 735}},        // shallow: through the right side
        {-30, 180, {15, 225}},         // up-left at 45 degrees: the side
    };
    for (const Case& c : cases) {
        const Vector2 p = HWPUtility::GetPivot(c.h, c.v, 30, 540, 960);
        EXPECT_NEAR(p.x, c.pivot.x, 1e-3f) << c.h << "," << c.v;
        EXPECT_NEAR(p.y, c.pivot.y, 1e-3f) << c.h << "," << c.v;
    }
}

// The middles are cut to whole pixels, so 541 gives 270 and a 1 pixel screen gives 0. The slope is
// height over width from the full sizes, not from the halves: 720 / 1280 is 0.5625.
TEST_F(MarkerGeometry, ScreenHalvesAndSlopeOfTheCamera) {
    struct Case {
        float cw, ch;
        int midW, midH;
        float slope;
    } cases[] = {
        {540, 960, 270, 480, 960.0f / 540},
        {541, 961, 270, 480, 961.0f / 541},  // odd sizes halve down
        {1280, 720, 640, 360, 0.5625f},
        {1, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HWPUtility::MiddleWidth(c.cw), c.midW) << c.cw;
        EXPECT_EQ(HWPUtility::MidlleHeight(c.ch), c.midH) << c.ch;
        EXPECT_FLOAT_EQ(HWPUtility::GetScreenSlope(c.cw, c.ch), c.slope) << c.cw << "x" << c.ch;
    }
    // The short forms read the camera: 540x960 here.
    EXPECT_EQ(HWPUtility::MiddleWidth(), 270);
    EXPECT_EQ(HWPUtility::MidlleHeight(), 480);
    EXPECT_FLOAT_EQ(HWPUtility::GetScreenSlope(), 960.0f / 540);
    EXPECT_EQ(HWPUtility::HalfSize(30), 15);
    // Unlike the screen middles, half a marker size keeps its fraction and its sign.
    EXPECT_EQ(HWPUtility::HalfSize(-7), -3.5f);
    // On an odd screen the edge point sits on the whole-pixel middle row.
    const Vector2 p = HWPUtility::GetPivot(1000, 480.5f, 30, 541, 961);
    // The right edge is 541 - 15 = 526. The aim row 480.5 is the exact half of 961, yet the result
    // is the halved-down 480.
    EXPECT_FLOAT_EQ(p.x, 526);
    EXPECT_FLOAT_EQ(p.y, 480);
}

// On each axis the length of the nudge is the distance from v to the centre, capped at 50, and it
// turns negative once v plus size lies past the centre. For x 230 and size 30, 260 is short of
// 270, so the nudge is +40; for y 470, 500 is past 480, so it is -10.
TEST_F(MarkerGeometry, MargeNudgesTowardTheCentreAtMostFifty) {
    struct Case {
        Vector2 v;
        float size;
        Vector2 marge;
    } cases[] = {
        {{100, 100}, 30, {50, 50}},       // far before the centre: capped
        {{230, 470}, 30, {40, -10}},      // y reaches past the centre row: negative
        {{240, 450}, 30, {30, 30}},       // reaching the centre exactly is not past it
        {{250, 460}, 30, {-20, -20}},     // before the centre, but its size crosses it
        {{300, 500}, 0, {-30, -20}},      // beyond the centre
        {{500, 900}, 30, {-50, -50}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HWPUtility::Marge(c.v, c.size, 540, 960), c.marge) << ToString(c.v) << " size " << c.size;
        // The short form takes the screen size from the camera, which SetUp made 540x960, so both
        // forms must agree exactly.
        EXPECT_EQ(HWPUtility::Marge(c.v, c.size), c.marge) << "the camera's own size";
    }
}

// Angles are in degrees, 0 to the right and growing clockwise on screen because y points down. The
// point (170, 580) is 100 left of and 100 below the centre, hence 135. Straight left is +180, and
// the comparison does not wrap, so -180 would fail.
TEST_F(MarkerGeometry, ArrowAngleIsMeasuredFromTheCentreWithYDown) {
    struct Case {
        float x, y, angle;
    } cases[] = {
        {1000, 480, 0}, {370, 580, 45}, {270, 1000, 90}, {170, 580, 135}, {-100, 480, 180}, {270, -1000, -90},
    };
    for (const Case& c : cases) EXPECT_NEAR(HWPUtility::ArrowAngle(c.x, c.y, 540, 960), c.angle, 1e-3f) << c.x << "," << c.y;
}

TEST_F(MarkerGeometry, OffScreenTargetsPinToTheEdgeTowardThem) {
    // The order matters: the values index edgeAt and facing below, and the test c.edge <= Right
    // picks x for the two side edges and y for the other two.
    enum Edge { Left, Right, Top, Bottom };
    struct Case {
        Vector3 world;
        Edge edge;
    } cases[] = {
        {{30, 0, 5}, Right}, {{-30, 0, 5}, Left}, {{0, 30, 5}, Top}, {{0, -30, 5}, Bottom},
        {{-10, 0, -20}, Left},  // behind and to the left: still the left edge
        {{10, 2, -20}, Right},
    };
    for (const Case& c : cases) {
        // Guards the table: a target that is in view would make the edge checks below meaningless.
        ASSERT_FALSE(HWPUtility::isOnScreen(cam->WorldToViewportPoint(c.world), c.world, *cam)) << ToString(c.world);
        // One aim point feeds both the edge position and the arrow angle, so the two cannot
        // disagree about the direction. A plain perspective projection mirrors points behind the
        // camera; the rows with z -20 check that such targets still end up on their true side.
        const Vector2 aim = HWPUtility::OffScreenPoint(*cam, c.world);
        const Vector2 p = HWPUtility::GetPivot(aim.x, aim.y, 30, 540, 960);
        const float angle = HWPUtility::ArrowAngle(aim.x, aim.y, 540, 960);
        // Edge coordinate and arrow direction (degrees, y down) of each edge.
        const float edgeAt[] = {15, 525, 15, 945};
        const float facing[] = {180, 0, -90, 90};
        EXPECT_NEAR(c.edge <= Right ? p.x : p.y, edgeAt[c.edge], 1e-3f) << ToString(c.world);
        // The 30 degree tolerance leaves room for targets that are not level with the camera, such
        // as {10, 2, -20}. It does not wrap around, so a left target must come out near +180
        // rather than -180.
        EXPECT_NEAR(angle, facing[c.edge], 30) << ToString(c.world);
        // The check above covers the pinned coordinate; this one also keeps the free coordinate
        // within half an arrow of the screen border.
        EXPECT_TRUE(p.x >= 15 - 1e-3f && p.x <= 525 + 1e-3f && p.y >= 15 - 1e-3f && p.y <= 945 + 1e-3f);
    }
}

// Rounding comes before grouping, so 999.6 becomes 1000 and gains its comma. The 12.5 row pins
// halves going up, where rounding half to even would give 12.
TEST(MarkerText, DistanceInWholeMetresWithGroups) {
    struct Case {
        float dist;
        const char* text;
    } cases[] = {{0, "0m"}, {12.4f, "12m"}, {12.5f, "13m"}, {999.6f, "1,000m"}, {1234567, "1,234,567m"}};
    for (const Case& c : cases) EXPECT_EQ(HWPUtility::Meters(c.dist), c.text) << c.dist;

    // An empty name also drops the line break, so the distance does not start with a blank line.
    EXPECT_EQ(HWPUtility::DistanceText("", 12, false), "<color=white>[12m]</color>");
    EXPECT_EQ(HWPUtility::DistanceText("ANN", 12, false), "ANN\n<color=white>[12m]</color>");
    // The flag adds one space after the line break, in front of the colour tag.
    EXPECT_EQ(HWPUtility::DistanceText("ANN", 12, true), "ANN\n <color=white>[12m]</color>");
}

TEST(MarkerSize, RulesAndTheCap) {
    struct Case {
        HWPType type;
        float dist, r;
    } cases[] = {
        {HWPType::Decreasing, 10, 2.26f}, {HWPType::Increasing, 10, 1.54f},
        {HWPType::Decreasing, 80, 3.7f},  // beyond the largest size the rule uses 50
        {HWPType::None, 10, 50},
    };
    // The first three rows fit 1.9 plus or minus 0.036 per unit of distance: at 10 that is 1.9 +
    // 0.36 = 2.26 and 1.9 - 0.36 = 1.54. At 80 the distance is held at 50, so the result is 1.9 +
    // 1.8 = 3.7.
    for (const Case& c : cases)
        EXPECT_NEAR(HWPUtility::SizeFactor(c.type, c.dist, 50, 50), c.r, 1e-4f) << static_cast<int>(c.type);
    // The side is factor times icon size up to the cap: 2.26 * 16 = 36.16 fits under 50, while
    // 2.26 * 32 = 72.32 is cut to 50.
    EXPECT_NEAR(HWPUtility::IconSide(2.26f, 16, 50), 36.16f, 1e-3f);
    EXPECT_EQ(HWPUtility::IconSide(2.26f, 32, 50), 50);
}

TEST(MarkerLabels, ALabelOverAnotherMovesUpClearOfIt) {
    using engine::Rect;
    // The second label ends at y 98, 2 pixels above the first. A label pushed off the first lands
    // at 100 - 40 - 2 = 58, right on the second, and must move again to 58 - 40 - 2 = 16. One pass
    // that does not check the new place would stop too early.
    const std::vector<Rect> placed = {{100, 100, 80, 40}, {100, 58, 80, 40}};
    struct Case {
        Rect label;
        float y;  // where it ends up
    } cases[] = {
        {{300, 100, 80, 40}, 100},  // beside them: stays
        {{180, 100, 80, 40}, 100},  // touching an edge is not overlapping
        {{150, 110, 80, 40}, 16},   // over the first, then the one above it: above both
        {{150, 80, 80, 40}, 16},
    };
    for (const Case& c : cases) {
        const Rect r = HWPUtility::ClearOf(c.label, placed);
        EXPECT_FLOAT_EQ(r.y, c.y) << c.label.x << "," << c.label.y;
        // Labels give way only vertically, so a name stays in the column of its marker.
        EXPECT_EQ(r.x, c.label.x);
        for (const Rect& p : placed) EXPECT_FALSE(r.Overlaps(p));
    }
    EXPECT_EQ(HWPUtility::ClearOf({1, 2, 3, 4}, {}).y, 2);
}

TEST(MarkerLabels, AnEdgeNameMovesTheShortestWayOffTheWheelTray) {
    using engine::Rect;
    // The tray covers x 50 to 490 and y 740 to 920, and a moved label keeps 8 pixels away from it.
    // In the second row, up gives 740 - 60 - 8 = 672; left, right and down would all leave the
    // 540x960 screen. In the last row, left gives 50 - 40 - 8 = 2, a move of 58 against 108 for
    // going up.
    const Rect tray{50, 740, 440, 180};  // a portrait tray, GUI y down
    struct Case {
        Rect label;
        Rect want;
    } cases[] = {
        {{100, 500, 120, 60}, {100, 500, 120, 60}},  // clear of it: stays
        {{100, 760, 120, 60}, {100, 672, 120, 60}},  // over its top: just above it
        {{10, 880, 60, 40}, {10, 692, 60, 40}},      // below would leave the screen: above
        {{60, 800, 40, 40}, {2, 800, 40, 40}},       // just inside its left edge: to the left
    };
    for (const Case& c : cases) EXPECT_EQ(HWPUtility::OutOf(c.label, tray, 540, 960), c.want) << c.label.y;
    // No way off it fits on the screen: left as it is.
    EXPECT_EQ(HWPUtility::OutOf({10, 10, 50, 50}, {0, 0, 540, 960}, 540, 960), (Rect{10, 10, 50, 50}));
}

// While tip is set the alpha falls, otherwise it rises, by half the time passed: 0.1 gives 0.05.
// At an end the flag flips before the step, so alpha 1 with tip clear goes straight to 0.95 and
// does not overshoot 1.
TEST(MarkerPulse, TurnsAtTheEnds) {
    struct Case {
        float alpha;
        bool tip;
        float after;
        bool tipAfter;
    } cases[] = {{1, false, 0.95f, true}, {0, true, 0.05f, false}, {0.5f, true, 0.45f, true}, {0.5f, false, 0.55f, false}};
    for (const Case& c : cases) {
        HWPInfo info;
        info.color.a = c.alpha;
        info.tip = c.tip;
        HWPUtility::Pulse(info, 0.1f);
        EXPECT_NEAR(info.color.a, c.after, 1e-5f) << c.alpha;
        EXPECT_EQ(info.tip, c.tipAfter) << c.alpha;
    }
}

// A look-at helper at the origin facing +z, and boxes to look at.
class MarkerRay : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject::Create("HWPManager").AddComponent<HWPManager>();
        ray = &engine::GameObject::Create("Eye").AddComponent<HWPRayHelper>();
    }
    // The boxes are set apart along z so that it is clear which one the ray meets first.
    engine::GameObject& Box(const char* name, const Vector3& at) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
        return go;
    }
    HWP& Marked(const char* name, const Vector3& at, bool dynamic) {
        HWP& hwp = Box(name, at).AddComponent<HWP>();
        // Set before any frame runs, because a dynamic marker hides itself in its first frame.
        hwp.info->ShowDynamically = dynamic;
        return hwp;
    }
    void Step() { driver.RunFrames(3); }  // past a physics step, so moved boxes are where rays see them
    engine::Engine engine;
    // The driver keeps a reference to the engine, so it has to be declared after it: members are
    // built in order and destroyed in reverse.
    engine::HeadlessDriver driver{engine};
    HWPRayHelper* ray = nullptr;
};

// The steps build on each other: each one adds or moves boxes and checks both the Hide flags and
// cacheHud, which remembers the marker the helper has shown.
TEST_F(MarkerRay, ShowsALookedAtMarkerAndHidesItWhenTheRayMeetsNothing) {
    HWP& far = Marked("Far", {0, 0, 60}, true);  // beyond DistanceCheck (50)
    Step();
    EXPECT_TRUE(far.info->Hide) << "too far to be looked at";
    EXPECT_FALSE(ray->cacheHud);

    HWP& near = Marked("Near", {0, 0, 10}, true);
    Step();
    EXPECT_FALSE(near.info->Hide);
    EXPECT_EQ(ray->cacheHud.Get(), &near);
    EXPECT_TRUE(far.info->Hide) << "only the first hit counts";

    // A box without a marker in front of it changes nothing.
    engine::GameObject& wall = Box("Wall", {0, 0, 5});
    Step();
    EXPECT_FALSE(near.info->Hide);
    EXPECT_EQ(ray->cacheHud.Get(), &near);

    // A marker that is always shown is looked at but not taken over.
    HWP& always = Marked("Always", {0, 0, 3}, false);
    Step();
    EXPECT_FALSE(always.info->Hide);
    EXPECT_EQ(ray->cacheHud.Get(), &near);

    // Nothing in the ray: the shown marker hides again and is let go.
    for (engine::GameObject* go : {&wall, &always.GetGameObject(), &near.GetGameObject()})
        go->GetTransform().SetPosition({20, 0, 10});
    // Far still stands on the ray at z 60, but that is beyond the checked distance, so once the
    // other three have moved aside the ray meets nothing.
    Step();
    EXPECT_TRUE(near.info->Hide);
    EXPECT_FALSE(ray->cacheHud);
    EXPECT_FALSE(always.info->Hide) << "hiding is only for the marker it showed";
}

// The draw pass over racers' markers; a marker that pulsed was drawn.
class MarkerPass : public GameFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        engine::GameObject& camGo = engine::GameObject::Create("Cam");
        camGo.SetTag("MainCamera");
        camGo.AddComponent<engine::Camera>();
        manager = &engine::GameObject::Create("HWPManager").AddComponent<HWPManager>();
        // The camera doubles as the local player, so both sit at the origin and a racer at z 150
        // is 150 away from either.
        manager->LocalPlayer = engine::Ref<engine::Transform>(&camGo.GetTransform());
        A::GC()->followType = FollowType::HudPointer;
        driver.RunFrames(1);  // the game controller starts in Starting
        // Has to come after the frame above, since the controller's start would put the state back
        // to Starting.
        GameController::State = GameState::Playing;
    }
    // The marker joins the manager's list in the next frame, so callers run one before they look
    // at Huds or at drawing. The returned reference belongs to the racer's game object and must
    // not be used once that is destroyed.
    HWP& Racer(const Vector3& at) {
        engine::GameObject& go = engine::GameObject::Create("Racer");
        go.GetTransform().SetPosition(at);
        Character& c = go.AddComponent<Character>();
        HWP& hwp = go.AddComponent<HWP>();
        hwp.info->character = engine::Ref<Character>(&c);
        hwp.info->arrow.ArrowIcon = std::make_shared<engine::Texture2D>(4, 4);
        return hwp;
    }
    // Works as a sign of drawing only from an alpha of exactly 1: one pulse from there lowers it
    // whichever way tip stands. Over several frames, compare with the previous alpha instead.
    static bool Pulsed(const HWP& hwp) { return hwp.info->color.a != 1; }
    HWPManager* manager = nullptr;
};

TEST_F(MarkerPass, StylesDistancesAndLiveness) {
    struct Case {
        const char* name;
        FollowType style;
        Vector3 at;
        bool live = true, hide = false;
        float hideLarge = 0;
        bool drawn;
    } cases[] = {
        {"in view", FollowType::HudPointer, {0, 0, 20}, true, false, 0, true},
        {"behind, pointer", FollowType::HudPointer, {5, 0, -20}, true, false, 0, true},
        {"behind, pointer without text", FollowType::HudPointerOff, {5, 0, -20}, true, false, 0, true},
        {"behind, hud only", FollowType::Hud, {5, 0, -20}, true, false, 0, false},
        {"in view, follow pointer", FollowType::FollowPointer, {0, 0, 20}, true, false, 0, false},
        {"not live, in view", FollowType::HudPointer, {0, 0, 20}, false, false, 0, false},
        {"not live, behind", FollowType::HudPointer, {5, 0, -20}, false, false, 0, false},
        {"hidden", FollowType::HudPointer, {0, 0, 20}, true, true, 0, false},
        {"too far", FollowType::HudPointer, {0, 0, 150}, true, false, 100, false},
        {"far, no limit", FollowType::HudPointer, {0, 0, 150}, true, false, 0, true},
        {"no style", FollowType::None, {0, 0, 20}, true, false, 0, false},
    };
    GameController::State = GameState::Pause;
    {
        HWP& paused = Racer({0, 0, 20});
        // One frame registers the marker and the second would draw it, so an unchanged alpha is
        // due to the pause and not to a late registration.
        driver.RunFrames(2);
        EXPECT_FALSE(Pulsed(paused)) << "nothing over the pause panel";
        engine::Object::Destroy(&paused.GetGameObject());
    }
    GameController::State = GameState::Playing;
    for (const Case& c : cases) {
        A::GC()->followType = c.style;
        HWP& hwp = Racer(c.at);
        driver.RunFrames(1);  // registers
        // The registering frame may already have pulsed the marker, so alpha goes back to 1 and
        // the flags are set before the single frame that is judged.
        hwp.info->color.a = 1;
        hwp.info->character->data->isLive = c.live;
        hwp.info->Hide = c.hide;
        // Zero means no limit: the racer at 150 is drawn with 0 and left out with 100.
        hwp.info->HideOnLargeDistance = c.hideLarge;
        driver.RunFrames(1);
        EXPECT_EQ(Pulsed(hwp), c.drawn) << c.name;
        engine::Object::Destroy(&hwp.GetGameObject());
        // Lets the destruction take effect, so the next case starts without this racer.
        driver.RunFrames(1);
    }
    A::GC()->followType = FollowType::HudPointer;  // no pass runs without a style
    driver.RunFrames(1);
    EXPECT_TRUE(manager->Huds.empty()) << "markers of destroyed racers are dropped";
}

TEST_F(MarkerPass, ARacerOffScreenShowsItsNameOnceAtTheEdge) {
    // The camera looks along +z; at z 20 the right edge of the view is near x 6.5.
    struct Case {
        const char* name;
        FollowType style;
        Vector3 at;
        bool onScreen, offScreen;
    } cases[] = {
        {"in view", FollowType::HudPointer, {0, 0, 20}, true, false},
        {"just past the right edge", FollowType::HudPointer, {8, 0, 20}, false, true},
        {"just past the edge, pointer without text", FollowType::HudPointerOff, {8, 0, 20}, false, true},
        {"just past the edge, hud only", FollowType::Hud, {8, 0, 20}, true, false},
        {"just behind the camera", FollowType::HudPointer, {2, 0, -1}, false, true},
        {"in view, follow pointer", FollowType::FollowPointer, {0, 0, 20}, false, false},
        {"past the edge, follow pointer", FollowType::FollowPointer, {8, 0, 20}, false, true},
        {"past the edge, follow", FollowType::Follow, {8, 0, 20}, false, false},
    };
    for (const Case& c : cases) {
        A::GC()->followType = c.style;
        HWP& hwp = Racer(c.at);
        driver.RunFrames(1);  // registers
        // Asks for the decision directly instead of watching alpha, which cannot tell the label at
        // the target from the one at the edge. At z 20, x 8 is past the edge near 6.5: pointer
        // styles switch to the edge part, Hud has none and keeps its label at the target, and
        // Follow shows neither.
        const HWPManager::Parts parts = manager->PartsOf(*hwp.info);
        EXPECT_EQ(parts.onScreen, c.onScreen) << c.name;
        EXPECT_EQ(parts.offScreen, c.offScreen) << c.name;
        engine::Object::Destroy(&hwp.GetGameObject());
        driver.RunFrames(1);
    }
}

TEST_F(MarkerPass, GoneTargetIsDroppedWithoutSkippingTheNext) {
    HWP& first = Racer({-1, 0, 20});
    HWP& second = Racer({1, 0, 20});
    driver.RunFrames(1);
    ASSERT_EQ(manager->Huds.size(), 2u);
    engine::Object::Destroy(&first.GetGameObject());
    // Removing an entry while walking the list by index can step over the one that slides into its
    // place. That would cost the second marker a pulse in the frame of the removal, so every frame
    // is checked, not just the end result.
    for (int frame = 0; frame < 3; ++frame) {
        const float before = second.info->color.a;
        driver.RunFrames(1);
        EXPECT_NE(second.info->color.a, before) << "the marker after a dropped one is still drawn, frame " << frame;
    }
    ASSERT_EQ(manager->Huds.size(), 1u);
    // Same object, not an equal copy: the list refers to the info the marker itself holds.
    EXPECT_EQ(manager->Huds[0], second.info);
}

TEST_F(MarkerPass, ShowHideAndScaling) {
    HWP& hwp = Racer({0, 0, 20});
    hwp.info->ShowDynamically = true;
    driver.RunFrames(1);
    EXPECT_TRUE(hwp.info->Hide) << "shown only when looked at";
    hwp.Show();
    EXPECT_FALSE(hwp.info->Hide);
    hwp.Hide();
    EXPECT_TRUE(hwp.info->Hide);

    const engine::Rect r{10, 20, 30, 40};
    EXPECT_EQ(HWPUtility::ScalerRect(r).width, 30) << "unchanged while the reference follows the screen";
    // With AutoScale on, the reference follows the screen and scaling has no effect, so it is
    // switched off before setting a reference. A 270x480 reference on a 540x960 screen doubles
    // everything: x 10 becomes 20 and height 40 becomes 80.
    manager->AutoScale = false;
    manager->m_ReferenceResolution = {270, 480};
    const engine::Rect s = HWPUtility::ScalerRect(r);
    EXPECT_NEAR(s.x, 20, 1e-4f);
    EXPECT_NEAR(s.height, 80, 1e-4f);
}

TEST_F(MarkerPass, TheRivalCarriesTheRacesOnlyMarker) {
    StartMain();
    // Asks for the manager of the started race instead of using the pointer kept from SetUp.
    HWPManager* m = HWPManager::instance();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Huds.size(), 1u);  // the player's own car carries "YOU" and no marker
    for (auto& c : A::Characters()) {
        if (c->data && c->data->isPlayer) {
            EXPECT_FALSE(c->hwp);
            continue;
        }
        ASSERT_TRUE(c->hwp) << c->go().Name();
        EXPECT_GT(c->hwp->info->HideOnCloseDistance, 0) << "shown from afar, where the name label is unreadable";
        EXPECT_EQ(c->hwp->info->character.Get(), c.Get());
        const engine::Color col = c->hwp->info->color;  // alpha pulses
        // Alpha is replaced by 1 on the marker's side, so the comparison does not depend on where
        // the pulse stands.
        EXPECT_EQ(engine::Color(col.r, col.g, col.b, 1), c->data->col);
        // The arrow is 6 percent of the screen width, 32.4 pixels at 540.
        EXPECT_NEAR(c->hwp->info->arrow.size, 540 * 0.06f, 1e-3f);
    }
    // Removing the names keeps the markers in place but empties their text and shrinks the arrow
    // to 0, so neither part has anything left to show.
    LeaderBoardData::RemoveNames();
    for (auto& c : A::Characters()) {
        if (!c->hwp) continue;
        EXPECT_TRUE(c->hwp->info->text.empty());
        EXPECT_EQ(c->hwp->info->arrow.size, 0);
    }
}

}  // namespace
