/*
 * Edits the saved values through an in-game panel: each row in datas pairs a Data key with a
 * widget, and the widget object's name decides how it is filled and read. Show stops the clock and
 * fills the widgets from the GameController fields; Save carries the widget values into those
 * fields and on into the store; Clear empties the store and puts the defaults back. Between these
 * steps a value travels as a DataValue, through Read and Write, which match kinds exactly. Done
 * closes the panel without saving and gives back the time scale and state that Show kept.
 */
#include "game/core/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Field.h"
#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/math/NumberText.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/core/GameWorld.h"
#include "game/standings/Character.h"
#include "game/ui/CanvasController.h"
#include "game/ui/ColorPicker.h"

using engine::GameObject;

namespace {

// The result is a view into the caller's text, so that text has to outlive it.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole text as a number, or 0 (never the locale's decimal mark).
template <class N>
N Parse(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    N value{};
    // Anything but a complete read gives 0, a number too large for the kind included; Typed
    // refuses such a number instead.
    if (engine::ReadNumber(text, value) != engine::NumberRead::Ok) return N{};
    if constexpr (std::is_floating_point_v<N>)
        if (!std::isfinite(value)) return N{};
    return value;
}

// Numbers in messages as people type them: 999999999, 0.5, never 1e+09.
std::string Plain(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", value);
    return buf;
}

// The text typed into a number row of the key. Text that is not a number is
// 0; a number outside the key's range (or past what the kind holds) is
// refused with a logged error, shown over the screen, and nothing is saved.
template <class N>
std::optional<N> Typed(Data key, std::string_view text) {
    std::string_view number = Trimmed(text);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    N value{};
    const engine::NumberRead read = engine::ReadNumber(number, value);
    if (read == engine::NumberRead::NotANumber) return N{};
    bool fits = read == engine::NumberRead::Ok;
    if constexpr (std::is_floating_point_v<N>) fits = fits && std::isfinite(value);
    const std::optional<DataRange> range = RangeOf(key);
    if (fits && range) fits = value >= range->low && value <= range->high;
    if (fits) return value;
    // Without a range the message names the limits of the kind itself, for int -2147483648 to
    // 2147483647. lowest() is used because min() of a float is the smallest positive normal value,
    // not the most negative one.
    const DataRange shown = range.value_or(DataRange{double(std::numeric_limits<N>::lowest()),
                                                     double(std::numeric_limits<N>::max())});
    engine::Log::Error(std::string("Settings: ") + DataName(key) + " must be from " + Plain(shown.low) + " to " +
                       Plain(shown.high) + "; '" + engine::LogSafe(text) + "' was not saved");
    return std::nullopt;
}

std::string Text(float f) { return engine::ShortestText(f); }

// The game controller's field named as the key; one logged error per name
// when there is none.
engine::FieldRef BoundField(Data key) {
    GameController* gc = A::GC();
    engine::FieldRef f = gc ? engine::FindField(*gc, DataName(key)) : engine::FieldRef();
    if (!f) {
        if (GameWorld::Get().scene.noField.insert(key).second)
            engine::Log::Error(std::string("Settings: no game controller field for '") + DataName(key) + "'; row skipped");
    }
    return f;
}

// Write takes style indexes from 0 up to but not including this count, so the name list has to
// hold one entry per style.
constexpr int kStyleCount = static_cast<int>(EnumNames<FollowType>::names.size());

// Gives nothing for a kind not listed here, such as the colour list botCols, and ShowData and
// SaveData then pass over the row without a message.
std::optional<DataValue> Read(const engine::FieldRef& f) {
    if (auto* v = f.As<FollowType>()) return static_cast<int>(*v);  // a style is edited as its index
    if (auto* v = f.As<bool>()) return *v;
    if (auto* v = f.As<int>()) return *v;
    if (auto* v = f.As<float>()) return *v;
    if (auto* v = f.As<std::string>()) return *v;
    if (auto* v = f.As<engine::Vector2>()) return *v;
    if (auto* v = f.As<engine::Vector2Int>()) return *v;
    if (auto* v = f.As<engine::Vector3>()) return *v;
    if (auto* v = f.As<engine::Vector3Int>()) return *v;
    if (auto* v = f.As<engine::Vector4>()) return *v;
    if (auto* v = f.As<engine::Color>()) return *v;
    return std::nullopt;
}

// Writes a value of the field's own kind; false (nothing written) otherwise.
bool Write(const engine::FieldRef& f, const DataValue& value) {
    if (FollowType* style = f.As<FollowType>()) {
        const int* i = std::get_if<int>(&value);
        if (!i || *i < 0 || *i >= kStyleCount) return false;
        *style = static_cast<FollowType>(*i);
        return true;
    }
    // No conversion takes place: the field has to be of exactly the type the value holds, so an
    // int given to a float field writes nothing and returns false.
    return std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if (V* field = f.As<V>()) {
                *field = v;
                return true;
            }
            return false;
        },
        value);
}

