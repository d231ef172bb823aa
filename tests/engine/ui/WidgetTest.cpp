// Toggle, slider and dropdown driven by the pointer.
#include <gtest/gtest.h>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

namespace uitest {
namespace {

using Widgets = UiScene;

// Builds widgets on the test canvas, drives them with taps and drags, and compares their state
// with what the listeners heard. At this screen size a canvas unit is one pixel, so an element's
// position added to the screen centre gives the point to press. Pointer input needs frames to run
// before its result can be checked, whereas setters called from the test show their effect at
// once.
TEST_F(Widgets, ToggleFlipsOnClickAndGroupKeepsOneOn) {
    ToggleGroup& group = canvas_->GetGameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // Centres at -300, 0 and 300 with a width of 200 leave gaps of 100, so a tap at the screen
        // centre can only hit the middle one.
        RectTransform& rt = Element("Toggle" + std::to_string(i), {-300.0f + 300.0f * i, 0}, {200, 200});
        rt.GetGameObject().AddComponent<Image>();
        RectTransform& mark = Element("Check", {0, 0}, {100, 100}, &rt);
        Toggle& t = rt.GetGameObject().AddComponent<Toggle>();
        t.SetGraphic(&mark.GetGameObject().AddComponent<Image>());
        t.SetGroup(&group);
        toggles.push_back(&t);
    }
    std::vector<bool> seen;
    toggles[1]->onValueChanged.AddListener([&seen](bool on) { seen.push_back(on); });
    toggles[0]->SetIsOn(true);
    ScriptedInput::Tap(ScreenCentre());  // the middle toggle
    Frames(3);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    // Switching the first toggle on did not call the middle one's listener; the tap did, once.
    EXPECT_EQ(seen, std::vector<bool>{true});
    // The check mark is shown and hidden through its alpha.
    EXPECT_EQ(toggles[1]->GetGraphic()->Tint().a, 1);
    EXPECT_EQ(toggles[0]->GetGraphic()->Tint().a, 0);
    ScriptedInput::Tap(ScreenCentre());
    Frames(3);
    EXPECT_TRUE(toggles[1]->IsOn()) << "the group does not allow all off";
    group.allowSwitchOff = true;
    ScriptedInput::Tap(ScreenCentre());
    Frames(3);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(Widgets, SliderFollowsPressAndDragWithinItsRange) {
    RectTransform& rt = Element("Volume", {0, 0}, {800, 60});
    rt.GetGameObject().AddComponent<Image>();
    RectTransform& fill = Element("Fill", {0, 0}, {0, 0}, &rt);
    fill.GetGameObject().AddComponent<Image>();
    Slider& slider = rt.GetGameObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    slider.SetRange(0, 10);
    std::vector<float> values;
    slider.onValueChanged.AddListener([&values](float v) { values.push_back(v); });

    const Vector2 c = ScreenCentre();
    // The slider runs from -400 to 400 around the centre, so -200 is 200 / 800 = 0.25 of the way,
    // or 2.5 in a range of 10.
    ScriptedInput::Press(c + Vector2{-200, 0});  // a quarter along
    Frames(2);
    EXPECT_NEAR(slider.Value(), 2.5f, 1e-4f);
    InputFeed::PointerMove(c + Vector2{1000, 0});  // dragged past the end
    Frames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    ScriptedInput::Release(c + Vector2{1000, 0});
    Frames(2);
    // One call for the press and one for the drag; releasing at the same point adds none.
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(fill.AnchorMax(), (Vector2{1, 1}));

    slider.SetWholeNumbers(true);
    // With whole numbers on, 3.6 rounds to 4, and the fill covers 4 / 10 of 800, which is 320.
    slider.SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider.Value(), 4);
    EXPECT_NEAR(fill.Rect().width, 800 * 0.4f, 1e-3f);
    // NaN is ignored and the last good value stays.
    slider.SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.Value(), 4);
}

TEST_F(Widgets, DropdownOpensAListAndSelectsTheClickedOption) {
    RectTransform& rt = Element("Quality", {0, 400}, {400, 100});
    rt.GetGameObject().AddComponent<Image>();
    RectTransform& label = Element("Label", {0, 0}, {380, 100}, &rt);
    Text& caption = label.GetGameObject().AddComponent<Text>();
    // The caption covers most of the box, so it is taken out of hit testing to leave the pointer
    // to the box itself.
    caption.SetRaycastTarget(false);
    Dropdown& dropdown = rt.GetGameObject().AddComponent<Dropdown>();
    dropdown.SetCaptionText(&caption);
    dropdown.AddOptions({"Low", "Medium", "High"});
    // Not a valid index, so a listener that was not called would show.
    int chosen = -1;
    dropdown.onValueChanged.AddListener([&chosen](int v) { chosen = v; });
    EXPECT_EQ(caption.GetText(), "Low");

    const Vector2 box = ScreenCentre() + Vector2{0, 400};
    ScriptedInput::Tap(box);
    Frames(3);
    ASSERT_TRUE(dropdown.IsExpanded());
    ScriptedInput::Tap(box + Vector2{0, -100 * 2.5f});  // centre of the third row below the box
    Frames(3);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(caption.GetText(), "High");

    ScriptedInput::Tap(box);
    Frames(3);
    ScriptedInput::Tap({5, 5});  // outside the list: closes, keeps the value
    Frames(3);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    // Past the last index, 2; the value must remain a valid option.
    dropdown.SetValue(99);
    EXPECT_EQ(dropdown.Value(), 2);
}

TEST_F(Widgets, OpenListFollowsOptionsChangedUnderIt) {
    RectTransform& rt = Element("Quality", {0, 400}, {400, 100});
    rt.GetGameObject().AddComponent<Image>();
    Dropdown& dropdown = rt.GetGameObject().AddComponent<Dropdown>();
    dropdown.AddOptions({"Low", "Medium", "High"});
    const Vector2 box = ScreenCentre() + Vector2{0, 400};
    // Rows are 100 apart, which puts row 0 at -100, row 1 at -200 and row 2 at -300 from the box
    // centre.
    auto row = [&box](int i) { return box + Vector2{0, -100.0f - 100.0f * i}; };  // row centres below the box
    ScriptedInput::Tap(box);
    Frames(3);
    ASSERT_TRUE(dropdown.IsExpanded());

    // Checked without running a frame, so the open list has to be rebuilt within the call.
    dropdown.SetOptions({{"Off", nullptr}, {"On", nullptr}});
    EXPECT_TRUE(dropdown.IsExpanded()) << "rebuilt, not closed";
    // Two rows end at -250, so a tap at -300 counts as outside: it closes the list and selects
    // nothing.
    ScriptedInput::Tap(row(2));  // where "High" was: nothing there now
    Frames(3);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 0);

    ScriptedInput::Tap(box);
    Frames(3);
    ScriptedInput::Tap(row(1));
    Frames(3);
    EXPECT_EQ(dropdown.Value(), 1);

    // No options left: the list closes and will not open empty.
    ScriptedInput::Tap(box);
    Frames(3);
    // Clearing also takes the value back from 1 to 0, checked below.
    dropdown.ClearOptions();
    EXPECT_FALSE(dropdown.IsExpanded());
    ScriptedInput::Tap(box);
    Frames(3);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 0);
}

}  // namespace
}  // namespace uitest
