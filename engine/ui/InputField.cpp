/*
 * Edits a line of text held as UTF-8 and shows it through a Text component, with a placeholder, a
 * blinking caret and a select-all highlight. Text set by code passes through Clean, and typed text
 * through ProcessTyping; both ask Accepts about each character. Selection by the event system and
 * focus drive each other: OnSelect and a primary click start an edit, while OnDeselect, submit,
 * disabling or loss of interactability end it. The caret is an index in code points, so edits
 * decode the text first and encode it again afterwards. UpdateDisplay then brings the visible
 * parts into line with that state.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/text/Utf8.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Covers the C0 controls, delete and the C1 block, so a tab, newline or backspace arriving as text
// is dropped whatever the content type.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

Text* InputField::TextComponent() const { return textComponent_.Get(); }
void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateDisplay();
}
Graphic* InputField::Placeholder() const { return placeholder_.Get(); }
void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateDisplay();
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit is stored as 0, which means no limit. Setting the current text again
    // applies the new limit at once: "hello" with limit 3 becomes "hel", and onValueChanged is
    // told.
    characterLimit_ = limit < 0 ? 0 : limit;
    SetText(text_);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    SetText(text_);
}

// Judges one character against the text before it is inserted at index `at`. A minus must come
// first and be the sole one, and nothing may go in front of it: with "-5" and the caret at 0, a 3
// is refused because "3-5" would result.
bool InputField::Accepts(const std::u32string& current, size_t at, char32_t c) const {
    if (IsControl(c)) return false;
    switch (contentType_) {
        case ContentType::Standard: return true;
        case ContentType::IntegerNumber:
            if (IsDigit(c)) return !(at == 0 && !current.empty() && current[0] == U'-');
            return c == U'-' && at == 0 && current.find(U'-') == std::u32string::npos;
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return !(at == 0 && !current.empty() && current[0] == U'-');
            if (c == U'-') return at == 0 && current.find(U'-') == std::u32string::npos;
            if (c == U'.') {
                const bool afterSign = !(at == 0 && !current.empty() && current[0] == U'-');
                return afterSign && current.find(U'.') == std::u32string::npos;
            }
            return false;
    }
    return false;
}

// Rebuilds the text as if typed character by character at the end, so refused characters drop out
// and do not count towards the limit. As an integer, "12a-3" becomes "123"; as a decimal, "1.5.2"
// becomes "1.52".
std::string InputField::Clean(const std::string& text) const {
    const std::u32string in = DecodeUtf8(text);
    std::u32string out;
    for (char32_t c : in) {
        if (characterLimit_ > 0 && out.size() >= static_cast<size_t>(characterLimit_)) break;
        if (Accepts(out, out.size(), c)) out.push_back(c);
    }
    return EncodeUtf8(out);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = Clean(text);
    // Shorter text pulls the caret back to its end; otherwise the caret keeps its index.
    caret_ = std::min(caret_, static_cast<int>(Utf8Length(text_)));
    UpdateDisplay();
}

void InputField::SetText(const std::string& text) {
    const std::string old = text_;
    SetTextWithoutNotify(text);
    // Compares the cleaned text, so input that differs just in refused characters raises no event.
    if (text_ != old) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(Utf8Length(text_)));
    // Restarting the blink makes the caret visible right after a move.
    caretBlinkStart_ = Time::UnscaledTime();
    UpdateCaret();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelected() != &GetGameObject())
        es->SetSelected(&GetGameObject());  // comes back through OnSelect
    // Selecting the object may already have focused the field through OnSelect; the outer call
    // then stops here instead of starting the edit twice.
    if (focused_) return;
    focused_ = true;
    caret_ = static_cast<int>(Utf8Length(text_));
    caretBlinkStart_ = Time::UnscaledTime();
    UpdateDisplay();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners and the deselection below, since both can call back into this
    // method; the nested call returns at the top and onEndEdit is told once per edit.
    focused_ = false;
    allSelected_ = false;
    UpdateDisplay();
    onEndEdit.Invoke(text_);
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelected() == &GetGameObject())
        es->SetSelected(nullptr);
}

void InputField::OnPointerClick(PointerEventData& event) {
    if (event.button != 0) return;
    if (allSelected_) {  // a click puts the caret back instead of the selection
        allSelected_ = false;
        UpdateSelection();
    }
    ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    // Made non-interactable mid-edit: the edit ends now (text input off,
    // onEndEdit told) rather than leaving a frozen caret holding the keyboard.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const bool ctrl = Input::GetKey(Key::LeftControl) || Input::GetKey(Key::RightControl);
    if (ctrl && Input::GetKeyDown(Key::A)) SelectAll();
    ProcessTyping(Input::InputString(), Input::GetKeyDown(Key::Backspace), Input::GetKeyDown(Key::Delete),
                  Input::GetKeyDown(Key::Left), Input::GetKeyDown(Key::Right), Input::GetKeyDown(Key::Home),
                  Input::GetKeyDown(Key::End), Input::GetKeyDown(Key::Return));
}

void InputField::SelectAll() {
    if (!focused_) return;
    // Empty text has nothing to select, so the flag stays off and the next key acts as an ordinary
    // edit.
    allSelected_ = !text_.empty();
    caret_ = static_cast<int>(Utf8Length(text_));
    UpdateSelection();
}

// Applies one frame's input in a fixed order: selection, typed text, backspace, delete, caret
// moves, submit. With "ab" and the caret at 1, typing x gives "axb" with the caret at 2, and a
// backspace in the same frame then gives "ab" with the caret at 1.
void InputField::ProcessTyping(const std::string& typed, bool backspace, bool del, bool left, bool right, bool home,
                               bool end, bool submit) {
    if (!focused_ || !IsInteractable()) return;
    std::u32string cur = DecodeUtf8(text_);
    size_t caret = std::min(static_cast<size_t>(std::max(caret_, 0)), cur.size());
    bool changed = false;
    if (allSelected_) {
        const bool replaces = !typed.empty() || backspace || del;
        if (replaces && !cur.empty()) {
            cur.clear();
            caret = 0;
            changed = true;
        }
        // Caret keys and submit drop the selection but keep the text. The caret was left at the
        // end, so Left on a selected "abc" puts it at 2.
        if (replaces || left || right || home || end || submit) {
            allSelected_ = false;
            UpdateSelection();
        }
        // The key that cleared the selection deletes nothing more.
        if (replaces) backspace = del = false;
    }
    for (char32_t c : DecodeUtf8(typed)) {
        // Checked for each character, so a long input fills the remaining room and the rest is
        // dropped.
        if (characterLimit_ > 0 && cur.size() >= static_cast<size_t>(characterLimit_)) break;
        if (!Accepts(cur, caret, c)) continue;
        cur.insert(cur.begin() + static_cast<std::ptrdiff_t>(caret), c);
        ++caret;
        changed = true;
    }
    if (backspace && caret > 0) {
        cur.erase(cur.begin() + static_cast<std::ptrdiff_t>(caret - 1));
        --caret;
        changed = true;
    }
    if (del && caret < cur.size()) {
        cur.erase(cur.begin() + static_cast<std::ptrdiff_t>(caret));
        changed = true;
    }
    if (left && caret > 0) --caret;
    if (right && caret < cur.size()) ++caret;
    if (home) caret = 0;
    if (end) caret = cur.size();
    // Must be compared before caret_ is overwritten on the next line.
    const bool moved = static_cast<int>(caret) != caret_;
    caret_ = static_cast<int>(caret);
    if (changed || moved) caretBlinkStart_ = Time::UnscaledTime();
    if (changed) {
        // The new text is stored and displayed before listeners run, so they see the finished
        // state. A submit in the same frame comes after, so onValueChanged precedes onEndEdit.
        text_ = EncodeUtf8(cur);
        UpdateDisplay();
        onValueChanged.Invoke(text_);
    } else {
        // Reached on frames without an edit too, which keeps the caret blinking: its phase is
        // evaluated nowhere but in UpdateCaret.
        UpdateCaret();
    }
    if (submit) DeactivateInputField();
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent_.Get()) {
        // Typed text is shown as typed: markup in a name stays visible text.
        t->SetSupportRichText(false);
        t->SetText(text_);
    }
    // The hint goes while the field is being typed into: the caret starts
    // where the text will be, not across the hint.
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty() && !focused_);
    UpdateCaret();
    UpdateSelection();
}

Image& InputField::MarkOver(Text& text, Ref<Image>& slot, const char* name) {
    // Made on first use, over the text: the caret and the selection.
    if (!slot) {
        GameObject& go = GameObject::CreateWith<RectTransform>(name, &text.GetTransform());
        Image& image = go.AddComponent<Image>();
        // The mark lies over the text, so as a raycast target it would take presses meant for the
        // field.
        image.SetRaycastTarget(false);
        slot = &image;
    }
    return *slot.Get();
}

void InputField::UpdateSelection() {
    Text* t = textComponent_.Get();
    const bool shown = allSelected_ && focused_ && t && t->GetGameObject().ActiveInHierarchy();
    if (!shown) {
        if (Image* s = selectionImage_.Get()) s->SetEnabled(false);
        return;
    }
    Image* sel = &MarkOver(*t, selectionImage_, "Selection");
    // Called for its side effect of refreshing the layout read below; the returned mesh is not
    // used.
    t->BuildScreenMesh();
    const TextLayout& layout = t->LastLayout();
    const float height = layout.lineHeight > 0 ? layout.lineHeight : static_cast<float>(t->FontSize());
    if (auto* rt = dynamic_cast<RectTransform*>(&sel->GetTransform()); rt && !layout.caretPositions.empty()) {
        // The highlight spans from the first caret position to the last: x from 4 to 64 gives a
        // width of 60, and its height is one line.
        const Vector2 from = layout.caretPositions.front(), to = layout.caretPositions.back();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({std::max(1.0f, to.x - from.x), height});
        rt->SetAnchoredPosition(from);
    }
    // Mostly transparent, because the highlight covers the text.
    sel->SetColor(Color(0.25f, 0.5f, 1, 0.35f));
    sel->SetEnabled(true);
}

void InputField::UpdateCaret() {
    Text* t = textComponent_.Get();
    if (!focused_ || !t || !t->GetGameObject().ActiveInHierarchy()) {
        if (Image* c = caretImage_.Get()) c->SetEnabled(false);
        return;
    }
    Image* caret = &MarkOver(*t, caretImage_, "Caret");
    auto* rt = dynamic_cast<RectTransform*>(&caret->GetTransform());
    t->BuildScreenMesh();  // brings the text's layout up to date
    const TextLayout& layout = t->LastLayout();
    Vector2 at{0, 0};
    if (!layout.caretPositions.empty())
        at = layout.caretPositions[std::min(static_cast<size_t>(caret_), layout.caretPositions.size() - 1)];
    const float height = layout.lineHeight > 0 ? layout.lineHeight : static_cast<float>(t->FontSize());
    if (rt) {
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        // A twelfth of the font size, at least 1: size 24 gives 2, size 9 gives 1.
        rt->SetSizeDelta({std::max(1.0f, t->FontSize() / 12.0f), height});
        rt->SetAnchoredPosition(at);
    }
    caret->SetColor(t->GetColor());
    // Shown for the first half of each second since the last restart: 3.2 s gives phase 0.2 and
    // shows it, 2.7 s gives 0.7 and hides it. Unscaled time keeps it blinking while the time scale
    // is 0.
    const float phase = std::fmod(Time::UnscaledTime() - caretBlinkStart_, 1.0f);
    caret->SetEnabled(!(phase >= 0.5f));
}

void InputField::OnComponentEnable() {
    Selectable::OnComponentEnable();
    UpdateDisplay();
}

void InputField::OnComponentDisable() {
    // Ends a running edit before the base class disables, so onEndEdit is still told and the field
    // does not stay focused.
    DeactivateInputField();
    Selectable::OnComponentDisable();
}

}  // namespace engine