void SkipRow(Data key, const char* widget) {
    if (GameWorld::Get().scene.skippedRows.insert({key, widget}).second)
        engine::Log::Error(std::string("Settings: a ") + widget + " cannot edit '" + DataName(key) + "'; row skipped");
}

std::vector<float> Components(const DataValue& v) {
    if (auto* x = std::get_if<engine::Vector2>(&v)) return {x->x, x->y};
    if (auto* x = std::get_if<engine::Vector2Int>(&v)) return {float(x->x), float(x->y)};
    if (auto* x = std::get_if<engine::Vector3>(&v)) return {x->x, x->y, x->z};
    if (auto* x = std::get_if<engine::Vector3Int>(&v)) return {float(x->x), float(x->y), float(x->z)};
    if (auto* x = std::get_if<engine::Vector4>(&v)) return {x->x, x->y, x->z, x->w};
    return {};
}

// A vector of the same kind as `like` from the components.
std::optional<DataValue> FromComponents(const DataValue& like, const std::vector<float>& c) {
    auto at = [&](size_t i) { return i < c.size() ? c[i] : 0.0f; };
    // Clamped first because converting a float outside the int range is undefined; 3e9 becomes
    // 2000000000 and -2.7 becomes -2.
    auto whole = [&](size_t i) { return static_cast<int>(std::trunc(std::clamp(at(i), -2e9f, 2e9f))); };
    if (std::holds_alternative<engine::Vector2>(like)) return engine::Vector2(at(0), at(1));
    if (std::holds_alternative<engine::Vector2Int>(like)) return engine::Vector2Int(whole(0), whole(1));
    if (std::holds_alternative<engine::Vector3>(like)) return engine::Vector3(at(0), at(1), at(2));
    if (std::holds_alternative<engine::Vector3Int>(like)) return engine::Vector3Int(whole(0), whole(1), whole(2));
    if (std::holds_alternative<engine::Vector4>(like)) return engine::Vector4(at(0), at(1), at(2), at(3));
    return std::nullopt;
}

// Kinds without a text form, such as bool or a colour, give an empty text, which ShowData uses to
// tell that an input field cannot edit them.
std::string AsText(const DataValue& v) {
    if (auto* x = std::get_if<int>(&v)) return std::to_string(*x);
    if (auto* x = std::get_if<float>(&v)) return Text(*x);
    if (auto* x = std::get_if<std::string>(&v)) return *x;
    return {};
}

}  // namespace

void GameSettings::Awake() {
    if (GetTransform().ChildCount() > 0) panelSettings = engine::Ref<GameObject>(&GetTransform().GetChild(0)->GetGameObject());
    if (panelSettings) panelSettings->SetActive(false);
}

bool GameSettings::IsShown() const { return panelSettings && panelSettings->ActiveSelf(); }

void GameSettings::Settings() {
    if (IsShown()) Done();
    else Show();
}

void GameSettings::Show() {
    if (IsShown()) return;  // a second Show would remember Settings as the state to go back to
    // The time scale and, further down, the state are read before they are overwritten, since Done
    // puts back exactly these two.
    tmpTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
    if (panelSettings) panelSettings->SetActive(true);
    tmpState = GameController::State;
    GameController::State = GameState::Settings;
    for (const SettingsRow& row : datas)
        if (row.go) ShowData(row.key, *row.go);
    ShowSound();
}

void GameSettings::Save() {
    // Taken before the rows are written, so that Restyle can tell whether the style changed.
    const FollowType style = A::FollowType();
    for (const SettingsRow& row : datas)
        if (row.go) SaveData(row.key, *row.go);
    SaveSound();
    Restyle(style);
    if (savedNote) {
        savedNote->SetActive(true);
        StartCoroutine(ShowSaved());
    }
    // What the screens show of the saved values follows at once.
    if (CanvasController* cc = A::CC()) {
        cc->HudCoin(GameController::Coin);
        cc->HudDiamond(GameController::Diamond);
        cc->HudScore(GameController::Score);
        // The bar is drawn empty here; once State is Playing again, GameController::Update fills
        // it to the real progress.
        cc->HudLevelBar(GameController::Level, 0, 0, "", 1);
        cc->MenuLevelBarF(GameController::Level, 0, 0, "", 1);
    }
}

engine::Coroutine GameSettings::ShowSaved() {
    // In real time: the panel holds the game's clock at 0.
    co_await engine::WaitRealtime(1.5f);
    if (savedNote) savedNote->SetActive(false);
}

void GameSettings::Done() {
    // Without this, a call on a closed panel would put back a time scale and state left from an
    // earlier opening.
    if (!IsShown()) return;
    engine::Time::SetTimeScale(tmpTimeScale);
    if (panelSettings) panelSettings->SetActive(false);
    GameController::State = tmpState;
}

