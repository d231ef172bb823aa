// PNG decoding from bytes through the public API: a damaged or crafted image
// is refused or loaded, never a crash.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::shared_ptr<engine::Texture2D> t =
        engine::Texture2D::FromMemory(std::vector<uint8_t>(data, data + size), "fuzzed", &error);
    if (!t) {
        if (error.empty()) std::abort();  // a refusal must say why
        return 0;
    }
    (void)t->GetPixels(0, 0, t->Width(), t->Height());
    return 0;
}
