// Pointer events through the event system: clicks, presses that leave,
// interactable, overlapping targets, hooks for other components.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

namespace uitest {
namespace {

// Records the press and release hooks a game component gets.
class PressRecorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    int downs = 0, ups = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerUp(PointerEventData&) override { ++ups; }
};

class ButtonEvents : public UiScene {
protected:
    // The listener holds a reference to the caller's counter, so that int must outlive every
    // click. The Image is what the pointer hits; a Button without a graphic would give the raycast
    // nothing to find.
    Button& MakeButton(const std::string& name, Vector2 position, int& clicks) {
        RectTransform& rt = Element(name, position, {400, 200});
        rt.GetGameObject().AddComponent<Image>();
        Button& b = rt.GetGameObject().AddComponent<Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(ButtonEvents, TapOnButtonClicksOnceAndHooksSeePressAndRelease) {
    int clicks = 0;
    Button& b = MakeButton("Play", {0, 0}, clicks);
    auto& hooks = b.GetGameObject().AddComponent<PressRecorder>();
    ScriptedInput::Tap(ScreenCentre(), 2);
    Frames(5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hooks.downs, 1);
    EXPECT_EQ(hooks.ups, 1);
}

TEST_F(ButtonEvents, PressThatLeavesTheButtonIsNoClickButStillReleases) {
    int clicks = 0;
    Button& b = MakeButton("Play", {0, 0}, clicks);
    auto& hooks = b.GetGameObject().AddComponent<PressRecorder>();
    ScriptedInput::Press(ScreenCentre());
    // The press needs frames of its own, so that the button has taken it before the pointer is
    // somewhere else.
    Frames(2);
    ScriptedInput::Release(ScreenCentre() + Vector2{400, 0});  // 400 px right: past the 400 px wide button
    Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(hooks.ups, 1) << "the release goes to what took the press";
}

TEST_F(ButtonEvents, NonInteractableButtonIgnoresClicksAndTintsDisabled) {
    int clicks = 0;
    Button& b = MakeButton("Play", {0, 0}, clicks);
    b.SetInteractable(false);
    ScriptedInput::Tap(ScreenCentre());
    Frames(4);
    EXPECT_EQ(clicks, 0);
    // The tint sits on the button's target graphic, apart from the image's own colour, and shows
    // the disabled state once frames have run.
    EXPECT_EQ(b.TargetGraphic()->Tint(), b.Colors().disabledColor);
    // Enabling the same button again must bring clicks back, so nothing from the ignored tap may
    // linger.
    b.SetInteractable(true);
    ScriptedInput::Tap(ScreenCentre());
    Frames(4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonEvents, TopmostOfOverlappingButtonsGetsTheClick) {
    int below = 0, above = 0;
    // Measured from the centre, this button spans x -200 to 200 and the next one -100 to 300. They
    // share -100 to 200, and the tap at 25 falls in that strip.
    MakeButton("Below", {0, 0}, below);
    MakeButton("Above", {100, 0}, above);  // later sibling: drawn on top
    ScriptedInput::Tap(ScreenCentre() + Vector2{25, 0});  // inside both
    Frames(4);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // A canvas with a higher sorting order is above the whole first canvas.
    GameObject& top = GameObject::CreateWith<RectTransform>("Top canvas");
    top.AddComponent<Canvas>().sortingOrder = 5;
    top.AddComponent<CanvasScaler>();
    int onTop = 0;
    // The explicit parent puts Cover under the new canvas; without it the element would join the
    // first one, and sibling order would decide instead of sorting order.
    RectTransform& rt = Element("Cover", {0, 0}, {400, 200}, &top.GetTransform());
    rt.GetGameObject().AddComponent<Image>();
    rt.GetGameObject().AddComponent<Button>().onClick.AddListener([&onTop] { ++onTop; });
    ScriptedInput::Tap(ScreenCentre() + Vector2{25, 0});
    Frames(4);
    EXPECT_EQ(onTop, 1);
    // Still 1 from the first tap: a click goes to one target and is not shared with what lies
    // below.
    EXPECT_EQ(above, 1);
}

TEST_F(ButtonEvents, ClickOnChildTextBubblesToButtonAndPlainImageBlocks) {
    int clicks = 0;
    Button& b = MakeButton("Play", {0, 0}, clicks);
    // The label's image is hit first but has no click handler, so the click climbs to its parent,
    // the button.
    RectTransform& label = Element("Label", {0, 0}, {100, 50}, &b.GetTransform());
    label.GetGameObject().AddComponent<Image>();
    ScriptedInput::Tap(ScreenCentre());
    Frames(4);
    EXPECT_EQ(clicks, 1);

    // Cover is a sibling of the button, not its child. Bubbling follows parents and not what is
    // drawn underneath, so the click ends here without reaching the button.
    RectTransform& cover = Element("Cover", {0, 0}, {1080, 1920});
    cover.GetGameObject().AddComponent<Image>();
    ScriptedInput::Tap(ScreenCentre());
    Frames(4);
    EXPECT_EQ(clicks, 1) << "an image above the button takes the pointer";
    cover.GetGameObject().GetComponent<Image>()->SetRaycastTarget(false);
    ScriptedInput::Tap(ScreenCentre());
    Frames(4);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonEvents, PointerOverGameObjectFollowsRaycastTargets) {
    int clicks = 0;
    MakeButton("Play", {0, 0}, clicks);
    // Hovering is enough for this query; no press is involved.
    InputFeed::PointerMove(ScreenCentre());
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // A corner point: the button covers only x 340 to 740 and y 860 to 1060.
    InputFeed::PointerMove({5, 5});
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(ButtonEvents, ListenerThatDestroysItsButtonIsSafe) {
    int clicks = 0;
    Button& b = MakeButton("Play", {0, 0}, clicks);
    GameObject* go = &b.GetGameObject();
    // Destroy is called from inside onClick, while the tap is still being handled. The lambda
    // copies the pointer, so it does not depend on the local reference.
    b.onClick.AddListener([go] { Object::Destroy(go); });
    ScriptedInput::Tap(ScreenCentre(), 0);
    // Later frames run the event system with its last target gone, which must not crash or click
    // again.
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
