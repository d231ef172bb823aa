// Font loading from bytes through the public API: a damaged or crafted font
// is refused or used, never a crash.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::Log::SetDefaultOutput(false);
        return true;
    }();
    (void)quiet;
    std::shared_ptr<engine::Font> font = engine::Font::FromMemory(std::vector<uint8_t>(data, data + size), "fuzzed");
    if (!font) return 0;
    (void)font->Ascent(14);
    (void)font->LineHeight(14);
    (void)font->HasGlyph(U'A');
    (void)font->Advance(U'A', 14);
    engine::TextSettings settings;
    settings.extents = {200, 100};
    (void)LayOutText(*font, "Tread \xc3\xa4\xe2\x82\xac 01:23", settings);
    return 0;
}
