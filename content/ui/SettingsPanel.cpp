#include "content/ui/SettingsPanel.h"

#include <string>

#include "content/ui/UiKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameSettings.h"
#include "game/ui/UIButton.h"

namespace content::ui {

using namespace engine;

namespace {

constexpr float kRowHeight = 128;
constexpr float kWidgetX = 200;  // widget centre, from the card's centre

// A row's caption at the left of the card, `row` rows down from the first.
Transform& Row(Transform& card, int row, const std::string& caption) {
    GameObject& r = Node("Row" + std::to_string(row), card, {0.5f, 1}, {0, -300 - kRowHeight * row}, {880, 110});
    Label("Caption", r.GetTransform(), {0, 0.5f}, {170, 0}, {320, 100}, caption, 48, pal::kWhite);
    return r.GetTransform();
}

InputField& Field(Transform& row, InputField::ContentType type) {
    GameObject& field = Node("InputField", row, {0.5f, 0.5f}, {kWidgetX, 0}, {440, 96});
    Panel(field, Color(1, 1, 1, 0.95f), 24);
    InputField& input = field.AddComponent<InputField>();
    Text& typed = Label("Text", field.GetTransform(), {0.5f, 0.5f}, {0, 0}, {400, 90}, "", 50, pal::kInk);
    input.SetTextComponent(&typed);
    input.SetContentType(type);
    input.SetCharacterLimit(24);
    return input;
}

Toggle& Switch(Transform& row) {
    GameObject& box = Node("Toggle", row, {0.5f, 0.5f}, {kWidgetX, 0}, {110, 96});
    Panel(box, Color(1, 1, 1, 0.95f), 24);
    Toggle& toggle = box.AddComponent<Toggle>();
    GameObject& mark = Node("Checkmark", box.GetTransform(), {0.5f, 0.5f}, {0, 0}, {70, 60});
    Image& tick = Panel(mark, pal::kGreen, 14);
    toggle.SetGraphic(&tick);
    return toggle;
}

Slider& Level(Transform& row) {
    GameObject& track = Node("Slider", row, {0.5f, 0.5f}, {kWidgetX, 0}, {440, 40});
    Panel(track, Color(1, 1, 1, 0.25f), 20);
    Slider& slider = track.AddComponent<Slider>();
    GameObject& area = Fill("Fill Area", track.GetTransform());
    GameObject& fill = Fill("Fill", area.GetTransform());
    Panel(fill, pal::kGreen, 20).SetRaycastTarget(false);
    GameObject& handle = Node("Handle", track.GetTransform(), {0, 0.5f}, {0, 0}, {70, 70});
    Disc(handle, pal::kWhite).SetRaycastTarget(false);
    slider.SetFillRect(&Rt(fill));
    slider.SetHandleRect(&Rt(handle));
    slider.SetRange(0, 1);
    return slider;
}

void PanelButton(const std::string& name, Transform& card, float x, const std::string& caption, const Color& color,
                 UIButtonType type) {
    Button& b = CaptionButton(name, card, {0.5f, 0}, {x, 130}, {280, 150}, caption, color, 56);
    b.GetGameObject().AddComponent<UIButton>().type = type;
}

}  // namespace

void BuildSettingsPanel(Transform& canvasRoot) {
    GameObject& holder = Fill("GameSettings", canvasRoot);
    // Its first child is the panel, hidden until the settings button opens it.
    GameObject& panel = Fill("PanelSettings", holder.GetTransform());
    panel.AddComponent<Image>().SetColor(pal::kDim);
    GameObject& card = Node("Card", panel.GetTransform(), {0.5f, 0.5f}, {0, 0}, {960, 1640});
    Panel(card, pal::kPanel, 60);
    Transform& c = card.GetTransform();
    Label("Title", c, {0.5f, 1}, {0, -130}, {900, 140}, "SETTINGS", 110);

    GameSettings& gs = holder.AddComponent<GameSettings>();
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
        {Data::PlayerName, "Name", InputField::ContentType::Standard},
        {Data::PlayerSkinIdx, "Skin", InputField::ContentType::IntegerNumber},
    };
    int row = 0;
    for (const Entry& e : fields) {
        InputField& input = Field(Row(c, row++, e.caption), e.type);
        gs.datas.push_back({e.key, Ref<GameObject>(&input.GetGameObject())});
    }
    Toggle& vibration = Switch(Row(c, row++, "Vibration"));
    gs.datas.push_back({Data::IsVibration, Ref<GameObject>(&vibration.GetGameObject())});
    gs.soundToggle = Ref<Toggle>(&Switch(Row(c, row++, "Sound")));
    gs.volumeSlider = Ref<Slider>(&Level(Row(c, row++, "Volume")));

    PanelButton("SaveButton", c, -310, "SAVE", pal::kGreen, UIButtonType::Save);
    PanelButton("ClearButton", c, 0, "CLEAR", pal::kRed, UIButtonType::Clear);
    PanelButton("DoneButton", c, 310, "DONE", pal::kBlue, UIButtonType::Done);
}

}  // namespace content::ui