void GameSettings::Clear() {
    const FollowType style = A::FollowType();
    // Has to come before the rows are reset, because ResetData gets the default only when nothing
    // is stored. It empties the whole store, keys without a row included, while a field without a
    // row keeps its value in memory.
    engine::Store::Current().DeleteAll();
    for (const SettingsRow& row : datas)
        if (row.go) ResetData(row.key, *row.go);
    Restyle(style);
    ShowSound();
    if (engine::AudioSystem* audio = engine::AudioSystem::Current()) {
        audio->SetMuted(false);
        audio->SetVolume(1);
    }
}

void GameSettings::Restyle(FollowType before) {
    // The racers' labels follow a new style at once.
    if (A::FollowType() == before) return;
    for (const auto& c : A::Characters())
        if (c) c->ApplyStyle();
}

// The WithoutNotify setters fill a widget without raising its change event, so showing a value
// does not count as an edit.
void GameSettings::ShowData(Data key, GameObject& go) {
    engine::FieldRef f = BoundField(key);
    if (!f) return;
    const std::optional<DataValue> v = Read(f);
    if (!v) return;
    const std::string& kind = go.Name();
    if (kind == "ColorPicker") {
        if (auto* c = std::get_if<engine::Color>(&*v); c && go.GetComponent<ColorPicker>())
            go.GetComponent<ColorPicker>()->SetColor(*c);
        else SkipRow(key, "ColorPicker");
    } else if (kind == "Dropdown") {
        if (auto* i = std::get_if<int>(&*v); i && go.GetComponent<engine::Dropdown>())
            go.GetComponent<engine::Dropdown>()->SetValueWithoutNotify(*i);
        else SkipRow(key, "Dropdown");
    } else if (kind == "InputField") {
        // A value with text is shown, int 7 as "7"; an empty string clears the input; a kind
        // without text, such as bool, is reported. A missing InputField is reported too, except
        // for a string value.
        if (auto* inp = go.GetComponent<engine::InputField>(); inp && !AsText(*v).empty())
            inp->SetTextWithoutNotify(AsText(*v));
        else if (!std::holds_alternative<std::string>(*v)) SkipRow(key, "InputField");
        else if (inp) inp->SetTextWithoutNotify("");
    } else if (kind == "Slider") {
        if (auto* x = std::get_if<float>(&*v); x && go.GetComponent<engine::Slider>())
            go.GetComponent<engine::Slider>()->SetValueWithoutNotify(*x);
        else SkipRow(key, "Slider");
    } else if (kind == "Toggle") {
        if (auto* b = std::get_if<bool>(&*v); b && go.GetComponent<engine::Toggle>())
            go.GetComponent<engine::Toggle>()->SetIsOnWithoutNotify(*b);
        else SkipRow(key, "Toggle");
    } else if (kind == "Vector") {
        const std::vector<float> c = Components(*v);
        if (c.empty()) SkipRow(key, "Vector");
        else SetVecGo(go, c);
    }
}

// The widget's value is first collected in next, then written to the field and stored from there.
// If next stays empty, because the component is missing or the text was refused, the field keeps
// its old value.
void GameSettings::SaveData(Data key, GameObject& go) {
    engine::FieldRef f = BoundField(key);
    if (!f) return;
    const std::optional<DataValue> v = Read(f);
    if (!v) return;
    const std::string& kind = go.Name();
    std::optional<DataValue> next;
    bool refused = false;
    if (kind == "ColorPicker") {
        if (auto* p = go.GetComponent<ColorPicker>()) next = p->Color();
    } else if (kind == "Dropdown") {
        if (auto* d = go.GetComponent<engine::Dropdown>()) next = d->Value();
    } else if (kind == "InputField") {
        if (auto* inp = go.GetComponent<engine::InputField>()) {
            std::optional<DataValue> typed;
            // The kind of the field, not the look of the text, decides the parsing: "12" stays
            // text for a string field.
            if (std::holds_alternative<int>(*v)) {
                if (std::optional<int> n = Typed<int>(key, inp->GetText())) typed = *n;
            } else if (std::holds_alternative<float>(*v)) {
                if (std::optional<float> n = Typed<float>(key, inp->GetText())) typed = *n;
            } else if (std::holds_alternative<std::string>(*v)) {
                typed = inp->GetText();
            }
            // Covers a number out of range and also a kind that cannot be typed, such as bool;
            // ShowData at the end then puts the old number back or reports the row.
            if (!typed && !std::holds_alternative<std::string>(*v)) refused = true;
            next = typed;
        }
    } else if (kind == "Slider") {
        if (auto* s = go.GetComponent<engine::Slider>()) next = s->Value();
    } else if (kind == "Toggle") {
        if (auto* t = go.GetComponent<engine::Toggle>()) next = t->IsOn();
    } else if (kind == "Vector") {
        std::vector<float> c;
        // Four inputs are read whatever the kind is; a missing one gives 0, and FromComponents
        // takes as many as the field's vector has.
        for (int i = 0; i < 4; ++i) c.push_back(InpVal(go, i));
        next = FromComponents(*v, c);
    }
    // A widget of the wrong kind shows up here: a Slider gives a float, which Write does not put
    // into an int field.
    if (next && !Write(f, *next)) SkipRow(key, kind.c_str());
    // The field's value is stored whether or not this widget could change it.
    if (std::optional<DataValue> now = Read(f)) ExtensionData::Set(key, *now);
    if (refused) ShowData(key, go);  // the row shows what was kept
}

void GameSettings::ResetData(Data key, GameObject& go) {
    engine::FieldRef f = BoundField(key);
    if (!f) return;
    const DataValue stored = ExtensionData::GetValue(key);  // its default right after a clear
    const std::string& kind = go.Name();
    if (kind == "InputField") {
        if (auto* inp = go.GetComponent<engine::InputField>()) {
            if (std::holds_alternative<int>(stored)) Write(f, GetValSetInp<int>(*inp, key));
            else if (std::holds_alternative<float>(stored)) Write(f, GetValSetInp<float>(*inp, key));
            else if (std::holds_alternative<std::string>(stored)) Write(f, GetValSetInp<std::string>(*inp, key));
        }
        return;
    }
    if (kind != "ColorPicker" && kind != "Dropdown" && kind != "Slider" && kind != "Toggle" && kind != "Vector") return;
    // The field is written first because ShowData fills the widget from the field, not from the
    // store.
    Write(f, stored);
    ShowData(key, go);
}

// Fills the input with the stored value and hands the same value back, so the caller can set the
// field from the same read.
template <class T>
T GameSettings::GetValSetInp(engine::InputField& inp, Data key) {
    const T value = ExtensionData::Get<T>(key);
    inp.SetTextWithoutNotify(AsText(DataValue(value)));
    return value;
}
// The template body is in this source file, so the kinds that other source files may call have to
// be instantiated here.
template int GameSettings::GetValSetInp<int>(engine::InputField&, Data);
template float GameSettings::GetValSetInp<float>(engine::InputField&, Data);
template std::string GameSettings::GetValSetInp<std::string>(engine::InputField&, Data);

void GameSettings::SetVecGo(GameObject& go, const std::vector<float>& vals) {
    engine::Transform& t = go.GetTransform();
    for (size_t i = 0; i < vals.size() && static_cast<int>(i) < t.ChildCount(); ++i)
        if (auto* inp = t.GetChild(static_cast<int>(i))->GetGameObject().GetComponent<engine::InputField>()) {
            const float v = vals[i];
            // Whole values below 1e9 are printed without fraction or exponent, 3.0 as "3", and the
            // bound also keeps the cast to long long in range. Others, such as 2.5, go through
            // Text.
            inp->SetTextWithoutNotify(v == std::trunc(v) && std::fabs(v) < 1e9f ? std::to_string(static_cast<long long>(v))
                                                                               : Text(v));
        }
}

// A bad component turns to 0 while the others are kept: inputs "1.5" and "abc" give 1.5 and 0.
float GameSettings::InpVal(GameObject& go, int i) {
    engine::Transform& t = go.GetTransform();
    if (i < 0 || i >= t.ChildCount()) return 0;
    auto* inp = t.GetChild(i)->GetGameObject().GetComponent<engine::InputField>();
    return inp ? Parse<float>(inp->GetText()) : 0;
}

void GameSettings::ShowSound() {
    engine::KeyValueStore& store = engine::Store::Current();
    // With nothing stored, as after Clear, sound is on at volume 1, the same values Clear gives to
    // the audio system.
    if (soundToggle) soundToggle->SetIsOnWithoutNotify(store.GetInt(DataKeys::SoundOn, 1) != 0);
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(std::clamp(store.GetFloat(DataKeys::SoundVolume, 1), 0.0f, 1.0f));
}

void GameSettings::SaveSound() {
    engine::KeyValueStore& store = engine::Store::Current();
    if (soundToggle) store.SetInt(DataKeys::SoundOn, soundToggle->IsOn() ? 1 : 0);
    if (volumeSlider) store.SetFloat(DataKeys::SoundVolume, volumeSlider->Value());
    // The choice is stored above even without an audio system; when there is one, it follows at
    // once.
    if (engine::AudioSystem* audio = engine::AudioSystem::Current()) {
        if (soundToggle) audio->SetMuted(!soundToggle->IsOn());
        if (volumeSlider) audio->SetVolume(volumeSlider->Value());
    }
}
