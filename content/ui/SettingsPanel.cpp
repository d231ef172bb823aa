#include "content/ui/SettingsPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/ui/UiKit.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameSettings.h"
#include "game/ui/ColorPicker.h"
#include "game/ui/UIButton.h"

namespace content::ui {

using namespace engine;

namespace {

// The pitch from one row to the next; Row makes the node 12 lower than its slot, which leaves a
// gap between neighbours.
constexpr float kRowHeight = 100;
constexpr float kFirstRow = -215;  // centre of the first row, from the card's top
// A row is 880 wide, so a 440 wide widget spans -20 to 420 and stays clear of the caption, which
// ends at -110.
constexpr float kWidgetX = 200;    // widget centre, from the card's centre
constexpr float kPickerHeight = 300;

// Rows down the card, each under the one before; a taller row (the colour
// picker's) takes more room.
struct Rows {
    Transform& card;
    int next = 0;
    float top = kFirstRow + kRowHeight / 2;  // the next row's top edge, from the card's top
};

// A row's caption at the left of the card; `height` for a taller row.
Transform& Row(Rows& rows, const std::string& caption, float height = kRowHeight) {
    const float y = rows.top - height / 2;
    rows.top -= height;
    GameObject& r = Node("Row" + std::to_string(rows.next++), rows.card, {0.5f, 1}, {0, y}, {880, height - 12});
    Label("Caption", r.GetTransform(), {0, height > kRowHeight ? 1.0f : 0.5f},
          {170, height > kRowHeight ? -44.0f : 0.0f}, {320, 88}, caption, 44, pal::kWhite);
    return r.GetTransform();
}

InputField& Field(Transform& row, InputField::ContentType type) {
    GameObject& field = Node("InputField", row, {0.5f, 0.5f}, {kWidgetX, 0}, {440, 84});
    Panel(field, Color(1, 1, 1, 0.95f), 24);
    InputField& input = field.AddComponent<InputField>();
    Text& typed = Label("Text", field.GetTransform(), {0.5f, 0.5f}, {0, 0}, {400, 80}, "", 46, pal::kInk);
    input.SetTextComponent(&typed);
    input.SetContentType(type);
    // The limit holds for every content type, so numbers are capped at 24 characters too.
    input.SetCharacterLimit(24);
    return input;
}

Toggle& Switch(Transform& row) {
    GameObject& box = Node("Toggle", row, {0.5f, 0.5f}, {kWidgetX, 0}, {96, 84});
    Panel(box, Color(1, 1, 1, 0.95f), 24);
    Toggle& toggle = box.AddComponent<Toggle>();
    GameObject& mark = Node("Checkmark", box.GetTransform(), {0.5f, 0.5f}, {0, 0}, {60, 52});
    Image& tick = Panel(mark, pal::kGreen, 14);
    // The tick is a plain green block; as the Toggle's graphic it is shown and hidden by the
    // Toggle, not by this code.
    toggle.SetGraphic(&tick);
    return toggle;
}

Slider& Level(Transform& row) {
    GameObject& track = Node("Slider", row, {0.5f, 0.5f}, {kWidgetX, 0}, {440, 40});
    Panel(track, Color(1, 1, 1, 0.25f), 20);
    Slider& slider = track.AddComponent<Slider>();
    GameObject& area = Fill("Fill Area", track.GetTransform());
    GameObject& fill = Fill("Fill", area.GetTransform());
    // Fill and handle let the pointer through, so a press on them over the track reaches the
    // object that carries the Slider.
    Panel(fill, pal::kGreen, 20).SetRaycastTarget(false);
    GameObject& handle = Node("Handle", track.GetTransform(), {0, 0.5f}, {0, 0}, {70, 70});
    Disc(handle, pal::kWhite).SetRaycastTarget(false);
    slider.SetFillRect(&Rt(fill));
    slider.SetHandleRect(&Rt(handle));
    slider.SetRange(0, 1);
    return slider;
}

// A box showing the chosen option; a click opens the list of all of them.
Dropdown& Choice(Transform& row, const std::vector<std::string>& options) {
    GameObject& box = Node("Dropdown", row, {0.5f, 0.5f}, {kWidgetX, 0}, {440, 84});
    Panel(box, Color(1, 1, 1, 0.95f), 24);
    Dropdown& dropdown = box.AddComponent<Dropdown>();
    Text& shown = Label("Label", box.GetTransform(), {0.5f, 0.5f}, {-20, 0}, {380, 80}, "", 40, pal::kInk);
    // The arrow is a letter in a Label, which takes no clicks, so pressing it still hits the box
    // behind.
    Label("Arrow", box.GetTransform(), {1, 0.5f}, {-34, 0}, {50, 80}, "v", 40, pal::kGrey);
    dropdown.SetCaptionText(&shown);
    dropdown.AddOptions(options);
    dropdown.selectedItemColor = Color(0.78f, 0.88f, 1, 1);
    return dropdown;
}

// The colour picker: saturation/value square, hue bar beside it, alpha bar
// under it and the swatch of the picked colour; the picker paints the
// gradients itself.
ColorPicker& Picker(Transform& row) {
    GameObject& picker = Node("ColorPicker", row, {0.5f, 0.5f}, {kWidgetX, 0}, {440, kPickerHeight - 12});
    Transform& p = picker.GetTransform();
    auto area = [&](const char* name, Vector2 pos, Vector2 size) -> GameObject& {
        GameObject& go = Node(name, p, {0.5f, 0.5f}, pos, size);
        go.AddComponent<Image>();
        return go;
    };
    // A white knob with a dark core. The core is 10 smaller both ways and its radius 5 smaller,
    // which keeps an even white rim of 5: the {66, 20} hue knob has radius 10 around a {56, 10}
    // core of radius 5.
    auto knob = [](GameObject& area, Vector2 size) {
        GameObject& k = Node("Knob", area.GetTransform(), {0.5f, 0.5f}, {0, 0}, size);
        Panel(k, pal::kWhite, std::min(size.x, size.y) / 2).SetRaycastTarget(false);
        GameObject& dot = Node("Core", k.GetTransform(), {0.5f, 0.5f}, {0, 0}, size - Vector2(10, 10));
        Panel(dot, pal::kInk, std::min(size.x, size.y) / 2 - 5).SetRaycastTarget(false);
    };
    // Offsets are from the picker's centre: the square spans x -220 to 10, the hue bar 25 to 75.
    // Both reach from y -86 to 144, the picker's top edge, and the alpha bar starts 14 below them.
    knob(area("SaturationValue", {-105, 29}, {230, 230}), {34, 34});
    knob(area("Hue", {50, 29}, {50, 230}), {66, 20});
    // Same place and size as the Alpha bar and created before it, so it is the earlier sibling and
    // lies behind.
    GameObject& alphaBack = Node("AlphaBack", p, {0.5f, 0.5f}, {-70, -120}, {300, 40});
    Panel(alphaBack, pal::kGrey, 8).SetRaycastTarget(false);  // lets "transparent" read as such
    knob(area("Alpha", {-70, -120}, {300, 40}), {20, 56});
    GameObject& frame = Node("Result", p, {0.5f, 0.5f}, {165, 29}, {120, 120});
    Panel(frame, pal::kWhite, 16);
    Node("Result", frame.GetTransform(), {0.5f, 0.5f}, {0, 0}, {100, 100}).AddComponent<Image>();
    // Added last, when the areas, their knobs and the swatch already exist under the picker.
    return picker.AddComponent<ColorPicker>();
}

// Anchored to the card's bottom edge. No click handler is passed to CaptionButton; the UIButton
// added beside the Button tells the buttons apart by `type`. At 280 wide and 310 apart, the three
// leave gaps of 30.
void PanelButton(const std::string& name, Transform& card, float x, const std::string& caption, const Color& color,
                 UIButtonType type) {
    Button& b = CaptionButton(name, card, {0.5f, 0}, {x, 105}, {280, 130}, caption, color, 56);
    b.GetGameObject().AddComponent<UIButton>().type = type;
}

}  // namespace

void BuildSettingsPanel(Transform& canvasRoot) {
    GameObject& holder = Fill("GameSettings", canvasRoot);
    // Its first child is the panel, hidden until the settings button opens it.
    GameObject& panel = Fill("PanelSettings", holder.GetTransform());
    panel.AddComponent<Image>().SetColor(pal::kDim);
    GameObject& card = Node("Card", panel.GetTransform(), {0.5f, 0.5f}, {0, 0}, {960, 1800});
    Panel(card, pal::kPanel, 60);
    Transform& c = card.GetTransform();
    Label("Title", c, {0.5f, 1}, {0, -95}, {900, 120}, "SETTINGS", 96);

    GameSettings& gs = holder.AddComponent<GameSettings>();
    Rows rows{c};
    // A player's rows first: who they are, how their car and the markers
    // look, what they hear and feel.
    InputField& name = Field(Row(rows, "Name"), InputField::ContentType::Standard);
    gs.datas.push_back({Data::PlayerName, Ref<GameObject>(&name.GetGameObject())});
    ColorPicker& colour = Picker(Row(rows, "Colour", kPickerHeight));
    gs.datas.push_back({Data::playerCol, Ref<GameObject>(&colour.GetGameObject())});
    // The marker styles in words, in the order of their stored numbers.
    const std::vector<std::string> styles = {"Off",        "Marker",        "Marker + arrow", "Marker, plain arrow",
                                             "Name label", "Label + arrow", "Label, plain arrow"};
    Dropdown& markers = Choice(Row(rows, "Markers"), styles);
    gs.datas.push_back({Data::followType, Ref<GameObject>(&markers.GetGameObject())});
    gs.soundToggle = Ref<Toggle>(&Switch(Row(rows, "Sound")));
    gs.volumeSlider = Ref<Slider>(&Level(Row(rows, "Volume")));
    Toggle& vibration = Switch(Row(rows, "Vibration"));
    gs.datas.push_back({Data::IsVibration, Ref<GameObject>(&vibration.GetGameObject())});

    // The stored numbers, for developers, folded away until asked for.
    Toggle& developer = Switch(Row(rows, "Developer"));
    developer.SetIsOnWithoutNotify(false);
    struct Entry {
        Data key;
        const char* caption;
        InputField::ContentType type;
    };
    const Entry fields[] = {
        {Data::Level, "Level", InputField::ContentType::IntegerNumber},
        {Data::Coin, "Coins", InputField::ContentType::IntegerNumber},
        {Data::Diamond, "Diamonds", InputField::ContentType::IntegerNumber},
        {Data::Score, "Score", InputField::ContentType::DecimalNumber},
        {Data::PlayerSkinIdx, "Skin", InputField::ContentType::IntegerNumber},
    };
    std::vector<Ref<GameObject>> folded;
    for (const Entry& e : fields) {
        Transform& row = Row(rows, e.caption);
        InputField& input = Field(row, e.type);
        gs.datas.push_back({e.key, Ref<GameObject>(&input.GetGameObject())});
        row.GetGameObject().SetActive(false);
        folded.emplace_back(&row.GetGameObject());
    }
    developer.onValueChanged.AddListener([folded](bool on) {
        for (const Ref<GameObject>& r : folded)
            if (r) r->SetActive(on);
    });

    // The answer to SAVE.
    Text& saved = Label("Saved", c, {0.5f, 1}, {330, -95}, {240, 70}, "Saved", 46, pal::kGreen);
    saved.GetGameObject().SetActive(false);
    gs.savedNote = Ref<GameObject>(&saved.GetGameObject());

    PanelButton("SaveButton", c, -310, "SAVE", pal::kGreen, UIButtonType::Save);
    PanelButton("ClearButton", c, 0, "CLEAR", pal::kRed, UIButtonType::Clear);
    PanelButton("DoneButton", c, 310, "DONE", pal::kBlue, UIButtonType::Done);
}

}  // namespace content::ui
