// Headless frames skip UI work nobody sees: no 2D lists without a renderer,
// no raycasts while the pointer rests.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/gui/GUI.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

class LabelOnGui : public Behaviour {
public:
    void OnGUI() override { GUI::DrawRect({10, 10, 50, 50}, Color::red); }
};

TEST(HeadlessUiCost, WithoutARendererNoOverlayListIsBuilt) {
    Engine engine;
    HeadlessDriver driver(engine);
    GameObject& go = GameObject::CreateWith<RectTransform>("Canvas");
    go.AddComponent<Canvas>();
    GameObject& img = GameObject::CreateWith<RectTransform>("Image", &go.GetTransform());
    img.AddComponent<Image>();
    go.AddComponent<LabelOnGui>();
    driver.RunFrames(2);
    EXPECT_TRUE(Overlay2D::Canvas().Empty());
    EXPECT_TRUE(Overlay2D::Gui().Empty());

    // The same scene under a renderer fills both.
    NullRenderSystem& render = engine.AddSystem<NullRenderSystem>();
    driver.RunFrames(1);
    EXPECT_FALSE(Overlay2D::Canvas().Empty());
    EXPECT_FALSE(Overlay2D::Gui().Empty());
    EXPECT_EQ(render.LastPacket().canvas, &Overlay2D::Canvas());
}

class RaycastGate : public UiScene {};

TEST_F(RaycastGate, RaycastsOnlyWhenThePointerMovesOrPresses) {
    RectTransform& rt = Element("Play", {0, 0}, {400, 200});
    rt.GetGameObject().AddComponent<Image>();
    int clicks = 0;
    rt.GetGameObject().AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    Frames(1);
    EventSystem* es = EventSystem::Current();
    ASSERT_NE(es, nullptr);
    const uint64_t idle = es->RaycastCount();
    Frames(10);
    EXPECT_EQ(es->RaycastCount(), idle);  // a resting pointer costs nothing

    ScriptedInput::Tap(ScreenCentre(), 2);
    Frames(5);
    EXPECT_EQ(clicks, 1);  // press, hold and release were all seen
    const uint64_t afterTap = es->RaycastCount();
    EXPECT_GT(afterTap, idle);
    Frames(10);
    EXPECT_EQ(es->RaycastCount(), afterTap);

    InputFeed::PointerMove(ScreenCentre() + Vector2{5, 5});
    Frames(1);
    EXPECT_GT(es->RaycastCount(), afterTap);
}

}  // namespace
