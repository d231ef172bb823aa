// The remote configuration reader: any bytes are refused or read, never a
// crash, and what is read survives a second reading unchanged.
#include <cstdint>
#include <string>

#include "engine/services/RemoteConfig.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::RemoteConfig> config = engine::ParseRemoteConfig(text, error);
    if (!config) {
        FUZZ_CHECK(!error.empty(), text);
        return 0;
    }
    std::optional<engine::RemoteConfig> again = engine::ParseRemoteConfig(config->text, error);
    FUZZ_CHECK(again && again->text == config->text, config->text);
    FUZZ_CHECK(again->values == config->values, config->text);
    return 0;
}
