#include "engine/storage/Store.h"

#include <cstdlib>
#include <string_view>
#include <utility>

namespace engine {
namespace {

std::unique_ptr<KeyValueStore>& Slot() {
    static std::unique_ptr<KeyValueStore> current;
    return current;
}

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

KeyValueStore& Store::Current() {
    auto& slot = Slot();
    if (!slot) slot = KeyValueStore::InMemory();
    return *slot;
}

void Store::SetCurrent(std::unique_ptr<KeyValueStore> store) { Slot() = std::move(store); }

std::unique_ptr<KeyValueStore> Store::Release() { return std::move(Slot()); }

std::string DefaultDataDir() {
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and
    // would scatter saves by working folder, so it is ignored.
    std::string_view xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return std::string(xdg) + "/tread";
    std::string_view home = Env("HOME");
    if (!home.empty()) return std::string(home) + "/.local/share/tread";
    return "./tread-data";
}

std::string DefaultStorePath() { return DefaultDataDir() + "/" + kStoreFileName; }

}  // namespace engine
