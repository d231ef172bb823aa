// UTF-8 decoding and the text layout shared by every label: any bytes and
// settings lay out without a crash, and the geometry is consistent.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/TextLayout.h"
#include "engine/text/Utf8.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    // Four setting bytes come first because Rest takes all that remains; an input shorter than
    // that reads as zeros and empty text.
    uint8_t flags = in.Byte();
    uint8_t sizeByte = in.Byte();
    uint8_t widthByte = in.Byte();
    uint8_t heightByte = in.Byte();
    std::string text = in.Rest();

    std::u32string codepoints = engine::DecodeUtf8(text);
    FUZZ_CHECK(engine::Utf8Length(text) == codepoints.size(), text);
    // Sanitising must equal decoding and encoding again, and a second pass must change nothing.
    std::string clean = engine::SanitizeUtf8(text);
    FUZZ_CHECK(clean == engine::EncodeUtf8(codepoints), text);
    FUZZ_CHECK(engine::DecodeUtf8(clean) == codepoints, text);
    FUZZ_CHECK(engine::SanitizeUtf8(clean) == clean, text);

    // Static, so the font is looked up once per process, after the log output is turned off.
    static std::shared_ptr<engine::Font> font = [] {
        engine::Log::SetDefaultOutput(false);
        return engine::Font::Default();
    }();
    if (!font) return 0;  // no font on this machine: the decoding checks still ran
    engine::TextSettings settings;
    const float sizes[] = {8, 14, 24, 40};
    settings.fontSize = sizes[sizeByte % 4];
    // Width runs from 0 to 510 and height from 0 to 255, so empty boxes are laid out too.
    settings.extents = {static_cast<float>(widthByte) * 2, static_cast<float>(heightByte)};
    // The remainder uses the whole byte, so alignment is tied to the switches below: flags 80
    // gives alignment 8 with horizontal overflow and rich text on.
    settings.alignment = static_cast<engine::TextAnchor>(flags % 9);
    settings.horizontalOverflow = (flags & 16) ? engine::HorizontalWrapMode::Overflow : engine::HorizontalWrapMode::Wrap;
    settings.verticalOverflow = (flags & 32) ? engine::VerticalWrapMode::Overflow : engine::VerticalWrapMode::Truncate;
    settings.richText = (flags & 64) != 0;
    settings.kerning = (flags & 128) != 0;
    // The top bit picks the spacing and the low two bits the size: 0x81 means size 14 at 1.5.
    settings.lineSpacing = (sizeByte & 0x80) ? 1.5f : 1.0f;
    engine::TextLayout layout = LayOutText(*font, text, settings);
    // Three indices make a triangle, and each must point at an existing vertex.
    FUZZ_CHECK(layout.indices.size() % 3 == 0, text);
    for (uint32_t index : layout.indices) FUZZ_CHECK(index < layout.vertices.size(), text);
    for (const auto& v : layout.vertices) FUZZ_CHECK(std::isfinite(v.position.x) && std::isfinite(v.position.y), text);
    FUZZ_CHECK(std::isfinite(layout.size.x) && std::isfinite(layout.size.y), text);
    engine::Vector2 measured = MeasureText(*font, text, settings);
    FUZZ_CHECK(std::isfinite(measured.x) && std::isfinite(measured.y), text);
    return 0;
}
