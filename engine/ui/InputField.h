#pragma once
// A one-line text entry. A press on it focuses it; while focused it takes
// the text typed this frame (Input::InputString, UTF-8), Backspace/Delete,
// Left/Right/Home/End, and Return ends the edit. The character limit counts
// characters (code points), not bytes; malformed UTF-8 becomes U+FFFD. The
// text component shows the text exactly as typed (markup is never read), the
// placeholder shows while the text is empty.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Image;
class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IUpdateSelectedHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    UIEvent<const std::string&> onValueChanged;
    // When editing ends (Return, focus lost), with the final text.
    UIEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Sets the text (cleaned, validated and cut to the limit) and tells onValueChanged.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    Text* TextComponent() const;
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const;
    void SetPlaceholder(Graphic* placeholder);

    // 0 = no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type);

    bool IsFocused() const { return focused_; }
    // Caret position in characters, 0..length.
    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;

    // Selects the whole text (Ctrl+A): the next typed text or Backspace/Delete
    // replaces or clears all of it; a caret key or a click ends the selection.
    void SelectAll();
    bool AllSelected() const { return allSelected_; }

    // Applies one frame of typing: text, then editing keys (used by OnUpdateSelected).
    void ProcessTyping(const std::string& typed, bool backspace, bool del, bool left, bool right, bool home,
                       bool end, bool submit);

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;

private:
    std::string Clean(const std::string& text) const;
    bool Accepts(const std::u32string& current, size_t at, char32_t c) const;
    void UpdateDisplay();
    void UpdateCaret();
    void UpdateSelection();
    static Image& MarkOver(Text& text, Ref<Image>& slot, const char* name);

    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Image> caretImage_;
    Ref<Image> selectionImage_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    bool allSelected_ = false;
    int caret_ = 0;
    float caretBlinkStart_ = 0;
};

}  // namespace engine
