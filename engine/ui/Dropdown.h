#pragma once
// A closed box showing the selected option; a click opens a list of all
// options over the canvas, a click on one selects it (onValueChanged with its
// index) and a click anywhere else closes the list.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    UIEvent<int> onValueChanged;

    const std::vector<OptionData>& Options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    // Index of the selected option (0 when there are none).
    int Value() const { return value_; }
    // Clamped to the options; tells onValueChanged when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    // The text that shows the selected option.
    Text* CaptionText() const;
    void SetCaptionText(Text* text);
    void RefreshShownValue();

    // Colours of the list rows.
    Color itemColor = Color::white;
    Color selectedItemColor{0.8f, 0.85f, 1.0f, 1};
    Color itemTextColor = Color::black;

    bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnComponentDisable() override;

private:
    friend class DropdownRow;
    void Choose(int index);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> caption_;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine
