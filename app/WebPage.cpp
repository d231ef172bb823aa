#include "app/WebPage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Store.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/core/GameController.h"
#include "game/core/GameState.h"

namespace app {
namespace {

std::string g_storeFile;

// The text field being typed into, if any.
engine::InputField* FocusedField() {
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::GameObject* selected = events ? events->CurrentSelected() : nullptr;
    engine::InputField* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
    return field && field->IsFocused() ? field : nullptr;
}

class WebPageSystem : public engine::EngineSystem {
public:
    int Order() const override { return 1100; }  // after the store's commit

    void EndOfFrame() override {
        // A commit that wrote the file changes its time: keep the browser's
        // copy up to date (the page runs one save at a time and says when
        // one fails).
        struct stat st {};
        if (stat(g_storeFile.c_str(), &st) == 0) {
            const long long stamp = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
            const long long size = static_cast<long long>(st.st_size);
            if (stamp != stamp_ || size != size_) {
                const bool first = stamp_ == -1;
                stamp_ = stamp;
                size_ = size;
                if (!first) EM_ASM({ if (Module.treadSaveProgress) Module.treadSaveProgress(); });
            }
        }
        // Phones show their keyboard for a focused page input only: the
        // page puts one over the game while a field takes text.
        engine::InputField* field = FocusedField();
        if ((field != nullptr) != typing_) {
            typing_ = field != nullptr;
            if (typing_) {
                EM_ASM({ if (Module.treadKeyboard) Module.treadKeyboard(true, UTF8ToString($0)); },
                       field->GetText().c_str());
            } else {
                EM_ASM({ if (Module.treadKeyboard) Module.treadKeyboard(false, ""); });
            }
        }
    }

private:
    long long stamp_ = -1, size_ = -1;
    bool typing_ = false;
};

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

}  // namespace

void AddWebPage(engine::Engine& engine) {
    g_storeFile = engine::Store::Current().Path();
    engine.AddSystem<WebPageSystem>();
}

}  // namespace app

extern "C" {

// window.tread.status(): the scene, the game state and the progress, as the
// desktop program prints them.
EMSCRIPTEN_KEEPALIVE const char* tread_status_json() {
    static std::string json;
    if (!engine::Engine::TryCurrent()) return "null";  // not started, or ended
    const auto& names = EnumNames<GameState>::names;
    const auto state = static_cast<size_t>(GameController::State);
    json = "{\"scene\":" + app::JsonText(engine::SceneManager::GetActiveScene().name) +
           ",\"state\":" + app::JsonText(state < names.size() ? names[state] : "?") +
           ",\"level\":" + std::to_string(GameController::Level) + ",\"coins\":" +
           std::to_string(GameController::Coin) + "}";
    return json.c_str();
}

// The page's save of the progress into the browser's storage ended.
EMSCRIPTEN_KEEPALIVE void tread_store_synced(int ok, const char* error) {
    if (ok) return;
    engine::Log::Error(std::string("Progress: saving to the browser's storage failed (") +
                       engine::LogSafe(error ? error : "no reason given") + "); it is tried again at the next change and when the page is hidden");
}

// What the page's input holds, typed on the phone's keyboard; `submit`
// when Enter (or the keyboard's Go) ended the typing.
EMSCRIPTEN_KEEPALIVE void tread_field_text(const char* text, int submit) {
    engine::InputField* field = app::FocusedField();
    if (!field) return;
    field->SetText(text ? text : "");
    if (submit) field->DeactivateInputField();
}

}  // extern "C"
