/*
 * Keeps the options and the selected index, mirrors the selection into the caption, and builds the
 * open list as temporary objects under the canvas. A click runs Show, which creates the blocker
 * first and the list after it, so the rows lie on top. A row click then goes to Choose and a
 * blocker click to Hide. The rows are built once from the options, so the methods that change the
 * options close the list first.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// A row of the open list: a click selects its option.
class DropdownRow : public Behaviour, public IPointerClickHandler {
public:
    Ref<Dropdown> owner;
    int index = 0;
    void OnPointerClick(PointerEventData& event) override {
        if (event.button == 0 && owner) owner->Choose(index);
    }
};

namespace {

// Covers the canvas behind the open list: a click outside the list closes it.
class DropdownBlocker : public Behaviour, public IPointerClickHandler {
public:
    Ref<Dropdown> owner;
    void OnPointerClick(PointerEventData& event) override {
        if (event.button == 0 && owner) owner->Hide();
    }
};

// The cast is unchecked, so pass only objects created with a RectTransform.
RectTransform& AsRect(GameObject& go) { return static_cast<RectTransform&>(go.GetTransform()); }

}  // namespace

// An open list shows the options it was built from: changing them rebuilds
// it (or closes it when none are left) so a row never picks a stale option.
void Dropdown::SetOptions(std::vector<OptionData> options) {
    const bool open = IsExpanded();
    Hide();
    options_ = std::move(options);
    // Fits the old index to the new options without telling listeners: index 4 becomes 2 when
    // three options remain.
    SetValueWithoutNotify(value_);
    RefreshShownValue();
    if (open) Show();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    const bool open = IsExpanded();
    Hide();
    for (const std::string& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
    if (open) Show();
}

void Dropdown::ClearOptions() {
    Hide();
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetValueWithoutNotify(int index) {
    // Keeps value_ a valid index, or 0 when there are no options. RefreshShownValue relies on this
    // and indexes without a check.
    value_ = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    const int old = value_;
    SetValueWithoutNotify(index);
    // Compares after clamping: with three options, SetValue(9) reports 2 when the old value was 0,
    // and nothing when it was already 2.
    if (value_ != old) onValueChanged.Invoke(value_);
}

Text* Dropdown::CaptionText() const { return caption_.Get(); }
void Dropdown::SetCaptionText(Text* text) {
    caption_ = text;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* t = caption_.Get())
        t->SetText(options_.empty() ? std::string() : options_[static_cast<size_t>(value_)].text);
}

void Dropdown::Choose(int index) {
    // The list closes before listeners run, so they see IsExpanded() false. Choosing the current
    // option closes it too, but notifies nobody.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData& event) {
    if (event.button != 0 || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    // With no options or while not interactable the list stays closed, also when SetOptions or
    // AddOptions tries to reopen it.
    if (IsExpanded() || options_.empty() || !IsInteractable()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    auto* self = dynamic_cast<RectTransform*>(&GetTransform());
    if (!canvas || !self) return;
    RectTransform* root = canvas->GetRectTransform();
    if (!root) return;

    // The box in the canvas's own units, so the rows match it at any scale.
    const Matrix4x4 toCanvas = root->WorldToLocalMatrix();
    const auto corners = self->GetWorldCorners();
    const Vector3 bl = toCanvas.MultiplyPoint3x4(corners[0]), tr = toCanvas.MultiplyPoint3x4(corners[2]);
    const float width = std::max(1.0f, tr.x - bl.x), rowHeight = std::max(1.0f, tr.y - bl.y);
    const float listHeight = rowHeight * static_cast<float>(options_.size());
    const Rect canvasRect = root->Rect();
    // Below the box, or above it when there is no room below.
    const bool below = bl.y - listHeight >= canvasRect.yMin() || tr.y + listHeight > canvasRect.yMax();
    const float top = below ? bl.y : tr.y + listHeight;

    GameObject& blocker = GameObject::CreateWith<RectTransform>("Dropdown Blocker", root);
    AsRect(blocker).SetAnchors({0, 0}, {1, 1});
    AsRect(blocker).SetSizeDelta({0, 0});
    // The image is invisible but gives the blocker a graphic that clicks can hit.
    blocker.AddComponent<Image>().SetColor(Color::clear);
    blocker.AddComponent<DropdownBlocker>().owner = this;
    blocker_ = &blocker;

    GameObject& list = GameObject::CreateWith<RectTransform>("Dropdown List", root);
    RectTransform& listRt = AsRect(list);
    listRt.SetPivot({0, 1});
    listRt.SetSizeDelta({width, listHeight});
    listRt.SetAnchoredPosition({bl.x, top});
    list.AddComponent<Image>().SetColor(itemColor);
    list_ = &list;

    Text* caption = caption_.Get();
    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject& row = GameObject::CreateWith<RectTransform>("Item " + std::to_string(i) + ": " + options_[i].text,
                                                             &listRt);
        RectTransform& rowRt = AsRect(row);
        rowRt.SetAnchors({0, 1}, {1, 1});
        rowRt.SetPivot({0.5f, 1});
        rowRt.SetSizeDelta({0, rowHeight});
        // Rows hang from the top edge of the list: at a height of 40, row 2 sits at -80.
        rowRt.SetAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
        row.AddComponent<Image>().SetColor(static_cast<int>(i) == value_ ? selectedItemColor : itemColor);
        DropdownRow& handler = row.AddComponent<DropdownRow>();
        handler.owner = this;
        handler.index = static_cast<int>(i);

        GameObject& label = GameObject::CreateWith<RectTransform>("Label", &rowRt);
        AsRect(label).SetAnchors({0, 0}, {1, 1});
        AsRect(label).SetSizeDelta({-rowHeight * 0.4f, 0});
        Text& text = label.AddComponent<Text>();
        text.SetText(options_[i].text);
        // The label covers most of the row, so it must let clicks through to the row, which holds
        // the handler.
        text.SetRaycastTarget(false);
        text.SetAlignment(TextAnchor::MiddleLeft);
        text.SetColor(itemTextColor);
        if (caption) {
            text.SetFont(caption->GetFont());
            text.SetFontSize(caption->FontSize());
        } else {
            text.SetFontSize(std::max(1, static_cast<int>(rowHeight * 0.5f)));
        }
    }
}

void Dropdown::Hide() {
    for (Ref<GameObject>* part : {&list_, &blocker_}) {
        if (GameObject* go = part->Get()) {
            // Deactivating takes the part out of use at once, whenever the destruction itself
            // happens. The reset below makes IsExpanded() false right away, so SetOptions can call
            // Show straight after.
            go->SetActive(false);
            Object::Destroy(go);
        }
        part->Reset();
    }
}

void Dropdown::OnComponentDisable() {
    // The list and blocker are children of the canvas, not of this object, so they would stay on
    // screen if not removed here.
    Hide();
    Selectable::OnComponentDisable();
}

}  // namespace engine
