#pragma once
// The in-game settings panel: each row binds one persisted key to one
// widget, told by the widget object's name ("InputField", "Toggle",
// "Slider", "Dropdown", "ColorPicker", "Vector"). Opening the panel pauses
// the game and shows the game controller's field of the key's name; Save
// writes the widgets back into those fields and the store; Clear wipes the
// store and shows the defaults; Done closes and resumes.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "game/core/Data.h"
#include "game/core/GameState.h"
#include "game/core/Singleton.h"
#include "game/standings/FollowType.h"

namespace engine {
class Slider;
class Toggle;
}

struct SettingsRow {
    Data key = Data::Level;
    engine::Ref<engine::GameObject> go;  // the widget
};

class GameSettings : public Singleton<GameSettings> {
public:
    std::vector<SettingsRow> datas;                  // scene-set
    engine::Ref<engine::GameObject> panelSettings;   // first child, found at creation
    GameState tmpState = GameState::Starting;        // state to return to on Done
    float tmpTimeScale = 1;                          // time scale to return to on Done

    // Sound switches beside the rows (store keys of their own; optional).
    engine::Ref<engine::Toggle> soundToggle;
    engine::Ref<engine::Slider> volumeSlider;
    engine::Ref<engine::GameObject> savedNote;       // "Saved", shown a moment after SAVE (optional)

    void Awake() override;

    void Settings();  // Done when shown, Show otherwise
    void Show();
    void Save();
    void Done();
    void Clear();

    void ShowData(Data key, engine::GameObject& go);
    void SaveData(Data key, engine::GameObject& go);
    void ResetData(Data key, engine::GameObject& go);

    // The key's value, written as text into inp.
    template <class T>
    T GetValSetInp(engine::InputField& inp, Data key);
    // Child i of go gets vals[i] as text in its input field.
    static void SetVecGo(engine::GameObject& go, const std::vector<float>& vals);
    // The text of child i's input field as a float; 0 when it is not a number.
    static float InpVal(engine::GameObject& go, int i);

    bool IsShown() const;

private:
    void Restyle(FollowType before);
    void ShowSound();
    void SaveSound();
    engine::Coroutine ShowSaved();
};
